/*
 * Maps the case of text in a Windows code page without changing its byte length. MapText finds the
 * code page and sends single bytes through a cached 256-entry table for that code page and case.
 * It sends each lead byte and the byte after it through MapCharacter, which decodes the character,
 * maps its case with ICU and encodes it again. Pure ASCII input skips the code page altogether,
 * and so does every ASCII-only function.
 */
#include "env/AnsiCase.h"

#include <unicode/uchar.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "env/CodePage.h"
#include "env/IcuCodePage.h"

namespace localizer {
namespace {

enum class Case { Upper, Lower };

// Uses ICU's simple one-to-one mapping, so one character always maps to exactly one character.
char32_t MapCase(Case which, char32_t c) {
    return static_cast<char32_t>(which == Case::Upper ? u_toupper(static_cast<UChar32>(c))
                                                      : u_tolower(static_cast<UChar32>(c)));
}

// The other-case bytes of one character, or empty when it keeps its own.
std::string MapCharacter(IcuCodePage& page, Case which, std::string_view bytes) {
    // More or fewer than one UTF-16 unit leaves the character unmapped: undecodable bytes,
    // surrogate pairs and sequences that decode to several characters all stay as they are.
    const std::u16string wide = AnsiToWide(page.CodePage(), bytes);
    if (wide.size() != 1) return {};
    const char32_t mapped = MapCase(which, wide[0]);
    if (mapped == wide[0]) return {};
    std::string result = page.EncodeExact(mapped);
    // A mapping whose encoding has another byte count is dropped, so the length never changes. For
    // example, a one-byte letter whose other case needs two bytes stays unmapped.
    return result.size() == bytes.size() ? result : std::string();
}

// Single-byte tables per code page and case, built on first use.
class CaseTables {
public:
    // The mutex guards the lazy build. The returned table is never written again once built, so
    // callers read it after the lock is released.
    static const std::array<char, 256>& For(IcuCodePage& page, Case which) {
        static std::mutex mutex;
        static std::map<std::pair<unsigned, Case>, std::unique_ptr<std::array<char, 256>>> tables;
        std::lock_guard lock(mutex);
        auto& table = tables[{page.CodePage(), which}];
        if (!table) {
            table = std::make_unique<std::array<char, 256>>();
            for (unsigned b = 0; b < 256; ++b) {
                const std::string byte(1, static_cast<char>(b));
                // Lead bytes map to themselves, since a lone lead byte is not a character.
                const std::string mapped = page.IsLeadByte(static_cast<unsigned char>(b)) ? std::string()
                                                                                          : MapCharacter(page, which, byte);
                (*table)[b] = mapped.empty() ? byte[0] : mapped[0];
            }
        }
        return *table;
    }
};

// A code page that IcuCodePage::For does not know leaves the text unchanged.
std::string MapText(unsigned codePage, Case which, std::string_view text) {
    std::string result(text);
    IcuCodePage* page = IcuCodePage::For(codePage);
    if (!page) return result;
    const std::array<char, 256>& single = CaseTables::For(*page, which);
    for (size_t i = 0; i < result.size(); ++i) {
        const auto byte = static_cast<unsigned char>(result[i]);
        // A lead byte in the last position has no trail byte and goes through the single-byte
        // table, which returns it unchanged.
        if (page->IsLeadByte(byte) && i + 1 < result.size()) {
            const std::string mapped = MapCharacter(*page, which, std::string_view(result).substr(i, 2));
            // The replacement is always two bytes long, because MapCharacter keeps only mappings
            // of the same length.
            if (!mapped.empty()) result.replace(i, 2, mapped);
            // Skips the trail byte, so it is never mapped as a character of its own.
            ++i;
        } else {
            result[i] = single[byte];
        }
    }
    return result;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Every Windows code page keeps ASCII in the bytes below 0x80, so pure ASCII text needs no
// code page (and no settings read).
std::string AnsiUpperCase(std::string_view text) {
    // Pure ASCII text is upper-cased without reading any code page; anything else goes to MapText
    // with code page 0.
    return IsAscii(text) ? UpperCaseAscii(text) : MapText(0, Case::Upper, text);
}

std::string AnsiLowerCase(std::string_view text) {
    if (!IsAscii(text)) return MapText(0, Case::Lower, text);
    std::string result(text);
    for (char& c : result) c = LowerAscii(c);
    return result;
}
std::string AnsiUpperCaseIn(unsigned codePage, std::string_view text) { return MapText(codePage, Case::Upper, text); }
std::string AnsiLowerCaseIn(unsigned codePage, std::string_view text) { return MapText(codePage, Case::Lower, text); }

std::string UpperCaseAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UpperCaseAscii(c);
    return result;
}

// Only a-z and A-Z are folded together; every other byte must match exactly.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperCaseAscii(a[i]) != UpperCaseAscii(b[i])) return false;
    return true;
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    // Case mapping keeps the length, so texts of different sizes can never match.
    if (a.size() != b.size()) return false;
    if (IsAscii(a) && IsAscii(b)) return SameText(a, b);
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

}  // namespace localizer
