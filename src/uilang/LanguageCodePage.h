#pragma once
// The default ANSI code page of a language, in which its generated resources are encoded.
#include "env/LangId.h"

namespace localizer {

// 1252 when the locale table names none for the language.
unsigned LanguageAnsiCodePage(LangID language);

}  // namespace localizer
