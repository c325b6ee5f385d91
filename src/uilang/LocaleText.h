#pragma once
// One piece of the system's locale information as ANSI text (system ANSI code page).
// Three copies of the lookup exist, differing in which names are cut before "(" and in
// how characters are counted; every caller names its copy.
#include <string>

#include "env/LangId.h"
#include "env/LocaleTable.h"

namespace localizer {

enum class LocaleTextCopy {
    General,       // string utilities: cuts language and English names; bytes
    ZRLCUClasses,  // switcher collection and display names: cuts all three language names; characters
    ZRLSw,         // ZRLSw collection and ITE import: cuts all three language names; bytes
};

std::string LocaleText(LangID id, LocaleInfo type, LocaleTextCopy copy);
// The same with the ANSI code page given instead of read from the settings.
std::string LocaleTextInCodePage(unsigned codePage, LangID id, LocaleInfo type, LocaleTextCopy copy);

}  // namespace localizer
