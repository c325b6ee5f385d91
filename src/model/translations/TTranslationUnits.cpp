/*
 * Builds one flat list of the open language's translatable items and tracks, per item, the
 * translation last seen, so that a change made by any code is found by comparison. Collect fills
 * units_ with pointers into the project's form values, resource strings, custom resources and
 * version labels, then records each item's current text in known_, which stays parallel to units_
 * by index. TakeChanges compares the live items with known_ and advances it. Apply writes into an
 * item and advances known_ too, so an applied change is not reported again. Progress counting and
 * navigation consider only items marked Counted.
 */
#include "model/translations/TTranslationUnits.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "env/CodePage.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"

namespace localizer {
namespace {

// Checks the text in two stages. Any ASCII letter answers true at once. A text made only of ASCII
// bytes without a letter answers false. Only a text holding a byte of 0x80 or above is converted
// from the code page and tested with ICU. An empty text gives false.
bool HoldsLetter(unsigned codePage, const std::string& text) {
    // Every ANSI code page keeps ASCII: an ASCII letter answers without converting.
    bool onlyAscii = true;
    for (const char c : text) {
        // Setting bit 0x20 folds an ASCII capital onto its small letter: 'A' (0x41) becomes 0x61
        // 'a'.
        const char lower = static_cast<char>(c | 0x20);
        if (lower >= 'a' && lower <= 'z') return true;
        onlyAscii = onlyAscii && static_cast<unsigned char>(c) < 0x80;
    }
    if (onlyAscii) return false;
    const std::u16string wide = AnsiToWide(codePage, text);
    return std::any_of(wide.begin(), wide.end(), [](char16_t c) { return u_isalpha(c); });
}

// An untranslated or protected state only changes the state; the stored translation is left as it
// is and the item is not marked modified. Any other state first puts the item in the translated
// state, then sets the text, and ends with the recorded state.
void RestoreString(TResourceStrListItem& string, const TUnitText& text) {
    if (text.State == tsUntranslated || text.State == tsProtected) return string.SetState(text.State);
    string.SetState(tsTranslated);
    string.SetTranslation(text.Translation);
    string.SetState(text.State);
    string.SetModified(true);
}

bool Matches(const TTranslationUnit& unit, const std::string& module) {
    return unit.Name.Kind == TUnitKind::ukFormProperty && unit.Name.Module == module;
}

// An unclear item adds to Unclear as well as to Total.
void CountState(TTranslationProgress& progress, int32_t state) {
    ++progress.Total;
    if (!IsUnfinished(state)) ++progress.Done;
    if (state == tsUnclear) ++progress.Unclear;
}

// Only Counted items that pass the filter are counted. Example: three counted items that are
// translated, protected and untranslated give Total 3 and Done 2, so Percent is 66.
TTranslationProgress CountUnits(const std::vector<TTranslationUnit>& units, const std::function<bool(const TTranslationUnit&)>& in,
                           const std::function<int32_t(size_t)>& state) {
    TTranslationProgress progress;
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].Counted && in(units[i])) CountState(progress, state(i));
    return progress;
}

}  // namespace

// Any state value other than these two counts as unfinished, including values that no named state
// has.
bool IsUnfinished(int32_t state) { return state != tsTranslated && state != tsProtected; }

