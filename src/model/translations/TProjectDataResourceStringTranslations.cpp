// Loading and saving the translations of the resource strings.
#include <unordered_map>

#include "env/AnsiCase.h"
#include "env/Application.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "memory/TdatTranslationHistory.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/TProjectData.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileFormat.h"
#include "model/translations/TranslationFileMessages.h"

namespace localizer {
namespace {

// One settings section lists excluded resource strings for every language.
constexpr const char* kExcludedResStrings = "Excluded.ResStrings";

// Unclear counts as translated for writing pair files and for the memory.
bool InTranslatedState(const TResourceStrListItem& item) {
    return item.State() == tsTranslated || item.State() == tsUnclear;
}

// FindItem by name for many lookups: the first string of each name, ignoring case.
class TNameIndex {
public:
    // Keys are upper-cased with ASCII rules, so "Foo" and "FOO" match. emplace keeps the first
    // item of a repeated name. The stored pointers refer into strings, so the index is only used
    // while that list is unchanged.
    explicit TNameIndex(TResourceStringsHelper& strings) {
        for (size_t i = 0; i < strings.Count(); ++i)
            byName_.emplace(UpperCaseAscii(strings.Item(i).Name()), &strings.Item(i));
    }
    TResourceStrListItem* Find(const std::string& name) const {
        auto found = byName_.find(UpperCaseAscii(name));
        return found == byName_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, TResourceStrListItem*> byName_;
};

// Sets the translation; a text that changes the effective value is no longer the memory's.
void TakeTranslation(TResourceStrListItem& item, const std::string& text) {
    // For example, a memory value "abc" followed by file text "abc" keeps the dictionary flag. Any
    // other text clears it.
    const std::string before = item.EffectiveValue();
    item.SetTranslation(text);
    if (item.EffectiveValue() != before) item.SetDictionary(false);
}

void FillFromMemory(TResourceStringsHelper& strings, TdatTranslationHistory& memory, LangID id) {
    for (size_t i = 0; i < strings.Count(); ++i) {
        TResourceStrListItem& item = strings.Item(i);
        // Items already translated and names the memory lacks are skipped. Filled items are marked
        // as coming from the memory, translated and unmodified.
        if (item.State() == tsTranslated || !memory.HasResStrTranslation(item.Name(), id)) continue;
        item.SetTranslation(memory.GetResStrTranslation(item.Name(), id));
        item.SetDictionary(true);
        item.SetState(tsTranslated);
        item.SetModified(false);
    }
}

// Same as for forms, except items are found by name through the index, and text goes through
// TakeTranslation so the dictionary flag stays correct.
void ApplyLegacyFile(const TNameIndex& index, const std::string& bytes) {
    TPairFileReader reader(bytes);
    std::string name, text;
    while (reader.Next(name, text)) {
        TResourceStrListItem* item = index.Find(name);
        if (!item) continue;
        TakeTranslation(*item, text);
        item->SetState(tsTranslated);
        item->SetModified(false);
    }
}

// A translation still taken from the memory is never downgraded to unclear by a checksum mismatch.
// Other translated items are, as for forms.
void ApplyRecord(TResourceStrListItem& item, const TTranslationRecord& record) {
    if (record.State != tsProtected) TakeTranslation(item, record.Text);
    item.SetStoredChecksum(record.Checksum);
    item.SetState(record.State);
    if (!item.Dictionary() && item.State() == tsTranslated && item.OriginalChecksum() != record.Checksum)
        item.SetState(tsUnclear);
    item.SetModified(false);
}

// No header is checked and nothing is reset. Records therefore layer over the memory and pair-file
// results.
void ApplyRecordFile(const TNameIndex& index, const std::string& bytes) {
    TRecordFileReader reader(bytes);
    TTranslationRecord record;
    while (reader.Next(record))
        if (TResourceStrListItem* item = index.Find(record.Identifier)) ApplyRecord(*item, record);
}

}  // namespace

// Loading runs in order: reset, memory, pair file, .t5s records, exclusions. Each later step can
// override the earlier ones.
void TProjectData::LoadResourceStringTranslations(TResourceStringsHelper& strings, const std::string& legacyFile,
                                                  LangID id) {
    HintScope hint(Format(SReadingTranslationFile, {ExtractFileName(legacyFile)}));
    for (size_t i = 0; i < strings.Count(); ++i) {
        strings.Item(i).Reset();
        strings.Item(i).SetModified(false);
    }
    if (TranslationMemory) FillFromMemory(strings, *TranslationMemory, id);
    const TNameIndex index(strings);
    if (auto bytes = ReadTranslationFile(legacyFile)) ApplyLegacyFile(index, *bytes);
    const std::string recordFile = ChangeFileExt(legacyFile, ".t5s");
    if (auto bytes = ReadTranslationFile(recordFile)) {
        // The hint moves to the record file only when that file exists.
        TheApplication().SetHint(Format(SReadingTranslationFile, {ExtractFileName(recordFile)}));
        ApplyRecordFile(index, *bytes);
    }
    // Without a settings file, exclusions are not applied.
    if (!settingsFile_) return;
    for (const std::string& name : settingsFile_->ReadSection(kExcludedResStrings)) {
        if (!settingsFile_->ReadBool(kExcludedResStrings, name, true)) continue;
        if (TResourceStrListItem* item = index.Find(name)) {
            item->SetState(tsProtected);
            item->SetModified(false);
        }
    }
}

void TProjectData::SaveResourceStringTranslations(TResourceStringsHelper& strings, const std::string& legacyFile,
                                                  LangID id) {
    TMemoryBatch batch(TranslationMemory);
    const bool quickSave = QuickSave();
    // A quick save touches only modified items. A full save touches all of them.
    const auto selected = [quickSave](const TResourceStrListItem& item) { return item.Modified() || !quickSave; };
    // Items still taken from the memory are written back under their name, so the per-name memory
    // follows the current value.
    if (TranslationMemory)
        for (size_t i = 0; i < strings.Count(); ++i) {
            const TResourceStrListItem& item = strings.Item(i);
            if (item.Dictionary() && selected(item))
                TranslationMemory->StoreResStrTranslation(item.Name(), id, item.EffectiveValue());
        }
    const auto rememberAll = [&] {
        for (size_t i = 0; i < strings.Count(); ++i) {
            const TResourceStrListItem& item = strings.Item(i);
            // Only items with a positive identifier and a translated or unclear state are
            // remembered. This is the same filter the pair file uses.
            if (item.Identifier() > 0 && InTranslatedState(item) && selected(item))
                RememberTranslation(TranslationMemory, item.OriginalText(), item.EffectiveText(), id);
        }
    };

    if (WriteTRSFiles) {
        TPairFileWriter legacy(kResStringPairHeader);
        for (size_t i = 0; i < strings.Count(); ++i) {
            const TResourceStrListItem& item = strings.Item(i);
            if (item.Identifier() > 0 && InTranslatedState(item)) legacy.Add(item.Name(), item.EffectiveValue());
        }
        WriteTranslationFile(legacyFile, legacy.Finish());
        rememberAll();
    } else {
        DeleteTranslationFile(legacyFile);
    }

    TRecordFileWriter records(kResStringRecordHeader);
    for (size_t i = 0; i < strings.Count(); ++i) {
        const TResourceStrListItem& item = strings.Item(i);
        // Skips items whose identifier isn't positive and untranslated items. Under global
        // exclusion it also skips protected items, whose state is kept in the settings file.
        if (item.Identifier() <= 0 || item.State() == tsUntranslated || (item.State() == tsProtected && GlobalExclusion))
            continue;
        records.Add({item.Name(), item.EffectiveValue(), item.OriginalChecksum(), item.State()});
    }
    WriteTranslationFile(ChangeFileExt(legacyFile, ".t5s"), records.Finish());
    rememberAll();

    // Rewrites the exclusion section, erasing it when global exclusion is off. The next line
    // flushes it.
    SaveResourceStringExclusions(strings, GlobalExclusion);
    if (settingsFile_) settingsFile_->UpdateFile();
    batch.Commit();
    // Flags are cleared only after everything above succeeded.
    for (size_t i = 0; i < strings.Count(); ++i) strings.Item(i).SetModified(false);
}

// Erases the shared section and lists only protected names, and only when keep is true. The caller
// flushes.
void TProjectData::SaveResourceStringExclusions(const TResourceStringsHelper& strings, bool keep) {
    if (!settingsFile_) return;
    settingsFile_->EraseSection(kExcludedResStrings);
    if (keep)
        for (size_t i = 0; i < strings.Count(); ++i)
            if (strings.Item(i).State() == tsProtected) settingsFile_->WriteBool(kExcludedResStrings, strings.Item(i).Name(), true);
}

}  // namespace localizer
