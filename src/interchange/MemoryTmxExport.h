#pragma once
// The translation memory as a TMX 1.4b document: one <tu> per source text with its translations,
// the source in the system ANSI code page and each translation in its language's, all as UTF-8.
// The memory's entries for resource-string names are not texts and stay out.
#include <cstdint>
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

class TZRDatabase;

struct TTmxExportResult {
    int64_t Units = 0;
    int64_t Translations = 0;
    // Translations into languages without a language tag, by language.
    std::vector<std::pair<LangID, int64_t>> Untagged;

    std::vector<std::string> SummaryLines() const;
};

// The languages select the translations (none: all; a neutral language: all its variants);
// sources without a selected translation are left out. The source language names the sources'
// language in the header and the units. The file is replaced only when the whole memory is written.
TTmxExportResult ExportMemoryToTmx(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                                   const std::vector<LangID>& languages);

}  // namespace localizer
