#pragma once
// Reader of Windows' code-page files (c_<cp>.nls, as Wine ships them): a header of 13 words,
// the offset of the wide-char table, the 256-entry multi-byte table, an optional glyph table,
// the lead-byte tables, then the wide-char table (bytes, or words for double-byte code pages).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace localizer {

class WindowsNlsTable {
public:
    bool Load(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
        if (bytes.size() < 1024) return false;
        words_.resize(bytes.size() / 2 + 1);
        std::memcpy(words_.data(), bytes.data(), bytes.size());
        const uint16_t* p = words_.data();
        header_ = p;
        p += p[0];
        wide_ = p + p[0] + 1;
        multiByte_ = ++p;
        p += 256;
        if (*p++) p += 256;
        dbcs_ = *p != 0;
        offsets_ = p + 1;
        return true;
    }

    // The character written for byte sequences without mapping.
    char16_t DefaultWideChar() const { return header_[4]; }
    bool IsLead(unsigned byte) const { return dbcs_ && offsets_[byte]; }
    char16_t ToWide(unsigned byte) const { return multiByte_[byte]; }
    char16_t ToWide(unsigned lead, unsigned trail) const { return offsets_[offsets_[lead] + trail]; }
    std::string FromWide(char16_t c) const {
        if (!dbcs_) return std::string(1, static_cast<char>(reinterpret_cast<const uint8_t*>(wide_)[c]));
        const uint16_t v = wide_[c];
        if (v > 0xFF) return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
        return std::string(1, static_cast<char>(v));
    }

private:
    std::vector<uint16_t> words_;
    const uint16_t* header_ = nullptr;
    const uint16_t* wide_ = nullptr;
    const uint16_t* multiByte_ = nullptr;
    const uint16_t* offsets_ = nullptr;
    bool dbcs_ = false;
};

}  // namespace localizer
