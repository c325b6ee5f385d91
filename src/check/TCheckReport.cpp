/*
 * Collects the findings of a check run and the modules they belong to, in the order they were
 * first met. Add registers each finding's module, so every finding's module is in modules_, which
 * ByModule relies on when it looks modules up. The overloads without a text pass ftNone. Errors
 * are counted as they are added, and warnings are whatever remains, so the two counts always sum
 * to the number of findings.
 */
#include "check/TCheckReport.h"

#include <unordered_map>

namespace localizer {

void TCheckReport::AddModule(const std::string& module) {
    // insert reports whether the name is new, and only then is it appended, so modules_ keeps
    // first-seen order without duplicates.
    if (moduleSet_.insert(module).second) modules_.push_back(module);
}

void TCheckReport::Add(TCheckFinding finding) {
    // Registering the module here is what keeps position.at in ByModule from throwing.
    AddModule(finding.Module);
    if (finding.Severity == TFindingSeverity::fsError) ++errors_;
    findings_.push_back(std::move(finding));
}

void TCheckReport::AddError(const std::string& module, const std::string& itemPath, const char* check,
                            std::string message) {
    AddError(module, itemPath, check, std::move(message), TFindingText::ftNone);
}

void TCheckReport::AddWarning(const std::string& module, const std::string& itemPath, const char* check,
                              std::string message) {
    AddWarning(module, itemPath, check, std::move(message), TFindingText::ftNone);
}

void TCheckReport::AddError(const std::string& module, const std::string& itemPath, const char* check,
                            std::string message, TFindingText text, std::vector<std::string> arguments) {
    Add({module, itemPath, TFindingSeverity::fsError, check, std::move(message), text, std::move(arguments)});
}

void TCheckReport::AddWarning(const std::string& module, const std::string& itemPath, const char* check,
                              std::string message, TFindingText text, std::vector<std::string> arguments) {
    Add({module, itemPath, TFindingSeverity::fsWarning, check, std::move(message), text, std::move(arguments)});
}

std::vector<TModuleFindings> TCheckReport::ByModule() const {
    std::vector<TModuleFindings> modules;
    std::unordered_map<std::string, size_t> position;
    for (const std::string& module : modules_) {
        position.emplace(module, modules.size());
        modules.push_back({module, {}, 0});
    }
    for (const TCheckFinding& finding : findings_) {
        // at cannot fail, because Add registered every finding's module. The stored pointers point
        // into findings_, so a later Add that reallocates invalidates them.
        TModuleFindings& module = modules[position.at(finding.Module)];
        module.Findings.push_back(&finding);
        if (finding.Severity == TFindingSeverity::fsError) ++module.Errors;
    }
    return modules;
}

}  // namespace localizer
