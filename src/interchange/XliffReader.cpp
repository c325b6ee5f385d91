#include "interchange/XliffReader.h"

#include <functional>
#include <optional>
#include <vector>

#include "env/AnsiCase.h"
#include "env/AnsiUtf8.h"
#include "env/Escapes.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/TSymbolFileStream.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/LanguageTag.h"
#include "interchange/XliffDocumentReader.h"
#include "interchange/XliffStates.h"
#include "interchange/XliffWriter.h"
#include "model/exchange/ExchangeDecisions.h"
#include "model/exchange/ExchangeFileEncoding.h"
#include "model/exchange/ExchangeFileMessages.h"
#include "model/exchange/ExchangeFileReader.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// What a unit asks of an item: a state, and for translated and unclear ones the translation.
struct TUnitChange {
    int32_t State = tsUntranslated;
    std::string Translation;
};

// An item of the project as the merge sees it, in any kind (form item, resource string, version
// string); texts as a user reads them, in their code pages.
struct TMergeItem {
    std::string Original;
    std::string Translation;
    int32_t State = tsUntranslated;
    std::function<void(const TUnitChange&)> Apply;
    // Whether the item takes a translation; none: it takes any.
    std::function<bool(const std::string&)> Takes;
};

template <typename Item, typename SetText>
void ApplyChange(Item& item, const TUnitChange& change, SetText setText) {
    if (change.State == tsUntranslated || change.State == tsProtected) return item.SetState(change.State);
    item.SetState(tsTranslated);
    setText(change.Translation);
    item.SetState(change.State);
}

TMergeItem FormItem(TCHValue& value) {
    return {value.Original(), value.Translation(), value.State, [&value](const TUnitChange& change) {
                ApplyChange(value, change, [&value](const std::string& text) { value.SetTranslation(text); });
            },
            {}};
}

TMergeItem ResourceStringItem(TResourceStrListItem& item) {
    return {item.OriginalText(), item.TranslationText(), item.State(), [&item](const TUnitChange& change) {
                ApplyChange(item, change, [&item](const std::string& text) { item.SetTranslationText(text); });
            },
            {}};
}

// Version strings have no states: a translation that differs from the original is translated.
TMergeItem VersionItem(TVersionInfoLabel& label) {
    return {DecodeStorageForm(label.Value), DecodeStorageForm(label.Translation),
            label.IsTranslated() ? tsTranslated : tsUntranslated, [&label](const TUnitChange& change) {
                if (change.State == tsTranslated || change.State == tsUnclear) label.Translation = ToStorageForm(change.Translation);
                else label.Reset();
            },
            {}};
}

// A target that repeats its source is the original, in the system's code page; the others are
// in the language's.
unsigned TargetCodePage(const TXliffUnit& unit, unsigned languageCodePage) {
    return unit.Target == unit.Source ? SystemAnsiCodePage() : languageCodePage;
}

// Each unit's target as the model holds it (none without a target), file by file.
using TConvertedTargets = std::vector<std::vector<std::optional<std::string>>>;

// Every target in its code page, or the error naming each unit whose target cannot be held.
TConvertedTargets ConvertTargets(const std::vector<TXliffFile>& files, unsigned codePage) {
    TConvertedTargets converted;
    std::string refused;
    for (const TXliffFile& file : files) {
        std::vector<std::optional<std::string>>& targets = converted.emplace_back();
        targets.reserve(file.Units.size());
        for (const TXliffUnit& unit : file.Units) {
            std::optional<std::string> target;
            if (unit.Target) {
                target = Utf8ToAnsiExact(TargetCodePage(unit, codePage), *unit.Target);
                if (!target) refused += "\r\n" + AnsiMessageText(file.Original) + ": " + AnsiMessageText(unit.Id);
            }
            targets.push_back(std::move(target));
        }
    }
    if (!refused.empty())
        throw EInterchangeError(Format(SXliffOutsideCodePage, {static_cast<int>(codePage)}) + refused);
    return converted;
}

void CheckTargetLanguages(const std::vector<TXliffFile>& files, LangID id) {
    for (const TXliffFile& file : files)
        if (!file.TargetLanguage.empty() && !TagNamesLanguage(file.TargetLanguage, id))
            throw EInterchangeError(Format(SXliffOtherLanguage, {AnsiMessageText(file.Original), AnsiMessageText(file.TargetLanguage), LanguageTag(id)}));
}

