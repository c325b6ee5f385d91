/*
 * Gives the text of a check finding in the interface language. MessageOf maps each finding kind to
 * a message identifier, and FindingText formats that message with the finding's arguments. A kind
 * without a message, or a message that fails to format, falls back to the finding's English
 * Message.
 */
#include "ui/workbench/FindingText.h"

#include <array>
#include <optional>

#include "ui/UiStrings.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// ftNone has no message; the return after the switch covers any value outside the listed kinds.
std::optional<TResStringId> MessageOf(TFindingText text) {
    switch (text) {
        case TFindingText::ftNone: return std::nullopt;
        case TFindingText::ftNotFormatString: return TfrmTranslationPack_SNotFormatString;
        case TFindingText::ftArgumentTwoTypes: return TfrmTranslationPack_SArgumentTwoTypes;
        case TFindingText::ftArgumentMissing: return TfrmTranslationPack_SArgumentMissing;
        case TFindingText::ftArgumentTypeDiffers: return TfrmTranslationPack_SArgumentTypeDiffers;
        case TFindingText::ftArgumentExtra: return TfrmTranslationPack_SArgumentExtra;
        case TFindingText::ftAcceleratorClash: return TfrmTranslationPack_SAcceleratorClash;
        case TFindingText::ftAcceleratorDiffers: return TfrmTranslationPack_SAcceleratorDiffers;
        case TFindingText::ftNotCodePageText: return TfrmTranslationPack_SNotCodePageText;
        case TFindingText::ftQuestionMark: return TfrmTranslationPack_SQuestionMark;
        case TFindingText::ftBlanksDiffer: return TfrmTranslationPack_SBlanksDiffer;
        case TFindingText::ftPunctuationDiffers: return TfrmTranslationPack_SPunctuationDiffers;
        case TFindingText::ftIdentifierTranslated: return TfrmTranslationPack_SIdentifierTranslated;
        case TFindingText::ftNotNumeric: return TfrmTranslationPack_SNotNumeric;
        case TFindingText::ftEmptyTranslation: return TfrmTranslationPack_SEmptyTranslation;
    }
    return std::nullopt;
}

}  // namespace

QString FindingText(const TCheckFinding& finding) {
    const std::optional<TResStringId> message = MessageOf(finding.Text);
    if (!message) return FromUtf8(finding.Message);
    // The messages take up to four texts; those a message does not name are left over.
    std::array<std::string, 4> arguments;
    // Missing arguments stay empty and any past the fourth are dropped. Example: two arguments
    // fill slots 0 and 1, and slots 2 and 3 are passed as empty strings.
    for (size_t i = 0; i < arguments.size() && i < finding.Arguments.size(); ++i) arguments[i] = finding.Arguments[i];
    try {
        return ResFormat(*message, {arguments[0], arguments[1], arguments[2], arguments[3]});
    } catch (const std::exception&) {
        // A translation whose directives do not fit the arguments: the English message.
        return FromUtf8(finding.Message);
    }
}

}  // namespace localizer