void TTranslationUnits::Collect(TLanguageSession& session, const THiddenFilter& isHidden, unsigned originalCodePage) {
    // Clearing first means a session that is not open leaves an empty list and no remembered
    // texts.
    Clear();
    TProjectData& project = session.Project();
    if (!session.IsOpen()) return;
    // Every module is loaded so that each entry's Root can be walked; entries still lacking a
    // module or root are skipped below.
    session.LoadAllModules();
    for (TModuleListEntry& entry : project.Modules()) {
        if (!entry.Module || !entry.Module->Root) continue;
        entry.Module->Root->ForEachItem([&](const std::string& path, TCHValue& value) {
            // Only string-class properties become items. An empty filter hides nothing.
            if (PropertyClassOf(value.PropType) != TPropertyClass::pcString) return;
            if (isHidden && isHidden(path)) return;
            TTranslationUnit unit{{TUnitKind::ukFormProperty, entry.Path, path}, &value};
            unit.Counted = HoldsLetter(originalCodePage, value.Original());
            units_.push_back(std::move(unit));
        });
    }
    for (size_t i = 0; i < project.ResourceStrings.Count(); ++i) {
        TResourceStrListItem& string = project.ResourceStrings.Item(i);
        TTranslationUnit unit{{TUnitKind::ukResourceString, {}, string.Name()}};
        unit.String = &string;
        // A resource string is counted only when its identifier is positive and its original holds
        // a letter.
        unit.Counted = string.Identifier() > 0 && HoldsLetter(originalCodePage, string.Original());
        units_.push_back(std::move(unit));
    }
    for (size_t i = 0; i < project.CustomResources.Count(); ++i) {
        TCustomResource& resource = project.CustomResources.Item(i);
        // Custom resources and version keys keep Counted false, so they never affect progress or
        // navigation.
        TTranslationUnit unit{{TUnitKind::ukCustomResource, {}, resource.FileName}};
        unit.Resource = &resource;
        units_.push_back(std::move(unit));
    }
    for (size_t i = 0; i < project.VersionInfo.Count(); ++i) {
        TVersionInfoLabel& label = project.VersionInfo.Label(i);
        TTranslationUnit unit{{TUnitKind::ukVersionKey, {}, label.Key}};
        unit.Label = &label;
        units_.push_back(std::move(unit));
    }
    // The texts are recorded only after all items are listed, giving known_ exactly one entry per
    // unit at the same index.
    known_.reserve(units_.size());
    for (size_t i = 0; i < units_.size(); ++i) known_.push_back(Text(i));
}

// A linear search that returns the first item with that name.
std::optional<size_t> TTranslationUnits::Find(const TUnitName& name) const {
    for (size_t i = 0; i < units_.size(); ++i)
        if (units_[i].Name == name) return i;
    return std::nullopt;
}

std::optional<size_t> TTranslationUnits::FindValue(const TCHValue* value) const {
    // The null check is needed because items of other kinds hold a null Value; without it,
    // FindValue(nullptr) would return the first non-form item.
    for (size_t i = 0; i < units_.size(); ++i)
        if (value && units_[i].Value == value) return i;
    return std::nullopt;
}

std::optional<size_t> TTranslationUnits::FindString(const TResourceStrListItem* string) const {
    // Same guard as FindValue: non-string items hold a null String.
    for (size_t i = 0; i < units_.size(); ++i)
        if (string && units_[i].String == string) return i;
    return std::nullopt;
}

// The item's kind is told by which pointer is set, tried in the order Value, String, Resource, and
// otherwise Label. Resources and labels have only two states, derived from IsTranslated.
TUnitText TTranslationUnits::Text(size_t index) const {
    const TTranslationUnit& unit = units_.at(index);
    if (unit.Value) return {unit.Value->Translation(), unit.Value->State};
    if (unit.String) return {unit.String->Translation(), unit.String->State()};
    if (unit.Resource) return {unit.Resource->TranslatedFileName, unit.Resource->IsTranslated() ? tsTranslated : tsUntranslated};
    return {unit.Label->Translation, unit.Label->IsTranslated() ? tsTranslated : tsUntranslated};
}

int32_t TTranslationUnits::State(size_t index) const {
    const TTranslationUnit& unit = units_.at(index);
    if (unit.Value) return unit.Value->State;
    if (unit.String) return unit.String->State();
    if (unit.Resource) return unit.Resource->IsTranslated() ? tsTranslated : tsUntranslated;
    return unit.Label->IsTranslated() ? tsTranslated : tsUntranslated;
}

