#pragma once
// Writing one set of translation files (a form module's or the resource strings'): the pair file
// with the translated items (deleted when pair files are not written), the record file with every
// item but the untranslated (and the protected under global exclusion), and the translated items
// to the translation memory.
#include <cstdint>
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

class TdatTranslationHistory;
struct TTranslationFileNames;

struct TSavedItem {
    std::string Identifier;
    std::string Value;  // as the files store it
    uint16_t Checksum = 0;
    int32_t State = 0;
    // The pair for the memory, texts as the user reads them; sent when Remember is set.
    std::string MemoryOriginal;
    std::string MemoryTranslation;
    bool Remember = false;
};

struct TSaveFormat {
    const char* PairHeader;
    const char* RecordHeader;
    bool WritePairs;
    bool GlobalExclusion;
    bool ShowProgress;  // "Writing Translation File %s..." for each file
};

// Whether the state is one the pair file and the memory take.
bool InTranslatedState(int32_t state);
void SaveTranslationFiles(const TTranslationFileNames& files, const TSaveFormat& format,
                          const std::vector<TSavedItem>& items, TdatTranslationHistory* memory, LangID id);

}  // namespace localizer
