#pragma once
// Integer and float properties whose value as the library ships it is no number of their kind
// (IsValidNumericValue): the library cannot be built, an error.
#include <string>

namespace localizer {

class TCheckReport;
class TModuleHelper;
struct TTextCodePages;

// The module's findings are reported under displayName.
void CheckNumericValues(TModuleHelper& module, const std::string& displayName, const TTextCodePages& codePages,
                        TCheckReport& report);

}  // namespace localizer
