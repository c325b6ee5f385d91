#pragma once
// The findings of the item checks that localizer-check runs (ItemChecks.h), for each item of the
// open language, and for the items of its modules the list leaves out (numeric properties, hidden
// ones). A module is checked again when one of its items changed.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/CheckFinding.h"
#include "model/translations/TTranslationUnits.h"

namespace localizer {

class TProjectData;

class TUnitFindings {
public:
    // Checks every module of the units.
    void CheckAll(TProjectData& project, const TTranslationUnits& units, unsigned originals, unsigned translations);
    // Checks every module again with the code pages of the last CheckAll.
    void CheckAgain(TProjectData& project, const TTranslationUnits& units) {
        CheckAll(project, units, originals_, translations_);
    }
    // Checks the modules of the changed units again.
    void CheckChanged(TProjectData& project, const TTranslationUnits& units, const std::vector<TUnitChange>& changes);
    void Clear() {
        findings_.clear();
        others_.clear();
    }

    const std::vector<TCheckFinding>& Of(size_t unit) const;
    // The findings of an item the list leaves out (module as the items name it).
    const std::vector<TCheckFinding>& OfOther(TUnitKind kind, const std::string& module, const std::string& path) const;
    // Every finding of the items of the modules, listed or not, in module order.
    std::vector<TCheckFinding> All() const;
    bool HasErrors(size_t unit) const;
    bool HasFindings(size_t unit) const { return !Of(unit).empty(); }
    size_t Errors() const;
    // The errors of each form module that has any, in one pass.
    std::unordered_map<std::string, size_t> ModuleErrors(const TTranslationUnits& units) const;

private:
    // The checked units (forms and resource strings) of each module, in list order.
    using TModuleUnits = std::map<std::pair<TUnitKind, std::string>, std::vector<size_t>>;
    static TModuleUnits ModuleUnits(const TTranslationUnits& units);
    void CheckModule(TProjectData& project, const TTranslationUnits& units, TUnitKind kind, const std::string& module,
                     const std::vector<size_t>& unitsOfModule);
    const std::string& DisplayName(const std::string& fileName);

    std::vector<std::vector<TCheckFinding>> findings_;
    using TModuleKey = std::pair<TUnitKind, std::string>;
    std::map<TModuleKey, std::map<std::string, std::vector<TCheckFinding>>> others_;
    unsigned originals_ = 1252, translations_ = 1252;
    // Each form file's display name, resolved on the file system once and kept over rebuilds.
    std::unordered_map<std::string, std::string> displayNames_;
};

}  // namespace localizer
