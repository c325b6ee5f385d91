/*
 * Runs the item checks one module at a time. Each finding is filed under the unit whose path it
 * names, or in that module's others map when no listed unit has that path. Units are grouped by
 * kind and module, and only units with a form value or a resource string are grouped. CheckAll
 * resets everything and checks every group, while CheckChanged checks again only the groups that
 * hold a changed unit. The queries read findings_, indexed like the units, together with others_.
 */
#include "ui/workbench/TUnitFindings.h"

#include <map>
#include <set>

#include "check/CheckText.h"
#include "check/ItemChecks.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

// A shared empty result for out-of-range units and unknown modules, so the getters can always
// return a reference.
const std::vector<TCheckFinding> kNone;

}  // namespace

TUnitFindings::TModuleUnits TUnitFindings::ModuleUnits(const TTranslationUnits& units) {
    TModuleUnits modules;
    for (size_t i = 0; i < units.Count(); ++i) {
        const TTranslationUnit& unit = units.Unit(i);
        // Units with neither a value nor a string are never checked and keep no findings.
        if (unit.Value || unit.String) modules[{unit.Name.Kind, unit.Name.Module}].push_back(i);
    }
    return modules;
}

void TUnitFindings::CheckAll(TProjectData& project, const TTranslationUnits& units, unsigned originals,
                             unsigned translations) {
    originals_ = originals;
    translations_ = translations;
    // Sized to the unit count so Of can index by unit. Units that belong to no module stay empty.
    findings_.assign(units.Count(), {});
    others_.clear();
    for (const auto& [module, indices] : ModuleUnits(units)) CheckModule(project, units, module.first, module.second, indices);
}

void TUnitFindings::CheckChanged(TProjectData& project, const TTranslationUnits& units,
                                 const std::vector<TUnitChange>& changes) {
    // A size mismatch means the units were collected again without CheckAll, so the indices in
    // changes cannot be used. Every module is checked again with the stored code pages.
    if (findings_.size() != units.Count()) return CheckAll(project, units, originals_, translations_);
    std::set<std::pair<TUnitKind, std::string>> changed;
    for (const TUnitChange& change : changes) {
        const TTranslationUnit& unit = units.Unit(change.Unit);
        if (unit.Value || unit.String) changed.insert({unit.Name.Kind, unit.Name.Module});
    }
    if (changed.empty()) return;
    // Groups are rebuilt from all units because CheckModule needs every unit of a changed module.
    // For example, one changed unit of form A makes every unit of A get checked again.
    for (const auto& [module, indices] : ModuleUnits(units))
        if (changed.count(module)) CheckModule(project, units, module.first, module.second, indices);
}

void TUnitFindings::CheckModule(TProjectData& project, const TTranslationUnits& units, TUnitKind kind,
                                const std::string& module, const std::vector<size_t>& unitsOfModule) {
    std::map<std::string, size_t> byPath;
    for (const size_t i : unitsOfModule) {
        findings_[i].clear();
        // emplace keeps the first unit for a path, so when two units share a path, that path's
        // findings go to the earlier unit.
        byPath.emplace(units.Unit(i).Name.Path, i);
    }
    std::map<std::string, std::vector<TCheckFinding>>& others = others_[{kind, module}];
    others.clear();
    const TTextCodePages codePages{originals_, translations_};
    TCheckReport report;
    // A form needs its loaded module. With no helper or no root, the findings cleared above stay
    // empty. Any other kind checks the project's whole resource-string module.
    if (kind == TUnitKind::ukFormProperty) {
        TModuleHelper* helper = project.FindModule(module);
        if (!helper || !helper->Root) return;
        const TTextModule texts = FormTextModule(*helper, DisplayName(helper->FileName));
        CheckFormItems(*helper, texts.DisplayName, codePages, report);
        CheckTextItems(texts, codePages, report);
    } else {
        CheckTextItems(ResourceStringTextModule(project), codePages, report);
    }
    // Findings whose path matches a listed unit go to that unit. The rest are kept by path under
    // this module's others.
    for (const TCheckFinding& finding : report.Findings()) {
        if (const auto unit = byPath.find(finding.ItemPath); unit != byPath.end())
            findings_[unit->second].push_back(finding);
        else
            others[finding.ItemPath].push_back(finding);
    }
}

const std::string& TUnitFindings::DisplayName(const std::string& fileName) {
    auto found = displayNames_.find(fileName);
    // Cached by file name, and Clear leaves the cache alone, so DisplayProjectFile runs once per
    // file across rebuilds.
    if (found == displayNames_.end()) found = displayNames_.emplace(fileName, DisplayProjectFile(fileName)).first;
    return found->second;
}

const std::vector<TCheckFinding>& TUnitFindings::Of(size_t unit) const {
    return unit < findings_.size() ? findings_[unit] : kNone;
}

const std::vector<TCheckFinding>& TUnitFindings::OfOther(TUnitKind kind, const std::string& module,
                                                         const std::string& path) const {
    const auto found = others_.find({kind, module});
    if (found == others_.end()) return kNone;
    const auto item = found->second.find(path);
    return item == found->second.end() ? kNone : item->second;
}

std::vector<TCheckFinding> TUnitFindings::All() const {
    std::vector<TCheckFinding> all;
    for (const auto& findings : findings_) all.insert(all.end(), findings.begin(), findings.end());
    for (const auto& [module, items] : others_)
        for (const auto& [path, findings] : items) all.insert(all.end(), findings.begin(), findings.end());
    return all;
}

bool TUnitFindings::HasErrors(size_t unit) const {
    for (const TCheckFinding& finding : Of(unit))
        if (finding.Severity == TFindingSeverity::fsError) return true;
    return false;
}

size_t TUnitFindings::Errors() const {
    size_t errors = 0;
    const auto count = [&errors](const std::vector<TCheckFinding>& findings) {
        // Each error adds 1 through the bool-to-size conversion, and every other severity adds 0.
        for (const TCheckFinding& finding : findings) errors += finding.Severity == TFindingSeverity::fsError;
    };
    for (const auto& findings : findings_) count(findings);
    for (const auto& [module, items] : others_)
        for (const auto& [path, findings] : items) count(findings);
    return errors;
}

std::unordered_map<std::string, size_t> TUnitFindings::ModuleErrors(const TTranslationUnits& units) const {
    std::unordered_map<std::string, size_t> errors;
    // Both bounds are checked because the units may differ in size from the findings of the last
    // check.
    for (size_t i = 0; i < findings_.size() && i < units.Count(); ++i)
        if (units.Unit(i).Name.Kind == TUnitKind::ukFormProperty)
            for (const TCheckFinding& finding : findings_[i])
                if (finding.Severity == TFindingSeverity::fsError) ++errors[units.Unit(i).Name.Module];
    // Only form modules are counted, so errors of resource strings are left out of this map.
    for (const auto& [module, items] : others_)
        if (module.first == TUnitKind::ukFormProperty)
            for (const auto& [path, findings] : items)
                for (const TCheckFinding& finding : findings)
                    if (finding.Severity == TFindingSeverity::fsError) ++errors[module.second];
    return errors;
}

}  // namespace localizer
