#pragma once
// What a form module asks of the project it belongs to.
#include <string>

namespace localizer {

class TModuleOwner {
public:
    virtual ~TModuleOwner() = default;
    // Whether the form text may be left beside this form file (".TMP"): only inside the project.
    virtual bool LeavesFormText(const std::string& formFile) const = 0;
    // An error the module's reading passes on and goes on after, for the owner's messages.
    virtual void ModuleWarning(const std::string& text) = 0;
};

}  // namespace localizer
