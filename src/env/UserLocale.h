#pragma once
// The user's locale as the environment names it (LC_ALL, LC_CTYPE, LANG) and the Windows
// language of it, which stands in for the Windows system locale.
#include <string>

#include "env/LangId.h"

namespace localizer {

// The first of LC_ALL, LC_CTYPE and LANG that is set and not empty; empty when none is.
std::string UserLocaleName();
// The Windows language identifier of a POSIX locale name ("ru_RU.UTF-8" gives $0419);
// 0 for C, POSIX, an empty name and names that map to no Windows language.
LangID LangIdOfLocaleName(const std::string& localeName);

}  // namespace localizer