// Form values and resource strings are compared field by field, without building a TUnitText copy.
// The index is not bounds-checked and must be below Count().
bool TTranslationUnits::Unchanged(size_t index) const {
    const TTranslationUnit& unit = units_[index];
    const TUnitText& known = known_[index];
    if (unit.Value) return unit.Value->State == known.State && unit.Value->Translation() == known.Translation;
    if (unit.String) return unit.String->State() == known.State && unit.String->Translation() == known.Translation;
    return Text(index) == known;
}

// Changes come in index order, each with the text recorded before and the text now. Because known_
// is advanced, a second call with no further edits returns nothing.
std::vector<TUnitChange> TTranslationUnits::TakeChanges() {
    std::vector<TUnitChange> changes;
    for (size_t i = 0; i < units_.size(); ++i) {
        if (Unchanged(i)) continue;
        TUnitText now = Text(i);
        changes.push_back({i, known_[i], now});
        known_[i] = std::move(now);
    }
    return changes;
}

// A custom resource or version label receives only the text; its state follows from IsTranslated,
// so text.State is ignored for these kinds.
void TTranslationUnits::Apply(size_t index, const TUnitText& text) {
    const TTranslationUnit& unit = units_.at(index);
    if (unit.Value) {
        unit.Value->TranslatedValue = text.Translation;
        unit.Value->State = text.State;
        unit.Value->Modified = 1;
    } else if (unit.String) {
        RestoreString(*unit.String, text);
    } else if (unit.Resource) {
        unit.Resource->TranslatedFileName = text.Translation;
    } else {
        unit.Label->Translation = text.Translation;
    }
    // known_ takes what the item now holds, which may differ from the text passed in, so
    // TakeChanges does not report this change.
    known_[index] = Text(index);
}

TTranslationProgress TTranslationUnits::Progress() const {
    return CountUnits(units_, [](const TTranslationUnit&) { return true; }, [this](size_t i) { return State(i); });
}

TTranslationProgress TTranslationUnits::ModuleProgress(const std::string& module) const {
    return CountUnits(units_, [&](const TTranslationUnit& unit) { return Matches(unit, module); },
                 [this](size_t i) { return State(i); });
}

// A module appears in the map only once it has a counted form item, because operator[] creates its
// entry on first use.
std::unordered_map<std::string, TTranslationProgress> TTranslationUnits::ModuleProgresses() const {
    std::unordered_map<std::string, TTranslationProgress> progresses;
    for (size_t i = 0; i < units_.size(); ++i)
        if (units_[i].Counted && units_[i].Name.Kind == TUnitKind::ukFormProperty)
            CountState(progresses[units_[i].Name.Module], State(i));
    return progresses;
}

std::optional<size_t> TTranslationUnits::Next(std::optional<size_t> from, int direction,
                                               const std::function<bool(size_t)>& accept) const {
    const size_t count = units_.size();
    if (count == 0) return std::nullopt;
    // Positions run from the start (or the end) when there is no item to start from.
    size_t at = from ? *from : (direction > 0 ? count - 1 : 0);
    // With a start item, count-1 steps visit every other item but never the start item itself.
    // Example: count 4, from 2, forward visits 3, 0, 1.
    const size_t steps = from ? count - 1 : count;
    for (size_t step = 0; step < steps; ++step) {
        // Adding count before subtracting keeps the size_t from wrapping below zero: from 0 with
        // count 4 gives 3. Any direction that is not positive, including 0, goes backward.
        at = direction > 0 ? (at + 1) % count : (at + count - 1) % count;
        // Uncounted items are passed over before the test is asked.
        if (units_[at].Counted && accept(at)) return at;
    }
    return std::nullopt;
}

std::optional<size_t> TTranslationUnits::NextUnfinished(std::optional<size_t> from, int direction) const {
    return Next(from, direction, [this](size_t unit) { return IsUnfinished(State(unit)); });
}

}  // namespace localizer
