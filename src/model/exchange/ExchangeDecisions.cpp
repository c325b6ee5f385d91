/*
 * Asks the questions of a merge through TExchangeQuestions and keeps the answers as state. An
 * "All" answer clears confirm_, which stops later confirmations. Cancel on a confirmation or a
 * warning sets cancelled_, which the caller reads through Cancelled. FindItemValue turns lookup
 * exceptions into nullptr.
 */
#include "model/exchange/ExchangeDecisions.h"

#include "env/AnsiCase.h"
#include "env/Format.h"
#include "model/exchange/ExchangeFileMessages.h"
#include "model/forms/NumericValue.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {

TCHValue* FindItemValue(TComponentHelper& root, std::string_view path) {
    try {
        return root.FindValue(path);
    } catch (const Exception&) {
        return nullptr;
    }
}

bool TExchangeDecisions::Accepted(const std::string& projectOriginal, const std::optional<std::string>& fileOriginal,
                                  bool excluded) {
    // After "All", every later item is taken without a question, even with a differing original or
    // when excluded.
    if (!confirm_) return true;
    std::string question;
    // A differing original is asked about before exclusion, and the comparison ignores letter
    // case.
    if (fileOriginal && !AnsiSameText(*fileOriginal, projectOriginal)) {
        question = Format(SDifferentOriginal, {projectOriginal, *fileOriginal});
    } else if (excluded) {
        question = Format(SItemExcluded, {projectOriginal, fileOriginal ? *fileOriginal : kNoOriginal});
    } else {
        return true;
    }
    switch (questions_.Confirmation(question)) {
        case TModalResult::mrYes:
            return true;
        case TModalResult::mrAll:
            confirm_ = false;
            return true;
        case TModalResult::mrCancel:
            cancelled_ = true;
            return false;
        // Any other answer, such as No, rejects only this item.
        default:
            return false;
    }
}

bool TExchangeDecisions::ValueAccepted(const TCHValue& value, const std::string& translation, const std::string& path,
                                       const std::string& form) {
    if (IsValidNumericValue(value, translation)) return true;
    Warn(Format(SInvalidNumericValue, {translation, path, form}));
    return false;
}

void TExchangeDecisions::Warn(const std::string& message) {
    // Only Cancel stops the merge; OK lets it go on.
    if (questions_.Warning(message) == TModalResult::mrCancel) cancelled_ = true;
}

}  // namespace localizer
