#pragma once
// The translation memory as a TMX 1.4b document: one <tu> per source text with its translations,
// the source in the system ANSI code page and each translation in its language's, all as UTF-8.
// The memory's entries for resource-string names are not texts and stay out.
#include <cstdint>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "interchange/InterchangeMessages.h"

namespace localizer {

class TZRDatabase;

// The Delphi format strings of the summary lines; English unless a program passes its own.
struct TTmxExportSummaryTexts {
    std::string UnitsWritten = STmxUnitsWritten;
    std::string TranslationsWritten = STmxTranslationsWritten;
    std::string Untagged = STmxUntagged;  // the language identifier, then the count
};

struct TTmxExportResult {
    int64_t Units = 0;
    int64_t Translations = 0;
    // Translations into languages without a language tag, by language.
    std::vector<std::pair<LangID, int64_t>> Untagged;

    // Units and translations written; one line per untagged language.
    std::vector<std::string> SummaryLines(const TTmxExportSummaryTexts& texts = {}) const;
};

// The languages select the translations (none: all; a neutral language: all its variants);
// sources without a selected translation are left out. The source language names the sources'
// language in the header and the units. The file is replaced only when the whole memory is written.
TTmxExportResult ExportMemoryToTmx(TZRDatabase& database, const std::string& fileName, LangID sourceLanguage,
                                   const std::vector<LangID>& languages);

}  // namespace localizer
