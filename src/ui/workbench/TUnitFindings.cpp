#include "ui/workbench/TUnitFindings.h"

#include <map>
#include <set>

#include "check/AcceleratorCheck.h"
#include "check/PlaceholderCheck.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TProjectData.h"
#include "model/project/TResourceStrListItem.h"

namespace localizer {
namespace {

const std::vector<TCheckFinding> kNone;

std::string LastPart(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

TTextItem TextOf(const TTranslationUnit& unit) {
    if (unit.Value)
        return {unit.Name.Path, LastPart(unit.Name.Path), unit.Value->Original(), unit.Value->Translation(),
                unit.Value->State, false};
    return {unit.Name.Path, {}, unit.String->OriginalText(), unit.String->TranslationText(), unit.String->State(), true};
}

}  // namespace

TUnitFindings::TModuleUnits TUnitFindings::ModuleUnits(const TTranslationUnits& units) {
    TModuleUnits modules;
    for (size_t i = 0; i < units.Count(); ++i) {
        const TTranslationUnit& unit = units.Unit(i);
        if (unit.Value || unit.String) modules[{unit.Name.Kind, unit.Name.Module}].push_back(i);
    }
    return modules;
}

void TUnitFindings::CheckAll(TProjectData& project, const TTranslationUnits& units, unsigned originals,
                             unsigned translations) {
    originals_ = originals;
    translations_ = translations;
    findings_.assign(units.Count(), {});
    for (const auto& [module, indices] : ModuleUnits(units)) CheckModule(project, units, module.first, module.second, indices);
}

void TUnitFindings::CheckChanged(TProjectData& project, const TTranslationUnits& units,
                                 const std::vector<TUnitChange>& changes) {
    if (findings_.size() != units.Count()) return CheckAll(project, units, originals_, translations_);
    std::set<std::pair<TUnitKind, std::string>> changed;
    for (const TUnitChange& change : changes) {
        const TTranslationUnit& unit = units.Unit(change.Unit);
        if (unit.Value || unit.String) changed.insert({unit.Name.Kind, unit.Name.Module});
    }
    if (changed.empty()) return;
    for (const auto& [module, indices] : ModuleUnits(units))
        if (changed.count(module)) CheckModule(project, units, module.first, module.second, indices);
}

void TUnitFindings::CheckModule(TProjectData& project, const TTranslationUnits& units, TUnitKind kind,
                                const std::string& module, const std::vector<size_t>& unitsOfModule) {
    TTextModule texts{module, module, {}};
    std::map<std::string, size_t> byPath;
    for (const size_t i : unitsOfModule) {
        const TTranslationUnit& unit = units.Unit(i);
        findings_[i].clear();
        texts.Items.push_back(TextOf(unit));
        byPath.emplace(unit.Name.Path, i);
    }
    TCheckReport report;
    CheckPlaceholders(texts, report);
    if (kind == TUnitKind::ukFormProperty)
        if (TModuleHelper* helper = project.FindModule(module))
            CheckAccelerators(*helper, module, {originals_, translations_}, report);
    for (const TCheckFinding& finding : report.Findings())
        if (const auto unit = byPath.find(finding.ItemPath); unit != byPath.end())
            findings_[unit->second].push_back(finding);
}

const std::vector<TCheckFinding>& TUnitFindings::Of(size_t unit) const {
    return unit < findings_.size() ? findings_[unit] : kNone;
}

bool TUnitFindings::HasErrors(size_t unit) const {
    for (const TCheckFinding& finding : Of(unit))
        if (finding.Severity == TFindingSeverity::fsError) return true;
    return false;
}

size_t TUnitFindings::Errors() const {
    size_t errors = 0;
    for (const auto& findings : findings_)
        for (const TCheckFinding& finding : findings) errors += finding.Severity == TFindingSeverity::fsError;
    return errors;
}

std::unordered_map<std::string, size_t> TUnitFindings::ModuleErrors(const TTranslationUnits& units) const {
    std::unordered_map<std::string, size_t> errors;
    for (size_t i = 0; i < findings_.size() && i < units.Count(); ++i)
        if (units.Unit(i).Name.Kind == TUnitKind::ukFormProperty)
            for (const TCheckFinding& finding : findings_[i])
                if (finding.Severity == TFindingSeverity::fsError) ++errors[units.Unit(i).Name.Module];
    return errors;
}

}  // namespace localizer
