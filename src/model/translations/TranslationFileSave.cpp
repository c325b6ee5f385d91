/*
 * Writes one set of translation files from a flat item list in a fixed order: the pair file (or
 * its deletion), the record file, then the memory entries. Each item's State decides which of the
 * three it goes to. The hint read at the start is handed to a HintScope before any progress text
 * is shown.
 */
#include "model/translations/TranslationFileSave.h"

#include "env/Application.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "model/forms/FormModelTypes.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileFormat.h"
#include "model/translations/TranslationFileMessages.h"
#include "model/translations/TranslationFileNames.h"

namespace localizer {

// Only tsTranslated and tsUnclear count; protected and untranslated items are left out of the pair
// file and the memory.
bool InTranslatedState(int32_t state) { return state == tsTranslated || state == tsUnclear; }

void SaveTranslationFiles(const TTranslationFileNames& files, const TSaveFormat& format,
                          const std::vector<TSavedItem>& items, TdatTranslationHistory* memory, LangID id) {
    const std::string saved = TheApplication().Hint();
    const auto progress = [&](const std::string& file) {
        if (format.ShowProgress) TheApplication().SetHint(Format(SWritingTranslationFile, {ExtractFileName(file)}));
    };
    const HintScope restore(saved);
    // The pair file's progress text is shown even when the file is deleted rather than written.
    progress(files.Pairs);
    if (format.WritePairs) {
        TPairFileWriter pairs(format.PairHeader);
        for (const TSavedItem& item : items)
            if (InTranslatedState(item.State)) pairs.Add(item.Identifier, item.Value);
        WriteTranslationFile(files.Pairs, pairs.Finish());
    } else {
        DeleteTranslationFile(files.Pairs);
    }

    progress(files.Records);
    TRecordFileWriter records(format.RecordHeader);
    for (const TSavedItem& item : items)
        if (item.State != tsUntranslated && !(item.State == tsProtected && format.GlobalExclusion))
            records.Add({item.Identifier, item.Value, item.Checksum, item.State});
    WriteTranslationFile(files.Records, records.Finish());

    // The memory is fed only after both files are written, and only for items flagged Remember
    // that are in a translated state.
    for (const TSavedItem& item : items)
        if (item.Remember && InTranslatedState(item.State))
            RememberTranslation(memory, item.MemoryOriginal, item.MemoryTranslation, id);
}

}  // namespace localizer
