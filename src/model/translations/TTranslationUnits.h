#pragma once
// The translatable items of the open language as one list: the string properties of every form in
// the project's module order, then the resource strings, custom resources and version keys. The
// list keeps what it last saw of each item, so every change made by whatever command is found by
// comparing (TakeChanges) and can be undone, journaled and counted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace localizer {

class TCHValue;
class TCustomResource;
class TLanguageSession;
class TResourceStrListItem;
class TVersionInfoLabel;

enum class TUnitKind { ukFormProperty, ukResourceString, ukCustomResource, ukVersionKey };

// What a translation holds: its text (storage form) and its state.
struct TUnitText {
    std::string Translation;
    int32_t State = 0;
    bool operator==(const TUnitText&) const = default;
};

// Names an item across sessions: the module as the project lists it (forms), the item path, the
// resource string's name, the custom resource's file or the version key.
struct TUnitName {
    TUnitKind Kind = TUnitKind::ukFormProperty;
    std::string Module;
    std::string Path;
    bool operator==(const TUnitName&) const = default;
};

struct TTranslationUnit {
    TUnitName Name;
    TCHValue* Value = nullptr;
    TResourceStrListItem* String = nullptr;
    TCustomResource* Resource = nullptr;
    TVersionInfoLabel* Label = nullptr;
    // A text to translate: a form string or resource string whose original holds a letter.
    bool Counted = false;
};

struct TUnitChange {
    size_t Unit = 0;
    TUnitText Before, After;
};

struct TTranslationProgress {
    size_t Total = 0;
    size_t Done = 0;  // translated or protected
    size_t Unclear = 0;
    size_t Remaining() const { return Total - Done; }
    // Rounded down, so that 100 means all done.
    int Percent() const { return Total == 0 ? 100 : static_cast<int>(Done * 100 / Total); }
};

// The item's state is neither translated nor protected.
bool IsUnfinished(int32_t state);

class TTranslationUnits {
public:
    using THiddenFilter = std::function<bool(const std::string& itemPath)>;

    // Reads every module of the open language and lists its items; properties the filter hides
    // are left out. Forgets what was seen before.
    void Collect(TLanguageSession& session, const THiddenFilter& isHidden, unsigned originalCodePage);
    void Clear() { units_.clear(), known_.clear(); }

    const std::vector<TTranslationUnit>& Units() const { return units_; }
    size_t Count() const { return units_.size(); }
    const TTranslationUnit& Unit(size_t index) const { return units_.at(index); }
    std::optional<size_t> Find(const TUnitName& name) const;
    std::optional<size_t> FindValue(const TCHValue* value) const;
    std::optional<size_t> FindString(const TResourceStrListItem* string) const;

    // The item's translation now.
    TUnitText Text(size_t unit) const;
    // The item's state now, without copying its text.
    int32_t State(size_t unit) const;
    // Every item whose translation differs from what was last seen, with both; then they are seen.
    std::vector<TUnitChange> TakeChanges();
    // Gives the item that translation and state; the change counts as seen.
    void Apply(size_t unit, const TUnitText& text);

    // The counted items, all of them or those of one form module.
    TTranslationProgress Progress() const;
    TTranslationProgress ModuleProgress(const std::string& module) const;
    // ModuleProgress of every form module that has counted items, in one pass.
    std::unordered_map<std::string, TTranslationProgress> ModuleProgresses() const;

    // The next counted item (direction +1) or the previous one (-1) after the given one (none:
    // from the start or the end) that the test accepts, going round once; none when no other does.
    std::optional<size_t> Next(std::optional<size_t> from, int direction,
                               const std::function<bool(size_t unit)>& accept) const;
    std::optional<size_t> NextUnfinished(std::optional<size_t> from, int direction) const;

private:
    // Whether the item still holds what was last seen of it.
    bool Unchanged(size_t unit) const;

    std::vector<TTranslationUnit> units_;
    std::vector<TUnitText> known_;
};

}  // namespace localizer
