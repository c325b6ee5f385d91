/*
 * Converts text between a Windows code page and UTF-8 through UTF-16. Pure ASCII text is returned
 * as it is, without conversion, but only for a code page that has been tested to map every ASCII
 * character to itself.
 */
#include "env/AnsiUtf8.h"

#include <map>
#include <mutex>

#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/IcuCodePage.h"
#include "env/Utf8Text.h"

namespace localizer {
namespace {

// Whether every ASCII character converts to its own byte and back, alone and in a run; found
// out once per code page.
bool HoldsAsciiAsItself(unsigned codePage) {
    // A code page that IcuCodePage::For does not know gets false, so its text always takes the
    // full conversion.
    const IcuCodePage* page = IcuCodePage::For(codePage);
    if (!page) return false;
    static std::mutex mutex;
    static std::map<unsigned, bool> known;
    std::lock_guard lock(mutex);
    // Keyed by the code page number the page reports, and held under the lock, so each page is
    // tested only once. The entry starts as false and stays false if a check fails.
    const auto [entry, added] = known.try_emplace(page->CodePage(), false);
    if (!added) return entry->second;
    const unsigned resolved = page->CodePage();
    std::string bytes;
    std::u16string wide;
    bool same = true;
    // Tests each character below 0x80 alone, in both directions, and stops at the first one that
    // differs.
    for (unsigned c = 0; c < 0x80 && same; ++c) {
        const std::string byte(1, static_cast<char>(c));
        const std::u16string character(1, static_cast<char16_t>(c));
        same = AnsiToWide(resolved, byte) == character && WideToAnsiExact(resolved, character) == byte;
        bytes += byte;
        wide += character;
    }
    // Converts the whole run of 128 characters as well, since a code page can turn a run into
    // other bytes even when each character alone converts to itself.
    entry->second = same && AnsiToWide(resolved, bytes) == wide && WideToAnsiExact(resolved, wide) == bytes;
    return entry->second;
}

}  // namespace

std::string AnsiToUtf8(unsigned codePage, std::string_view text) {
    if (IsAscii(text) && HoldsAsciiAsItself(codePage)) return std::string(text);
    return WideToUtf8(AnsiToWide(codePage, text));
}

std::optional<std::string> Utf8ToAnsiExact(unsigned codePage, std::string_view utf8) {
    if (IsAscii(utf8) && HoldsAsciiAsItself(codePage)) return std::string(utf8);
    return WideToAnsiExact(codePage, Utf8ToWide(utf8));
}

}  // namespace localizer
