#pragma once
// The converter that stands in for one Windows code page: ICU's table, corrected by Windows'
// own mappings where the two differ (used by the code-page functions).
#include <bitset>
#include <mutex>
#include <string>
#include <string_view>

struct UConverter;
struct USet;

namespace localizer {

struct WindowsCodePageTable;

class IcuCodePage {
public:
    // The converter of a code page (0 = system ANSI, 1 = system OEM, 3 = thread ANSI),
    // created on first use and kept; nullptr when there is no table for it.
    static IcuCodePage* For(unsigned codePage);

    IcuCodePage(unsigned codePage, UConverter* converter, UConverter* probe, USet* roundTrip);
    ~IcuCodePage();
    IcuCodePage(const IcuCodePage&) = delete;
    IcuCodePage& operator=(const IcuCodePage&) = delete;

    unsigned CodePage() const { return codePage_; }
    bool IsLeadByte(unsigned char byte) const { return leadBytes_[byte]; }
    // The character written for a byte sequence without mapping.
    char16_t DefaultWideChar() const { return defaultWide_; }
    // True when the character has a mapping of its own that converts back to it.
    bool RoundTrips(char32_t c) const;
    // The bytes of a round-trip character; empty for any other.
    std::string EncodeExact(char32_t c);

    // A single byte (not part of a double-byte character) that bypasses ICU: control
    // characters and the bytes Windows maps otherwise. Returns false for any other byte.
    bool SpecialByte(unsigned char byte, char16_t& wide) const;
    // The same for a wide character; appends its bytes.
    bool AppendSpecialWide(char16_t c, std::string& out) const;
    // Convert one run of text that holds no special character.
    void ToWide(std::string_view run, std::u16string& out);
    void FromWide(std::u16string_view run, std::string& out);

private:
    std::string EncodeWithProbe(char32_t c);
    bool MapsAsciiToItself();

    unsigned codePage_;
    UConverter* converter_;
    UConverter* probe_;
    USet* roundTrip_;
    const WindowsCodePageTable* table_ = nullptr;
    char16_t defaultWide_ = u'?';
    bool leadBytes_[256] = {};
    std::bitset<256> specialByteSet_;
    char16_t specialBytes_[256] = {};
    std::bitset<0x10000> specialWide_;
    bool asciiMapsToItself_ = false;  // bytes below 0x80 are their own UTF-16 units
    std::mutex mutex_;
};

}  // namespace localizer
