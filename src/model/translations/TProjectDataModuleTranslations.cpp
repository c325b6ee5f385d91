// Loading and saving the translations of a form module.
#include <vector>

#include "env/Application.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "memory/TdatTranslationHistory.h"
#include "model/forms/ForEachValue.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileFormat.h"
#include "model/translations/TranslationFileMessages.h"

namespace localizer {
namespace {

constexpr const char* kExcludedModulesPrefix = "Excluded.Modules.";

// Both applying and saving exclusions use this name, so they agree on one section per form file
// name.
std::string ExclusionSection(const std::string& formFileName) { return kExcludedModulesPrefix + ExtractFileName(formFileName); }

// The value at a path; items the form no longer has, also those of a removed collection item or a
// malformed path, are not found.
TCHValue* FindItem(TComponentHelper& root, const std::string& path) {
    // Only Exception is turned into not-found. Other exception types propagate to the caller.
    try {
        return root.FindValue(path);
    } catch (const Exception&) {
        return nullptr;
    }
}

// Unclear entries are written and remembered like translated ones. Protected and untranslated
// entries are not.
bool InTranslatedState(const TCHValue& value) { return value.State == tsTranslated || value.State == tsUnclear; }

// Pair entries carry no checksum, so an item from this file is marked translated and can't become
// unclear here. Paths the form lacks are skipped.
void ApplyLegacyFile(TComponentHelper& root, const std::string& bytes) {
    TPairFileReader reader(bytes);
    std::string path, text;
    while (reader.Next(path, text)) {
        TCHValue* value = FindItem(root, path);
        if (!value) continue;
        value->SetTranslation(text);
        value->SetState(tsTranslated);
        value->Modified = 0;
    }
}

// A protected record keeps the item's current text but takes the record's state. A translated
// record whose stored checksum differs from the current original's, because the original text
// changed since saving, drops to unclear.
void ApplyRecord(TCHValue& value, const TTranslationRecord& record) {
    if (record.State != tsProtected) value.SetTranslation(record.Text);
    value.SetState(record.State);
    value.StoredChecksum = record.Checksum;
    if (value.State == tsTranslated && value.OriginalChecksum() != record.Checksum) value.SetState(tsUnclear);
    value.Modified = 0;
}

// A record file with the wrong header is ignored, leaving the pair-file results in place. A
// matching file first resets everything, so its records replace the pair file's.
void ApplyRecordFile(TComponentHelper& root, const std::string& bytes) {
    TRecordFileReader reader(bytes);
    if (reader.Header() != kFormRecordHeader) return;
    root.ResetAll();
    TTranslationRecord record;
    while (reader.Next(record))
        if (TCHValue* value = FindItem(root, record.Identifier)) ApplyRecord(*value, record);
}

// Runs last while loading, so exclusions override any state the files set.
void ApplyModuleExclusions(const TIniFile& settings, TComponentHelper& root) {
    const std::string section = ExclusionSection(root.Module->FileName);
    for (const std::string& path : settings.ReadSection(section))
        if (settings.ReadBool(section, path, true))
            if (TCHValue* value = FindItem(root, path)) value->SetState(tsProtected);
}

}  // namespace

// Loading runs in order: reset, pair file, .t5f record file, exclusions. Each later step can
// overwrite the earlier ones.
void TProjectData::LoadModuleTranslations(TComponentHelper& root, const std::string& legacyFile) {
    HintScope hint(Format(SReadingTranslationFile, {ExtractFileName(legacyFile)}));
    root.ResetAll();
    if (auto bytes = ReadTranslationFile(legacyFile)) ApplyLegacyFile(root, *bytes);
    const std::string recordFile = ChangeFileExt(legacyFile, ".t5f");
    // Changes the hint still held by the scope to the second file's name.
    TheApplication().SetHint(Format(SReadingTranslationFile, {ExtractFileName(recordFile)}));
    if (auto bytes = ReadTranslationFile(recordFile)) ApplyRecordFile(root, *bytes);
    if (settingsFile_ && root.Module) ApplyModuleExclusions(*settingsFile_, root);
    // The values hold what the files hold; those reset on the way are no change either.
    ForEachValue(root, [](TCHValue& value) { value.Modified = 0; });
}

// Paths and values are collected once and shared by every step below. A value is null where
// FindValue finds nothing, and FindValue's exceptions are not caught here.
void TProjectData::SaveModuleTranslations(TComponentHelper& root, const std::string& legacyFile, LangID id) {
    HintScope hint(Format(SWritingTranslationFile, {ExtractFileName(legacyFile)}));
    TMemoryBatch batch(TranslationMemory);
    std::vector<std::string> paths;
    root.ItemPaths(paths);
    std::vector<TCHValue*> values;
    values.reserve(paths.size());
    for (const std::string& path : paths) values.push_back(root.FindValue(path));
    const bool quickSave = QuickSave();
    const auto remember = [&](const TCHValue& value) {
        // A quick save sends only modified values to the translation memory. A full save sends
        // every value it is called on.
        if (value.Modified || !quickSave) RememberTranslation(TranslationMemory, value.Original(), value.EffectiveValue(), id);
    };

    // When pair files are off, the old one is deleted so the next load can't read it back.
    if (WriteTRDFiles) {
        TPairFileWriter legacy(kFormPairHeader);
        for (size_t i = 0; i < paths.size(); ++i)
            if (values[i] && InTranslatedState(*values[i])) legacy.Add(paths[i], values[i]->EffectiveValue());
        WriteTranslationFile(legacyFile, legacy.Finish());
        for (TCHValue* value : values)
            if (value && InTranslatedState(*value)) remember(*value);
    } else {
        DeleteTranslationFile(legacyFile);
    }

    const std::string recordFile = ChangeFileExt(legacyFile, ".t5f");
    TheApplication().SetHint(Format(SWritingTranslationFile, {ExtractFileName(recordFile)}));
    TRecordFileWriter records(kFormRecordHeader);
    for (size_t i = 0; i < paths.size(); ++i) {
        const TCHValue* value = values[i];
        // Untranslated items are never stored. Under global exclusion, protected items are left
        // out too, since their protection is kept in the settings file.
        if (!value || value->State == tsUntranslated || (value->State == tsProtected && GlobalExclusion)) continue;
        records.Add({paths[i], value->EffectiveValue(), value->OriginalChecksum(), value->State});
    }
    WriteTranslationFile(recordFile, records.Finish());
    for (TCHValue* value : values)
        if (value && InTranslatedState(*value)) remember(*value);

    // Passing GlobalExclusion as keep erases the form's section when global exclusion is off.
    // Protection then lives only in the record file.
    if (root.Module) SaveModuleExclusions(*root.Module, GlobalExclusion);
    if (settingsFile_) settingsFile_->UpdateFile();
    // Modified flags are cleared only after the files, settings and memory batch all succeed. An
    // exception on the way leaves them set.
    batch.Commit();
    for (TCHValue* value : values)
        if (value) value->Modified = 0;
}

// Erases the form's section and rewrites it with only its protected paths. Flushing is left to the
// caller.
void TProjectData::SaveModuleExclusions(const TModuleHelper& module, bool keep) {
    if (!settingsFile_) return;
    const std::string section = ExclusionSection(module.FileName);
    settingsFile_->EraseSection(section);
    if (keep && module.Root) {
        std::vector<std::string> paths;
        module.Root->ItemPaths(paths);
        for (const std::string& path : paths) {
            const TCHValue* value = module.Root->FindValue(path);
            if (value && value->State == tsProtected) settingsFile_->WriteBool(section, path, true);
        }
    }
}

}  // namespace localizer
