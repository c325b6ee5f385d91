#pragma once
// The findings of the checks that localizer-check runs, for each item of the open language:
// placeholders of forms and resource strings, accelerators of forms. A module is checked again
// when one of its items changed.
#include <cstddef>
#include <set>
#include <string>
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
    void Clear() { findings_.clear(); }

    const std::vector<TCheckFinding>& Of(size_t unit) const;
    bool HasErrors(size_t unit) const;
    bool HasFindings(size_t unit) const { return !Of(unit).empty(); }
    size_t Errors() const;
    size_t ModuleErrors(const TTranslationUnits& units, const std::string& module) const;

private:
    void CheckModule(TProjectData& project, const TTranslationUnits& units, TUnitKind kind, const std::string& module);

    std::vector<std::vector<TCheckFinding>> findings_;
    unsigned originals_ = 1252, translations_ = 1252;
};

}  // namespace localizer
