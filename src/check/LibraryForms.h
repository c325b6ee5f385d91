#pragma once
// The forms a translation library holds: its RCDATA resources that begin with "TPF0", by resource
// name (the form's class name in upper case). Reads only the resources, so it works with libraries
// built by any tool.
#include <map>
#include <memory>
#include <string>

namespace localizer {

class TComponentHelper;

class TLibraryForms {
public:
    // Raises Exception "<file> is not a valid library (error <n>)" when the file is missing, is no
    // PE file, or is damaged (what the loader would refuse), or the reader's error.
    explicit TLibraryForms(const std::string& fileName);

    bool Has(const std::string& resourceName) const;
    // The form read into a component tree; raises the form reader's error when it is damaged.
    std::unique_ptr<TComponentHelper> Read(const std::string& resourceName) const;

private:
    std::map<std::string, std::string> forms_;  // upper-case name -> binary form
};

}  // namespace localizer
