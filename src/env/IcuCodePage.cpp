/*
 * Builds and caches one converter object per code page on top of ICU. For maps the pseudo code
 * pages to real ones, names the ICU converter and opens it twice. The main converter's callbacks
 * write '?' or the default wide character for unmappable input; the probe stops instead and is
 * used only to encode single characters exactly. Windows tables, where present, override ICU
 * through special bytes and wide characters, which callers handle with SpecialByte and
 * AppendSpecialWide before passing the remaining runs to ToWide and FromWide. mutex_ guards the
 * converters; the lookup tables and frozen round-trip set are read without it.
 */
#include "env/IcuCodePage.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "env/AnsiCase.h"
#include "env/SystemCodePages.h"

namespace localizer {

// bytes holds a single byte or a lead and trail byte; 0x8140 is written by AppendPacked as 0x81
// then 0x40.
struct WideOverride {
    char16_t wide;
    uint16_t bytes;  // lead byte in the high half for a double-byte character
};
struct ByteOverride {
    unsigned char byte;
    char16_t wide;
};
struct WindowsCodePageTable {
    unsigned codePage;
    const WideOverride* fromWide;  // sorted by wide
    size_t fromWideCount;
    const ByteOverride* toWide;
    size_t toWideCount;
    // Indexed by byte - 0x80, so it covers the 128 bytes from 0x80 to 0xFF.
    const char* leadBytes;  // '1' for each lead byte from 0x80 on
    char16_t defaultWide;
};

namespace {

#include "env/WindowsCodePageTables.inc"

// nullptr means there is no Windows table, so the constructor uses ICU's own fallbacks and lead
// bytes instead.
const WindowsCodePageTable* FindTable(unsigned codePage) {
    for (const auto& table : kWindowsCodePageTables)
        if (table.codePage == codePage) return &table;
    return nullptr;
}

std::string IcuName(unsigned codePage) {
    const std::string number = std::to_string(codePage);
    // The listed Windows pages are checked before the OEM range because 874 and the CJK pages lie
    // within 437..999. Example: 28592 gives "ISO-8859-2", 850 gives "ibm-850", and any unlisted
    // number gives "windows-" plus the number.
    if (codePage == 874 || codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
        (codePage >= 1250 && codePage <= 1258))
        return "windows-" + number;
    if (codePage >= 437 && codePage < 1000) return "ibm-" + number;  // OEM code pages
    if (codePage >= 28591 && codePage <= 28599) return "ISO-8859-" + std::to_string(codePage - 28590);
    switch (codePage) {
        case 10000: return "macintosh";
        case 20127: return "US-ASCII";
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        case 28603: return "ISO-8859-13";
        case 28605: return "ISO-8859-15";
        case 65001: return "UTF-8";
        default: return "windows-" + number;
    }
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

void AppendPacked(uint16_t bytes, std::string& out) {
    if (bytes > 0xFF) out.push_back(static_cast<char>(bytes >> 8));
    out.push_back(static_cast<char>(bytes & 0xFF));
}

// Windows writes '?' for each UTF-16 unit it cannot convert.
void FromUnicodeCallback(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t length, UChar32,
                         UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;  // reset, close, clone
    const std::string marks(static_cast<size_t>(length), '?');
    *error = U_ZERO_ERROR;
    // Clearing the error first lets the conversion continue after the marks instead of stopping.
    ucnv_cbFromUWriteBytes(args, marks.data(), length, 0, error);
}

void ToUnicodeCallback(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t,
                       UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;
    // The context is the IcuCodePage registered in its constructor; one default character is
    // written for each unmappable byte sequence.
    const UChar c = static_cast<const IcuCodePage*>(context)->DefaultWideChar();
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &c, 1, 0, error);
}

UConverter* OpenConverter(const std::string& name) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &error);
    // Warnings do not count as failure; only a failed open gives nullptr.
    return U_FAILURE(error) ? nullptr : converter;
}

}  // namespace

