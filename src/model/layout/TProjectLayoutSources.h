#pragma once
// The ancestors and frames of a project's forms: an ancestor is the module the project settings
// name for a form, else the form of the class its unit declares it from ("TForm2 = class(TForm1)");
// a frame is the module whose form is of the frame's class.
#include <string>
#include <unordered_map>

#include "model/layout/MergedComponent.h"

namespace localizer {

class TProjectData;

class TProjectLayoutSources : public ILayoutSources {
public:
    explicit TProjectLayoutSources(TProjectData& project);

    const TModuleHelper* Ancestor(const TModuleHelper& module) const override;
    const TModuleHelper* FormOfClass(std::string_view className) const override;

private:
    TProjectData& project_;
    std::unordered_map<std::string, const TModuleHelper*> byClass_;  // upper-case class name
};

// The class a unit declares the class from: "TForm1" for "TForm2 = class(TForm1)"; empty when the
// unit text has no such declaration.
std::string DeclaredAncestorClass(std::string_view unitText, std::string_view className);

}  // namespace localizer
