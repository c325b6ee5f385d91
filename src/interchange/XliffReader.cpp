#include "interchange/XliffReader.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "env/Utf8Text.h"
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
#include "env/TSymbolFileStream.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// What a unit asks of an item: a state, and for translated and unclear ones the translation.
struct TUnitChange {
    int32_t State = tsUntranslated;
    std::string Translation;
};

// An item of the project as the merge sees it, in either kind (form item or resource string);
// texts as a user reads them, in their code pages.
struct TMergeItem {
    std::string Original;
    std::string Translation;
    int32_t State = tsUntranslated;
    std::function<void(const TUnitChange&)> Apply;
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
            }};
}

TMergeItem ResourceStringItem(TResourceStrListItem& item) {
    return {item.OriginalText(), item.TranslationText(), item.State(), [&item](const TUnitChange& change) {
                ApplyChange(item, change, [&item](const std::string& text) { item.SetTranslationText(text); });
            }};
}

// A target that repeats its source is the original, in the system's code page; the others are
// in the language's.
unsigned TargetCodePage(const TXliffUnit& unit, unsigned languageCodePage) {
    return unit.Target == unit.Source ? SystemAnsiCodePage() : languageCodePage;
}

// Every target in its code page, or the error naming each unit whose target cannot be held.
void CheckTargets(const std::vector<TXliffFile>& files, unsigned codePage) {
    std::string refused;
    for (const TXliffFile& file : files)
        for (const TXliffUnit& unit : file.Units)
            if (unit.Target && !WideToAnsiExact(TargetCodePage(unit, codePage), Utf8ToWide(*unit.Target)))
                refused += "\r\n" + AnsiMessageText(file.Original) + ": " + AnsiMessageText(unit.Id);
    if (!refused.empty())
        throw EInterchangeError(Format(SXliffOutsideCodePage, {static_cast<int>(codePage)}) + refused);
}

void CheckTargetLanguages(const std::vector<TXliffFile>& files, LangID id) {
    for (const TXliffFile& file : files)
        if (!file.TargetLanguage.empty() && LangIdFromTag(file.TargetLanguage) != id)
            throw EInterchangeError(Format(SXliffOtherLanguage, {AnsiMessageText(file.Original), AnsiMessageText(file.TargetLanguage), LanguageTag(id)}));
}

class XliffMerge {
public:
    XliffMerge(TProjectData& project, LangID id, TExchangeQuestions& questions)
        : project_(project),
          decisions_(questions),
          systemCodePage_(SystemAnsiCodePage()),
          languageCodePage_(LanguageAnsiCodePage(id)) {}

    // The changes are made only when no question was cancelled.
    void Run(const std::vector<TXliffFile>& files) {
        for (const TXliffFile& file : files) {
            if (decisions_.Cancelled()) break;
            File(file);
        }
        if (decisions_.Cancelled()) return;
        for (const auto& apply : changes_) apply();
    }

private:
    std::string SystemAnsi(std::string_view utf8) const { return Utf8ToAnsiBestFit(systemCodePage_, utf8); }

    void File(const TXliffFile& file) {
        const std::string original = SystemAnsi(file.Original);
        if (SameText(original, ResourceStringsOriginal(project_))) {
            for (const TXliffUnit& unit : file.Units) {
                if (decisions_.Cancelled()) return;
                TResourceStrListItem* item = project_.ResourceStrings.FindItem(0, SystemAnsi(unit.Id));
                if (!item) {
                    decisions_.Warn(Format(SItemNotFound, {SystemAnsi(unit.Id)}));
                    continue;
                }
                Unit(unit, ResourceStringItem(*item));
            }
            return;
        }
        TModuleHelper* module = FindOriginalModule(project_, original);
        if (!module || !module->Root) return decisions_.Warn(Format(SModuleNotFound, {original}));
        for (const TXliffUnit& unit : file.Units) {
            if (decisions_.Cancelled()) return;
            TCHValue* value = FindItemValue(*module->Root, SystemAnsi(unit.Id));
            if (!value) {
                decisions_.Warn(Format(SItemNotFound, {SystemAnsi(unit.Id)}));
                continue;
            }
            Unit(unit, FormItem(*value));
        }
    }

    void Unit(const TXliffUnit& unit, TMergeItem item) {
        const std::optional<TUnitChange> change = Requested(unit);
        if (!change || Unchanged(item, *change)) return;
        if (change->State != tsProtected && change->State != tsUntranslated &&
            !decisions_.Accepted(item.Original, SystemAnsi(unit.Source), item.State == tsProtected))
            return;
        changes_.push_back([apply = std::move(item.Apply), change = *change] { apply(change); });
    }

    std::optional<TUnitChange> Requested(const TXliffUnit& unit) const {
        if (unit.Protected) return TUnitChange{tsProtected, {}};
        if (!unit.Target) return std::nullopt;
        TUnitChange change{StateFromXliff(unit.TargetState), {}};
        if (change.State == tsUntranslated) return change;
        // The targets were checked against their code pages before.
        change.Translation = WideToAnsiExact(TargetCodePage(unit, languageCodePage_), Utf8ToWide(*unit.Target)).value_or("");
        return change;
    }

    static bool Unchanged(const TMergeItem& item, const TUnitChange& change) {
        if (item.State != change.State) return false;
        return change.State == tsUntranslated || change.State == tsProtected || item.Translation == change.Translation;
    }

    TProjectData& project_;
    TExchangeDecisions decisions_;
    unsigned systemCodePage_;
    unsigned languageCodePage_;
    std::vector<std::function<void()>> changes_;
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

void MergeXliffText(TProjectData& project, std::string_view bytes, const std::string& name, LangID id,
                    TExchangeQuestions& questions) {
    const std::vector<TXliffFile> files = ReadXliffDocument(bytes, name);
    CheckTargetLanguages(files, id);
    CheckTargets(files, LanguageAnsiCodePage(id));
    XliffMerge(project, id, questions).Run(files);
}

void ReadXliffFile(TProjectData& project, const std::string& fileName, LangID id, TExchangeQuestions& questions) {
    MergeXliffText(project, ReadWholeFile(fileName), fileName, id, questions);
    SaveFormTranslations(project, id);
}

}  // namespace localizer