IcuCodePage* IcuCodePage::For(unsigned codePage) {
    if (codePage == 0 || codePage == 3) codePage = SystemAnsiCodePage();
    else if (codePage == 1) codePage = SystemOemCodePage();

    static std::mutex cacheMutex;
    // Pages whose converter cannot open are cached as nullptr, so they are not retried; entries
    // live until program exit, which keeps returned pointers valid.
    static std::map<unsigned, std::unique_ptr<IcuCodePage>> cache;
    // The lock is held while a page is built, so concurrent first calls create it only once.
    std::lock_guard lock(cacheMutex);
    auto found = cache.find(codePage);
    if (found != cache.end()) return found->second.get();

    std::unique_ptr<IcuCodePage> page;
    const std::string name = IcuName(codePage);
    if (UConverter* converter = OpenConverter(name)) {
        UErrorCode error = U_ZERO_ERROR;
        USet* roundTrip = uset_openEmpty();
        // The round-trip set leaves out fallback-only mappings; freezing it lets RoundTrips call
        // uset_contains without mutex_.
        ucnv_getUnicodeSet(converter, roundTrip, UCNV_ROUNDTRIP_SET, &error);
        uset_freeze(roundTrip);
        // A second converter of the same name becomes the probe.
        page = std::make_unique<IcuCodePage>(codePage, converter, OpenConverter(name), roundTrip);
    }
    return (cache[codePage] = std::move(page)).get();
}

IcuCodePage::IcuCodePage(unsigned codePage, UConverter* converter, UConverter* probe, USet* roundTrip)
    : codePage_(codePage), converter_(converter), probe_(probe), roundTrip_(roundTrip), table_(FindTable(codePage)) {
    UErrorCode error = U_ZERO_ERROR;
    // Each callback receives this object as its context.
    ucnv_setFromUCallBack(converter_, FromUnicodeCallback, this, nullptr, nullptr, &error);
    ucnv_setToUCallBack(converter_, ToUnicodeCallback, this, nullptr, nullptr, &error);
    // The probe reports unmappable characters as errors, which EncodeWithProbe turns into an empty
    // result.
    ucnv_setFromUCallBack(probe_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);

    // Control characters map to themselves in both directions without ICU; table entries below may
    // still replace a control byte's mapping.
    for (unsigned c = 0; c < 0x80; ++c)
        if (IsControlCharacter(c)) {
            specialWide_.set(c);
            specialByteSet_.set(c);
            specialBytes_[c] = static_cast<char16_t>(c);
        }
    if (table_) {
        // Windows' best fit replaces ICU's fallbacks.
        defaultWide_ = table_->defaultWide;
        for (size_t i = 0; i < table_->fromWideCount; ++i) specialWide_.set(table_->fromWide[i].wide);
        for (size_t i = 0; i < table_->toWideCount; ++i) {
            specialByteSet_.set(table_->toWide[i].byte);
            specialBytes_[table_->toWide[i].byte] = table_->toWide[i].wide;
        }
        for (unsigned b = 0x80; b < 0x100; ++b) leadBytes_[b] = table_->leadBytes[b - 0x80] == '1';
    } else {
        // Without a table, ICU fallbacks are enabled on the main converter only, and lead bytes
        // come from ucnv_getStarters for multi-byte converters; single-byte pages leave all of
        // them false.
        ucnv_setFallback(converter_, true);
        const UConverterType type = ucnv_getType(converter_);
        if ((type == UCNV_DBCS || type == UCNV_MBCS) && ucnv_getMaxCharSize(converter_) > 1) {
            UBool starters[256] = {};
            error = U_ZERO_ERROR;
            ucnv_getStarters(converter_, starters, &error);
            if (U_SUCCESS(error))
                for (unsigned b = 0x80; b < 0x100; ++b) leadBytes_[b] = starters[b];
        }
    }
    // Runs last because it reads the special byte entries set above.
    asciiMapsToItself_ = MapsAsciiToItself();
}

// Converts all 128 ASCII bytes in one call; any unit that differs, or an override that maps a byte
// elsewhere, disables the fast path in ToWide.
bool IcuCodePage::MapsAsciiToItself() {
    std::string ascii(0x80, '\0');
    for (unsigned c = 0; c < 0x80; ++c) ascii[c] = static_cast<char>(c);
    std::u16string wide(ascii.size() + 1, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter_, wide.data(), static_cast<int32_t>(wide.size()), ascii.data(),
                                         static_cast<int32_t>(ascii.size()), &error);
    if (U_FAILURE(error) || length != 0x80) return false;
    for (unsigned c = 0; c < 0x80; ++c) {
        char16_t special;
        if (wide[c] != c || (SpecialByte(static_cast<unsigned char>(c), special) && special != c)) return false;
    }
    return true;
}

