// Loading and saving the translations of the resource strings.
#include "env/AnsiCase.h"
#include "env/Application.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "env/FileNames.h"
#include "memory/TdatTranslationHistory.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileFormat.h"
#include "model/translations/TranslationFileMessages.h"
#include "model/translations/TranslationFileNames.h"
#include "model/translations/TranslationFileSave.h"

namespace localizer {
namespace {

// Sets the translation; a text that changes the effective value is no longer the memory's.
void TakeTranslation(TResourceStrListItem& item, const std::string& text) {
    // Checks the effective value before and after. Text equal to what the memory gave keeps the
    // memory mark, so a file repeating it changes nothing.
    const std::string before = item.EffectiveValue();
    item.SetTranslation(text);
    if (item.EffectiveValue() != before) item.SetDictionary(false);
}

// Items already translated are skipped. The rest are looked up in one call, and each result is
// matched back to its item by position. A found text marks the item translated, from the memory
// and unchanged.
void FillFromMemory(TResourceStringsHelper& strings, TdatTranslationHistory& memory, LangID id) {
    std::vector<TResourceStrListItem*> open;
    std::vector<std::string> names;
    for (size_t i = 0; i < strings.Count(); ++i) {
        TResourceStrListItem& item = strings.Item(i);
        if (item.State() == tsTranslated) continue;
        open.push_back(&item);
        names.push_back(item.Name());
    }
    const std::vector<std::optional<std::string>> translations = memory.ResStrTranslations(names, id);
    for (size_t i = 0; i < open.size(); ++i) {
        if (!translations[i]) continue;
        TResourceStrListItem& item = *open[i];
        item.SetTranslation(*translations[i]);
        item.SetDictionary(true);
        item.SetState(tsTranslated);
        item.SetModified(false);
    }
}

// The strings by name. The files list them in the strings' order, leaving out some, so the next few
// strings are tried before the index.
class TStringFinder {
public:
    explicit TStringFinder(TResourceStringsHelper& strings) : strings_(strings) {}

    // Tries the window of eight strings after the last one found, then falls back to the index of
    // first names. If the last match was at 10 and the name sits at 12, the next search starts at
    // 13.
    TResourceStrListItem* Find(const std::string& name) {
        for (size_t i = next_; i < strings_.Count() && i < next_ + kLookAhead; ++i)
            if (SameText(strings_.Item(i).Name(), name)) return Found(i);
        const std::optional<size_t> index = strings_.IndexOf(name);
        return index ? Found(*index) : nullptr;
    }

private:
    static constexpr size_t kLookAhead = 8;

    TResourceStrListItem* Found(size_t index) {
        next_ = index + 1;
        return &strings_.Item(index);
    }

    TResourceStringsHelper& strings_;
    size_t next_ = 0;
};

// Every string found in a pair file counts as translated and unchanged.
void ApplyLegacyFile(TResourceStringsHelper& strings, const std::string& bytes) {
    TPairFileReader reader(bytes);
    TStringFinder finder(strings);
    std::string name, text;
    while (reader.Next(name, text)) {
        TResourceStrListItem* item = finder.Find(name);
        if (!item) continue;
        TakeTranslation(*item, text);
        item->SetState(tsTranslated);
        item->SetModified(false);
    }
}

void ApplyRecord(TResourceStrListItem& item, const TTranslationRecord& record) {
    // A protected record keeps the text that the memory or the pair file gave.
    if (record.State != tsProtected) TakeTranslation(item, record.Text);
    item.SetStoredChecksum(record.Checksum);
    item.SetState(record.State);
    // Memory texts are never marked unclear on a checksum mismatch; other translated strings whose
    // original changed are.
    if (!item.Dictionary() && item.State() == tsTranslated && item.OriginalChecksum() != record.Checksum)
        item.SetState(tsUnclear);
    item.SetModified(false);
}

void ApplyRecordFile(TResourceStringsHelper& strings, const std::string& bytes) {
    TRecordFileReader reader(bytes);
    TStringFinder finder(strings);
    TTranslationRecord record;
    while (reader.Next(record))
        if (TResourceStrListItem* item = finder.Find(record.Identifier)) ApplyRecord(*item, record);
}

}  // namespace

// Later steps override earlier ones: reset, memory, pair file, record file, then exclusions.
void TLanguageSession::LoadResourceStringTranslations() {
    TResourceStringsHelper& strings = project_.ResourceStrings;
    const TTranslationFileNames files = TranslationFileNames(project_, language_, TTranslatedFile::tfResourceStrings);
    HintScope hint(Format(SReadingTranslationFile, {ExtractFileName(files.Pairs)}));
    for (size_t i = 0; i < strings.Count(); ++i) {
        strings.Item(i).Reset();
        strings.Item(i).SetModified(false);
    }
    // Filling runs only when the project has a translation memory.
    if (project_.TranslationMemory) FillFromMemory(strings, *project_.TranslationMemory, language_);
    if (auto bytes = ReadTranslationFile(files.Pairs)) ApplyLegacyFile(strings, *bytes);
    if (auto bytes = ReadTranslationFile(files.Records)) {
        TheApplication().SetHint(Format(SReadingTranslationFile, {ExtractFileName(files.Records)}));
        ApplyRecordFile(strings, *bytes);
    }
    // Exclusions come last, so they override any state the files gave.
    for (const std::string& name : project_.ExcludedResourceStrings()) {
        if (TResourceStrListItem* item = strings.FindItem(0, name)) {
            item->SetState(tsProtected);
            item->SetModified(false);
        }
    }
}

void TLanguageSession::SaveResourceStringTranslations() {
    TResourceStringsHelper& strings = project_.ResourceStrings;
    TdatTranslationHistory* memory = project_.TranslationMemory;
    // With QuickSave off, every string counts as changed.
    const auto selected = [this](const TResourceStrListItem& item) { return item.Modified() || !QuickSave; };
    if (memory)
        for (size_t i = 0; i < strings.Count(); ++i) {
            const TResourceStrListItem& item = strings.Item(i);
            // Only strings whose text is the memory's are stored back into it here.
            if (item.Dictionary() && selected(item)) memory->StoreResStrTranslation(item.Name(), language_, item.EffectiveValue());
        }
    std::vector<TSavedItem> items;
    items.reserve(strings.Count());
    for (size_t i = 0; i < strings.Count(); ++i) {
        const TResourceStrListItem& item = strings.Item(i);
        // Strings with an identifier of 0 or less are left out of the files.
        if (item.Identifier() <= 0) continue;
        items.push_back({item.Name(), item.EffectiveValue(), item.OriginalChecksum(), item.State(), item.OriginalText(),
                         item.EffectiveText(), selected(item)});
    }
    SaveTranslationFiles(TranslationFileNames(project_, language_, TTranslatedFile::tfResourceStrings),
                         {kResStringPairHeader, kResStringRecordHeader, project_.WriteTRSFiles, project_.GlobalExclusion, false},
                         items, memory, language_);
    // The exclusions and the settings file are written after the translation files.
    project_.SaveResourceStringExclusions(strings, project_.GlobalExclusion);
    if (project_.SettingsFile()) project_.SettingsFile()->UpdateFile();
}

}  // namespace localizer
