/*
 * Reads the user's locale name from the environment and maps a POSIX locale name to a Windows
 * language identifier through ICU canonicalisation and the LCID table.
 */
#include "env/UserLocale.h"

#include <unicode/uloc.h>

#include <cstdlib>

namespace localizer {

std::string UserLocaleName() {
    // The order follows POSIX precedence: LC_ALL overrides LC_CTYPE, which overrides LANG, and an
    // empty variable is skipped.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

LangID LangIdOfLocaleName(const std::string& localeName) {
    // language[_territory][.codeset][@modifier]: the code set says nothing about the language.
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    // Example: "ru_RU.UTF-8@euro" is cut to "ru_RU", while "C.UTF-8" is cut to "C" and gives 0.
    if (name.empty() || name == "C" || name == "POSIX") return 0;
    char canonical[ULOC_FULLNAME_CAPACITY];
    UErrorCode error = U_ZERO_ERROR;
    uloc_canonicalize(name.c_str(), canonical, sizeof canonical, &error);
    if (U_FAILURE(error)) return 0;
    // uloc_getLCID returns 0 for a locale with no Windows identifier.
    return static_cast<LangID>(uloc_getLCID(canonical));
}

}  // namespace localizer
