#pragma once
// Adding the translations of a TMX document to the translation memory. The document is read
// twice, unit by unit: first only checked (nothing is added from a file that turns out to be
// broken), then added in one batch. The source of a unit is its first variant in the header's
// source language (any first variant for "*all*"); every other variant is a translation into
// the language its tag names. Texts go into the memory in its code pages (the sources in the
// system's, the translations in their language's) and in its literal form: a pair that does not
// fit is counted, never cut.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

class TdatTranslationHistory;

struct TTmxImportResult {
    int64_t Units = 0;
    int64_t Added = 0;
    int64_t Known = 0;            // already in the memory, or twice in the file
    int64_t TooLong = 0;          // a text is 255 characters or more in the memory's form
    int64_t OutsideCodePage = 0;  // a code page cannot hold a text
    int64_t NoSource = 0;         // units without a variant in the source language
    std::map<std::string, int64_t> UnknownTags;  // variants skipped, by tag

    std::vector<std::string> SummaryLines() const;
};

// The languages select the translations (none: all; a neutral language: all its variants).
// Raises EInterchangeError for a file that is not a readable TMX 1.4 document.
TTmxImportResult ImportTmxIntoMemory(TdatTranslationHistory& memory, const std::string& fileName,
                                     const std::vector<LangID>& languages);

}  // namespace localizer
