#pragma once
// The error of reading XLIFF and TMX files and the user-facing texts of both formats.
#include <string>
#include <string_view>

#include "env/Exception.h"

namespace localizer {

// The longest text from a file that a message shows whole, in bytes of UTF-8.
inline constexpr size_t kMaxMessageText = 256;
// UTF-8 text from a file as a message shows it: in the system ANSI code page, a longer text cut
// after kMaxMessageText bytes (at a character's start) and ended with "...".
std::string AnsiMessageText(std::string_view utf8);

// A file that is not a well-formed XLIFF 1.2 or TMX 1.4 document, or that cannot be merged.
LOCALIZER_DECLARE_ERROR(EInterchangeError, Exception);

inline constexpr const char* SNotXmlFile = "%s is not a well-formed XML file: %s";
inline constexpr const char* SAtByte = "%s at byte %d";
inline constexpr const char* SInLine = "%s in line %d";
inline constexpr const char* SFileTooLarge = "%s is too large: %d MB (at most %d MB can be read)";
inline constexpr const char* SEntitiesRefused =
    "%s declares or references entities; files with a document type's own entities are not read";

inline constexpr const char* SNotXliff = "%s is not an XLIFF 1.2 document (root element <%s>, namespace \"%s\")";
inline constexpr const char* SXliffVersion = "%s is an XLIFF %s document; only XLIFF 1.2 can be read";
inline constexpr const char* SXliffNotUtf8 = "%s is not a UTF-8 file: byte %d starts no UTF-8 character";
inline constexpr const char* SXliffNameTooLong = "%s: the %s attribute of a <%s> is longer than %d bytes";
inline constexpr const char* SXliffNoTransUnitId = "A <trans-unit> of <file original=\"%s\"> has no id";
inline constexpr const char* SXliffDuplicateId = "The id \"%s\" is used twice in <file original=\"%s\">";
inline constexpr const char* SXliffNoSource = "The <trans-unit> \"%s\" of <file original=\"%s\"> has no <source>";
inline constexpr const char* SXliffOtherLanguage =
    "<file original=\"%s\"> is translated into \"%s\", not into the language being read (%s)";
inline constexpr const char* SNoLanguageTag = "The language $%4.4x has no language tag";
// Followed by one line per unit: the file's original, ": " and the unit's id.
inline constexpr const char* SXliffOutsideCodePage =
    "Code page %d of the language cannot hold the targets of these units; nothing was read:";

inline constexpr const char* SXliffAmbiguousId = "Item \"%s\" is found in several forms of the project; the unit is skipped";
inline constexpr const char* SXliffTargetCodes =
    "The target of the unit \"%s\" holds inline codes that its source does not; the unit is skipped";
// The summary of reading an XLIFF file.
inline constexpr const char* SXliffUnitsApplied = "Units applied: %d";
inline constexpr const char* SXliffUnitsUnchanged = "Units unchanged: %d";
inline constexpr const char* SXliffSkippedNotFound = "Units skipped because no item has their id: %d";
inline constexpr const char* SXliffSkippedAmbiguous = "Units skipped because their id names several items: %d";
inline constexpr const char* SXliffSkippedCodes =
    "Units refused because their target holds inline codes that the source does not: %d";
inline constexpr const char* SXliffSkippedInvalidValue = "Units refused because their target is no valid value: %d";
inline constexpr const char* SXliffSkippedAnswered = "Units refused by the answer to a question: %d";

inline constexpr const char* SNotTmx = "%s is not a TMX document (root element <%s>)";
inline constexpr const char* STmxVersion = "%s is a TMX %s document; only TMX 1.1 to 1.4 can be read";
inline constexpr const char* STmxNoHeader = "%s has no <header> with a srclang before its <body>";
inline constexpr const char* STmxStructure = "%s: <%s> is not expected inside <%s> (line %d)";
inline constexpr const char* STmxVariantWithoutLanguage = "%s: a <tuv> has no xml:lang (line %d)";

// The summary of a memory import and export.
inline constexpr const char* STmxUnitsRead = "Translation units read: %d";
inline constexpr const char* STmxAdded = "Translations added: %d";
inline constexpr const char* STmxKnown = "Translations already in the memory: %d";
inline constexpr const char* STmxTooLong =
    "Translations not stored because a text is 255 characters or more in the memory's form: %d";
inline constexpr const char* STmxOutsideCodePage =
    "Translations not stored because a code page cannot hold a text: %d";
inline constexpr const char* STmxNoSource = "Translation units without a variant in the source language: %d";
inline constexpr const char* STmxUnknownTag = "Unknown language tag \"%s\": %d variants skipped";
inline constexpr const char* STmxNotSelected = "Variants in languages not asked for: %d";
inline constexpr const char* STmxNothingAdded = "Nothing was added: %s";
// The reasons of STmxNothingAdded.
inline constexpr const char* STmxNoUnits = "the file has no translation units";
inline constexpr const char* STmxNoneSelected = "no variant is in a language asked for";
inline constexpr const char* STmxAllKnown = "the memory holds every translation already";
inline constexpr const char* STmxNoneStored = "no translation could be stored (see the counts above)";
inline constexpr const char* STmxUnitsWritten = "Translation units written: %d";
inline constexpr const char* STmxTranslationsWritten = "Translations written: %d";
inline constexpr const char* STmxUntagged = "Language $%4.4x has no language tag: %d translations left out";

}  // namespace localizer
