#pragma once
// Translations that do not fit their controls: each form is laid out with its translations, its
// ancestors and frames, and every shown translated text is measured in the font and character
// set of the language against the space its control gives it. An item is reported once, under
// the form file that holds it; as an error where the control cuts the text off (buttons, labels
// without AutoSize), else as a warning.
namespace localizer {

class ITextMeasurer;
class TCheckReport;
class TProjectData;
struct TTextCodePages;

void CheckTruncation(TProjectData& project, const TTextCodePages& codePages, ITextMeasurer& measurer,
                     TCheckReport& report);

}  // namespace localizer
