#pragma once
// One finding of the checks: where it is (file and item path), how bad, which check, and what.
// All texts are UTF-8.
#include <string>
#include <vector>

namespace localizer {

enum class TFindingSeverity { fsError, fsWarning };

// The names of the checks, as the reports show them.
inline constexpr const char* kAcceleratorCheck = "accelerator";
inline constexpr const char* kPlaceholderCheck = "placeholder";
inline constexpr const char* kCodePageCheck = "code-page";
inline constexpr const char* kCompletenessCheck = "completeness";
inline constexpr const char* kConsistencyCheck = "consistency";
inline constexpr const char* kMissingFormCheck = "missing-form";
inline constexpr const char* kStaleLibraryCheck = "stale-library";
inline constexpr const char* kIdentifierCheck = "identifier";
inline constexpr const char* kNumericCheck = "numeric";
inline constexpr const char* kEmptyTranslationCheck = "empty-translation";
inline constexpr const char* kTruncationCheck = "truncation";

// What a finding of the item checks says, for a front end that shows it in its own language.
enum class TFindingText {
    ftNone,                  // only the English message
    ftNotFormatString,       // format arguments: none
    ftArgumentTwoTypes,      // the directive used with two types
    ftArgumentMissing,       // index, directive of the original
    ftArgumentTypeDiffers,   // index, directive of the original, directive of the translation
    ftArgumentExtra,         // index, directive of the translation
    ftAcceleratorClash,      // key, caption, other item's path, other caption
    ftAcceleratorDiffers,    // original, translation
    ftNotCodePageText,       // code page
    ftQuestionMark,          // translation
    ftBlanksDiffer,          // none: a leading or trailing blank or a line break only one side has
    ftPunctuationDiffers,    // none: a final ellipsis or colon only one side has
    ftIdentifierTranslated,  // original, translation
    ftNotNumeric,            // value
    ftEmptyTranslation,      // none
};

struct TCheckFinding {
    std::string Module;    // the file the finding belongs to: form, .drc, project source or library
    std::string ItemPath;  // item path or resource-string name; empty for the module as a whole
    TFindingSeverity Severity = TFindingSeverity::fsError;
    std::string Check;
    std::string Message;
    TFindingText Text = TFindingText::ftNone;
    std::vector<std::string> Arguments;  // of Text, UTF-8, quoted as in Message
};

// "error" or "warning".
inline const char* SeverityName(TFindingSeverity severity) {
    return severity == TFindingSeverity::fsError ? "error" : "warning";
}

}  // namespace localizer