std::string WithoutCarriageReturns(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// XML tools write line ends as line feeds: a source that lost the carriage returns of the
// original's line ends is still the original, and its target gets them back.
bool LostLineEnds(const std::string& original, const std::string& source) {
    return original.find("\r\n") != std::string::npos && source.find('\r') == std::string::npos &&
           WithoutCarriageReturns(original) == source;
}

std::string WithLineEnds(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

class XliffMerge {
public:
    XliffMerge(TProjectData& project, TExchangeQuestions& questions)
        : project_(project),
          decisions_(questions),
          systemCodePage_(SystemAnsiCodePage()) {}

    // The changes are made only when no question was cancelled.
    TXliffReadResult Run(const std::vector<TXliffFile>& files, const TConvertedTargets& targets) {
        for (size_t i = 0; i < files.size(); ++i) {
            if (decisions_.Cancelled()) break;
            File(files[i], targets[i]);
        }
        if (!decisions_.Cancelled())
            for (const auto& apply : changes_) apply();
        return result_;
    }

private:
    std::string SystemAnsi(std::string_view utf8) const { return Utf8ToAnsiBestFit(systemCodePage_, utf8); }

    void File(const TXliffFile& file, const std::vector<std::optional<std::string>>& targets) {
        const std::string original = SystemAnsi(file.Original);
        std::function<std::optional<TMergeItem>(const std::string& name)> find;
        if (SameText(original, ResourceStringsOriginal(project_))) {
            find = [this](const std::string& name) { return ResourceString(name); };
        } else if (SameText(original, VersionStringsOriginal(project_))) {
            find = [this](const std::string& name) { return Version(name); };
        } else if (TModuleHelper* module = FindOriginalModule(project_, original); module && module->Root) {
            find = [this, module, original](const std::string& name) { return FormValue(*module, original, name); };
        }
        for (size_t i = 0; i < file.Units.size(); ++i) {
            if (decisions_.Cancelled()) return;
            const TXliffUnit& unit = file.Units[i];
            std::optional<TMergeItem> item = find ? Named(unit, find) : AnywhereInProject(unit);
            if (item) Unit(unit, targets[i], std::move(*item));
        }
    }

    // The item of the unit's first name that names one.
    std::optional<TMergeItem> Named(const TXliffUnit& unit, const std::function<std::optional<TMergeItem>(const std::string&)>& find) {
        for (const std::string& name : unit.Names)
            if (std::optional<TMergeItem> item = find(SystemAnsi(name))) return item;
        Skip(unit, SXliffSkippedNotFound, Format(SItemNotFound, {SystemAnsi(unit.Id)}));
        return std::nullopt;
    }

    // The one item in the whole project that one of the unit's names names.
    std::optional<TMergeItem> AnywhereInProject(const TXliffUnit& unit) {
        for (const std::string& utf8Name : unit.Names) {
            const std::string name = SystemAnsi(utf8Name);
            std::vector<TMergeItem> found;
            if (std::optional<TMergeItem> item = ResourceString(name)) found.push_back(std::move(*item));
            if (std::optional<TMergeItem> item = Version(name)) found.push_back(std::move(*item));
            for (const TModuleListEntry& entry : project_.Modules())
                if (entry.Module && entry.Module->Root)
                    if (std::optional<TMergeItem> item = FormValue(*entry.Module, ModuleOriginal(project_, entry.Path), name))
                        found.push_back(std::move(*item));
            if (found.size() == 1) return std::move(found.front());
            if (found.size() > 1) {
                Skip(unit, SXliffSkippedAmbiguous, Format(SXliffAmbiguousId, {name}));
                return std::nullopt;
            }
        }
        Skip(unit, SXliffSkippedNotFound, Format(SItemNotFound, {SystemAnsi(unit.Id)}));
        return std::nullopt;
    }

    std::optional<TMergeItem> ResourceString(const std::string& name) {
        TResourceStrListItem* item = project_.ResourceStrings.FindItem(0, name);
        return item ? std::optional(ResourceStringItem(*item)) : std::nullopt;
    }

    std::optional<TMergeItem> Version(const std::string& name) {
        TVersionInfoLabel* label = project_.VersionInfo.FindLabel(name);
        return label ? std::optional(VersionItem(*label)) : std::nullopt;
    }

    // A form item takes only a valid value of its property (a number for a numeric one).
    std::optional<TMergeItem> FormValue(TModuleHelper& module, const std::string& original, const std::string& name) {
        TCHValue* value = FindItemValue(*module.Root, name);
        if (!value) return std::nullopt;
        TMergeItem item = FormItem(*value);
        item.Takes = [this, value, name, original](const std::string& translation) {
            return decisions_.ValueAccepted(*value, translation, name, original);
        };
        return item;
    }

    void Unit(const TXliffUnit& unit, const std::optional<std::string>& converted, TMergeItem item) {
        const std::string source = SystemAnsi(unit.Source);
        const bool lostLineEnds = LostLineEnds(item.Original, source);
        const std::optional<std::string> target = Target(unit, converted, lostLineEnds);
        const bool changedText = target && *target != item.Translation;
        if (changedText && unit.TargetAddsCodes) return Skip(unit, SXliffSkippedCodes, Format(SXliffTargetCodes, {SystemAnsi(unit.Id)}));
        const std::optional<TUnitChange> change = Requested(unit, item, target);
        if (!change) {
            ++result_.Unchanged;
            return;
        }
        const bool givesText = change->State == tsTranslated || change->State == tsUnclear;
        if (givesText && item.Takes && !item.Takes(change->Translation)) {
            if (!decisions_.Cancelled()) Skip(unit, SXliffSkippedInvalidValue, {}, true);
            return;
        }
        if (!decisions_.Accepted(item.Original, lostLineEnds ? item.Original : source, item.State == tsProtected)) {
            if (!decisions_.Cancelled()) Skip(unit, SXliffSkippedAnswered, {}, changedText);
            return;
        }
        ++result_.Applied;
        changes_.push_back([apply = std::move(item.Apply), change = *change] { apply(change); });
    }

    // The target as the model holds it; none when the unit gives no translation: no target, an
    // empty one for a non-empty source, or the source itself in an untranslated state.
    static std::optional<std::string> Target(const TXliffUnit& unit, const std::optional<std::string>& converted,
                                             bool lostLineEnds) {
        if (!GivesTranslation(unit) || !converted) return std::nullopt;
        return lostLineEnds ? WithLineEnds(*converted) : *converted;
    }

    // The change the unit asks for; none when it leaves the item as it is. A protected item
    // stays so unless its translation changes; translate="no" protects nothing.
    static std::optional<TUnitChange> Requested(const TXliffUnit& unit, const TMergeItem& item,
                                                const std::optional<std::string>& target) {
        if (!target) return std::nullopt;
        if (*target != item.Translation) return TUnitChange{ChangedTargetState(unit.TargetState, unit.Approved), *target};
        if (item.State == tsProtected) return std::nullopt;
        const int32_t state = RepeatedTargetState(unit.TargetState, unit.Approved, item.State);
        if (state == item.State) return std::nullopt;
        return TUnitChange{state, *target};
    }

    // A unit that is not taken: counted by reason, and warned about when there is a message.
    // Without an item to compare with, a unit that gives a translation counts as a change.
    void Skip(const TXliffUnit& unit, const char* reason, const std::string& warning, std::optional<bool> changed = {}) {
        ++result_.Skipped[reason];
        if (changed.value_or(GivesTranslation(unit))) ++result_.ChangesSkipped;
        if (!warning.empty()) decisions_.Warn(warning);
    }

    static bool GivesTranslation(const TXliffUnit& unit) {
        if (!unit.Target || (unit.Target->empty() && !unit.Source.empty())) return false;
        return *unit.Target != unit.Source || !IsUntranslatedXliffState(unit.TargetState) || unit.Approved == true;
    }

    TProjectData& project_;
    TExchangeDecisions decisions_;
    unsigned systemCodePage_;
    std::vector<std::function<void()>> changes_;
    TXliffReadResult result_;
};

std::string ReadWholeFile(const std::string& fileName) {
    TSymbolFileStream stream(fileName, fmOpenRead);
    const int64_t size = stream.Size();
    if (size > kMaxXliffFileSize)
        throw EInterchangeError(
            Format(SFileTooLarge, {fileName, static_cast<long long>(size >> 20), static_cast<long long>(kMaxXliffFileSize >> 20)}));
    return stream.ReadAll();
}

}  // namespace

std::vector<std::string> TXliffReadResult::SummaryLines() const {
    std::vector<std::string> lines = {Format(SXliffUnitsApplied, {static_cast<long long>(Applied)}),
                                      Format(SXliffUnitsUnchanged, {static_cast<long long>(Unchanged)})};
    for (const auto& [reason, count] : Skipped) lines.push_back(Format(reason, {static_cast<long long>(count)}));
    return lines;
}

TXliffReadResult MergeXliffText(TProjectData& project, std::string_view bytes, const std::string& name, LangID id,
                                TExchangeQuestions& questions) {
    const std::vector<TXliffFile> files = ReadXliffDocument(bytes, name);
    CheckTargetLanguages(files, id);
    const TConvertedTargets targets = ConvertTargets(files, LanguageAnsiCodePage(id));
    return XliffMerge(project, questions).Run(files, targets);
}

TXliffReadResult ReadXliffFile(TLanguageSession& session, const std::string& fileName, TExchangeQuestions& questions) {
    const std::string bytes = ReadWholeFile(fileName);
    session.LoadAllModules();
    const TXliffReadResult result = MergeXliffText(session.Project(), bytes, fileName, session.Language(), questions);
    session.Save();
    return result;
}

}  // namespace localizer
