#pragma once
// Translation tables exported by Delphi's Integrated Translation Environment (ITE XML): a
// TTABLE with a HEAD naming the target locales and one PACKAGE per string, whose last STRING
// holds the ORIGINAL and one TRANSLATION per target locale.
#include <functional>
#include <string>
#include <string_view>

#include "env/Exception.h"
#include "env/LangId.h"

namespace localizer {

// Malformed XML, or a target locale whose abbreviation names no language
// ("Unknown language abbr.: " and the abbreviation).
LOCALIZER_DECLARE_ERROR(EITEXMLError, Exception);

// Receives an original and its translation into one language, both unescaped, in the
// system ANSI code page.
using ITETranslationHandler =
    std::function<void(const std::string& original, const std::string& translation, LangID language)>;

// Raises EFileError "Cannot open file <name>" or what ReadITEXML raises. The translations
// passed on before an error stay passed on.
void ReadITEXMLFile(const std::string& fileName, const ITETranslationHandler& add);
// The same on the bytes of a file.
void ReadITEXML(std::string_view bytes, const ITETranslationHandler& add);

// The double-quoted runs of a value joined, with a backslash making the next character literal;
// characters outside the runs are dropped.
std::string UnescapeITEString(std::string_view value);

}  // namespace localizer
