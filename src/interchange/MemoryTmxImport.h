#pragma once
// Adding the translations of a TMX document to the translation memory. The document is read
// unit by unit and added in one batch, whole or not at all: nothing is added from a file that
// turns out to be broken, nor when the memory fails on the way. The source of a unit is its
// first variant in the header's source language (any first variant for "*all*"); every other
// variant is a translation into the language its tag names. Texts go into the memory in its code pages (the sources in the
// system's, the translations in their language's) and in its literal form: a pair that does not
// fit is counted, never cut.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "interchange/InterchangeMessages.h"

namespace localizer {

class TdatTranslationHistory;

// The Delphi format strings of the summary lines; English unless a program passes its own.
struct TTmxImportSummaryTexts {
    std::string UnitsRead = STmxUnitsRead;
    std::string Added = STmxAdded;
    std::string Known = STmxKnown;
    std::string TooLong = STmxTooLong;
    std::string OutsideCodePage = STmxOutsideCodePage;
    std::string NoSource = STmxNoSource;
    std::string UnknownTag = STmxUnknownTag;  // the tag, then the count
    std::string NotSelected = STmxNotSelected;
    std::string NothingAdded = STmxNothingAdded;  // the reason
    std::string NoUnits = STmxNoUnits;
    std::string NoneSelected = STmxNoneSelected;
    std::string AllKnown = STmxAllKnown;
    std::string NoneStored = STmxNoneStored;
    // The tag (UTF-8 from the file) as the line carries it; the system ANSI code page by default.
    std::function<std::string(std::string_view)> TagText = AnsiMessageText;
};

struct TTmxImportResult {
    int64_t Units = 0;
    int64_t Added = 0;
    int64_t Known = 0;            // already in the memory, or twice in the file
    int64_t TooLong = 0;          // a text is 255 characters or more in the memory's form
    int64_t OutsideCodePage = 0;  // a code page cannot hold a text
    int64_t NoSource = 0;         // units without a variant in the source language
    std::map<std::string, int64_t> UnknownTags;  // variants skipped, by tag
    int64_t NotSelected = 0;      // variants in languages not asked for

    // The translations offered in the languages asked for: added, known or not stored.
    int64_t Offered() const { return Added + Known + TooLong + OutsideCodePage; }
    // Units read, added and known always; the other counts when not zero; one line per unknown
    // tag; when nothing was added, why.
    std::vector<std::string> SummaryLines(const TTmxImportSummaryTexts& texts = {}) const;
};

// The languages select the translations (none: all; a neutral language: all its variants); a tag
// matches them leniently (letter case, "_" or "-", a sort order left out: CandidateLanguage).
// Raises EInterchangeError for a file that is not a readable TMX 1.4 document.
TTmxImportResult ImportTmxIntoMemory(TdatTranslationHistory& memory, const std::string& fileName,
                                     const std::vector<LangID>& languages);

}  // namespace localizer