IcuCodePage::~IcuCodePage() {
    ucnv_close(converter_);
    ucnv_close(probe_);
    uset_close(roundTrip_);
}

bool IcuCodePage::SpecialByte(unsigned char byte, char16_t& wide) const {
    if (!specialByteSet_[byte]) return false;
    wide = specialBytes_[byte];
    return true;
}

// specialWide_ bits are set only for control characters and table entries, so a non-control hit
// always has a table entry and table_ is not null here.
bool IcuCodePage::AppendSpecialWide(char16_t c, std::string& out) const {
    if (!specialWide_[c]) return false;
    if (IsControlCharacter(c)) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    const WideOverride* end = table_->fromWide + table_->fromWideCount;
    const WideOverride* found =
        std::lower_bound(table_->fromWide, end, c, [](const WideOverride& o, char16_t w) { return o.wide < w; });
    AppendPacked(found->bytes, out);
    return true;
}

bool IcuCodePage::RoundTrips(char32_t c) const {
    // A special wide character round-trips only if it encodes to one byte whose special mapping
    // gives it back; double-byte overrides count as not round-tripping.
    if (c < 0x10000 && specialWide_[c]) {
        std::string bytes;
        AppendSpecialWide(static_cast<char16_t>(c), bytes);
        char16_t back;
        return bytes.size() == 1 && SpecialByte(static_cast<unsigned char>(bytes[0]), back) && back == c;
    }
    return uset_contains(roundTrip_, static_cast<UChar32>(c));
}

std::string IcuCodePage::EncodeExact(char32_t c) {
    if (!RoundTrips(c)) return {};
    std::string bytes;
    // Special characters are encoded from the table without the lock; others go through the shared
    // probe under mutex_.
    if (c < 0x10000 && AppendSpecialWide(static_cast<char16_t>(c), bytes)) return bytes;
    std::lock_guard lock(mutex_);
    return EncodeWithProbe(c);
}

void IcuCodePage::ToWide(std::string_view run, std::u16string& out) {
    if (run.empty()) return;
    // When ASCII maps to itself, an ASCII run is widened byte by byte without ICU.
    if (asciiMapsToItself_ && IsAscii(run)) {
        out.append(run.begin(), run.end());
        return;
    }
    std::lock_guard lock(mutex_);
    const size_t start = out.size();
    // No Windows code page gives more UTF-16 units than bytes.
    out.resize(start + run.size() + 1);
    UErrorCode error = U_ZERO_ERROR;
    // The extra unit leaves room for the terminator ucnv_toUChars writes when space allows.
    const int32_t length = ucnv_toUChars(converter_, out.data() + start, static_cast<int32_t>(run.size() + 1),
                                         run.data(), static_cast<int32_t>(run.size()), &error);
    // On failure out is cut back to its length before the call, dropping any partial output.
    out.resize(U_SUCCESS(error) ? start + static_cast<size_t>(length) : start);
}

void IcuCodePage::FromWide(std::u16string_view run, std::string& out) {
    if (run.empty()) return;
    std::lock_guard lock(mutex_);
    const size_t start = out.size();
    // Four bytes per unit plus four: 10 units get 44 bytes.
    int32_t capacity = static_cast<int32_t>(run.size() * 4 + 4);
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.resize(start + static_cast<size_t>(capacity));
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = ucnv_fromUChars(converter_, out.data() + start, capacity, run.data(),
                                               static_cast<int32_t>(run.size()), &error);
        if (U_SUCCESS(error)) {
            out.resize(start + static_cast<size_t>(length));
            return;
        }
        if (error != U_BUFFER_OVERFLOW_ERROR) break;
        // On overflow ICU reports the needed length, which the second attempt uses; any other
        // error or a second failure leaves out unchanged.
        capacity = length + 1;
    }
    out.resize(start);
}

std::string IcuCodePage::EncodeWithProbe(char32_t c) {
    UChar units[2];
    int32_t count = 0;
    UBool error = false;
    // U16_APPEND writes one unit or a surrogate pair and flags code points above 0x10FFFF.
    U16_APPEND(units, count, 2, static_cast<UChar32>(c), error);
    if (error) return {};
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    // The probe stops at an unmappable character, so such a character gives an empty result.
    const int32_t length = ucnv_fromUChars(probe_, bytes, sizeof bytes, units, count, &status);
    if (U_FAILURE(status)) return {};
    return std::string(bytes, static_cast<size_t>(length));
}

}  // namespace localizer
