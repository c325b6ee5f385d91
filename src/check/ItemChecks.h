#pragma once
// The checks of single items, as localizer-check runs them and the workbench runs them again on
// every change: of a form (accelerators, numeric values) and of the texts of a form or of the
// resource strings (format arguments, code page, blanks and final punctuation, names the program
// looks up, empty translations).
#include <string>

namespace localizer {

class TCheckReport;
class TModuleHelper;
struct TTextCodePages;
struct TTextModule;

// The module's findings are reported under displayName.
void CheckFormItems(TModuleHelper& module, const std::string& displayName, const TTextCodePages& codePages,
                    TCheckReport& report);
void CheckTextItems(const TTextModule& module, const TTextCodePages& codePages, TCheckReport& report);

}  // namespace localizer
