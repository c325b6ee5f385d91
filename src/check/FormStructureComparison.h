#pragma once
// Whether a library's form still fits the current form: Delphi reads a form from the library in
// place of the program's own, so a component or property that one has and the other lacks, or a
// component whose class differs, makes reading fail or misbehave. Values are not compared (they
// are translations); user-defined items of the current form are left out.
#include <string>

namespace localizer {

class TCheckReport;
class TComponentHelper;

// Each difference is an error of the module (UTF-8 file name) at the item path it concerns.
// Components are matched by name, unnamed ones by position; properties by name, collection items
// by position.
void CompareFormStructure(const TComponentHelper& current, const TComponentHelper& library, const std::string& module,
                          TCheckReport& report);

}  // namespace localizer
