/*
 * Answers locale questions for a Windows language identifier from a compiled-in table, which is
 * found by binary search. LocaleInfoWide returns one field of the entry as UTF-16, with code pages
 * written as decimal digits. LocaleInfoUtf8 converts that text with ICU. An identifier that is not
 * in the table gives an empty string from both.
 */
#include "env/LocaleTable.h"

#include <algorithm>

#include <unicode/ustring.h>

namespace localizer {

namespace {

constexpr LocaleTableEntry kEntries[] = {
#include "env/LocaleTable.inc"
};

// Strictly ascending order, checked at compile time, is what lets lower_bound find an entry, and
// it rules out two entries with one identifier.
constexpr bool IsSorted() {
    for (size_t i = 1; i < std::size(kEntries); ++i)
        if (kEntries[i - 1].langId >= kEntries[i].langId) return false;
    return true;
}
static_assert(IsSorted(), "the locale table must be sorted by language identifier");

std::u16string Digits(unsigned value) {
    std::u16string text;
    // A do-while, so that 0 gives "0"; 1252 builds "2", "52", "252", "1252" as each digit is put
    // in front.
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return text;
}

}  // namespace

std::span<const LocaleTableEntry> LocaleTableEntries() { return kEntries; }

const LocaleTableEntry* FindLocaleEntry(LangID id) {
    // Identifiers wider than 16 bits return null without a search.
    if (id > 0xFFFF) return nullptr;
    auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), id,
                               [](const LocaleTableEntry& e, LangID key) { return e.langId < key; });
    return it != std::end(kEntries) && it->langId == id ? &*it : nullptr;
}

std::u16string LocaleInfoWide(LangID id, LocaleInfo type) {
    const LocaleTableEntry* e = FindLocaleEntry(id);
    if (e == nullptr) return {};
    switch (type) {
        case LocaleInfo::AbbrevLangName: return std::u16string(e->abbrevLangName);
        case LocaleInfo::LangName: return std::u16string(e->langName);
        case LocaleInfo::NativeLangName: return std::u16string(e->nativeLangName);
        case LocaleInfo::EngLangName: return std::u16string(e->engLangName);
        case LocaleInfo::CountryName: return std::u16string(e->countryName);
        case LocaleInfo::NativeCountryName: return std::u16string(e->nativeCountryName);
        case LocaleInfo::EngCountryName: return std::u16string(e->engCountryName);
        case LocaleInfo::DefaultAnsiCodePage: return Digits(e->defaultAnsiCodePage);
        case LocaleInfo::DefaultOemCodePage: return Digits(e->defaultOemCodePage);
    }
    return {};
}

std::string LocaleInfoUtf8(LangID id, LocaleInfo type) {
    const std::u16string wide = LocaleInfoWide(id, type);
    // A UTF-16 unit needs at most three UTF-8 bytes and a surrogate pair needs four, so this
    // buffer always holds the result.
    std::string out(wide.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, wide.data(),
                static_cast<int32_t>(wide.size()), &status);
    // A conversion error returns empty, as an unknown identifier does.
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(length));
    return out;
}

}  // namespace localizer
