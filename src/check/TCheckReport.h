#pragma once
// The findings of one run and the modules that were checked, in the order they were met.
#include <string>
#include <unordered_set>
#include <vector>

#include "check/CheckFinding.h"

namespace localizer {

struct TModuleFindings {
    std::string Module;
    std::vector<const TCheckFinding*> Findings;  // in the order they were added
    size_t Errors = 0;
};

class TCheckReport {
public:
    // Registers a checked module (UTF-8 file name); a module is listed once, also without findings.
    void AddModule(const std::string& module);
    // Adds the finding and registers its module.
    void Add(TCheckFinding finding);
    void AddError(const std::string& module, const std::string& itemPath, const char* check, std::string message);
    void AddWarning(const std::string& module, const std::string& itemPath, const char* check, std::string message);
    // A finding of the item checks: the English message and what front ends show in their language.
    void AddError(const std::string& module, const std::string& itemPath, const char* check, std::string message,
                  TFindingText text, std::vector<std::string> arguments = {});
    void AddWarning(const std::string& module, const std::string& itemPath, const char* check, std::string message,
                    TFindingText text, std::vector<std::string> arguments = {});

    const std::vector<std::string>& Modules() const { return modules_; }
    const std::vector<TCheckFinding>& Findings() const { return findings_; }
    size_t ErrorCount() const { return errors_; }
    size_t WarningCount() const { return findings_.size() - errors_; }
    // Every module in order with its findings; valid while the report is not changed.
    std::vector<TModuleFindings> ByModule() const;

private:
    std::vector<std::string> modules_;
    std::unordered_set<std::string> moduleSet_;
    std::vector<TCheckFinding> findings_;
    size_t errors_ = 0;
};

}  // namespace localizer
