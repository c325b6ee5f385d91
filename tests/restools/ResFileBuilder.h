#pragma once
// Builds 32-bit .res files and 16-bit form resources byte by byte for tests and benchmarks.
#include <cstdint>
#include <string>
#include <variant>

namespace localizer::testing {

// A type or name: an ordinal or a UTF-16 string.
using ResKey = std::variant<uint16_t, std::u16string>;

class ResFileBuilder {
public:
    // Starts with the empty 32-byte entry.
    ResFileBuilder() { Entry(uint16_t{0}, uint16_t{0}, 0, std::string()); }

    ResFileBuilder& Entry(const ResKey& type, const ResKey& name, uint16_t language, const std::string& data) {
        std::string header;
        Key(header, type);
        Key(header, name);
        if (header.size() % 4) Word(header, 0);
        DWord(header, 0);        // DataVersion
        Word(header, 0x1030);    // MemoryFlags
        Word(header, language);
        DWord(header, 0);        // Version
        DWord(header, 0);        // Characteristics
        if (bytes_.empty()) header.assign(24, '\0');  // the empty entry
        DWord(bytes_, static_cast<uint32_t>(data.size()));
        DWord(bytes_, static_cast<uint32_t>(header.size() + 8));
        bytes_ += header;
        bytes_ += data;
        Align();
        return *this;
    }

    const std::string& Bytes() const { return bytes_; }

    // The 16 length-prefixed strings of a string-table block.
    static std::string StringBlock(const std::u16string (&strings)[16]) {
        std::string data;
        for (const std::u16string& text : strings) {
            Word(data, static_cast<uint16_t>(text.size()));
            for (char16_t unit : text) Word(data, unit);
        }
        return data;
    }

    // A binary form file: 0xFF, type 10, the name, flags, size and data.
    static std::string FormFile(const std::string& name, const std::string& data) {
        std::string bytes("\xFF\x0A\x00", 3);
        bytes += name;
        bytes += '\0';
        Word(bytes, 0x1030);
        DWord(bytes, static_cast<uint32_t>(data.size()));
        return bytes + data;
    }

    static void Word(std::string& out, uint16_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
    static void DWord(std::string& out, uint32_t value) {
        Word(out, static_cast<uint16_t>(value));
        Word(out, static_cast<uint16_t>(value >> 16));
    }

private:
    static void Key(std::string& out, const ResKey& key) {
        if (const auto* ordinal = std::get_if<uint16_t>(&key)) {
            Word(out, 0xFFFF);
            Word(out, *ordinal);
        } else {
            for (char16_t unit : std::get<std::u16string>(key)) Word(out, unit);
            Word(out, 0);
        }
    }
    void Align() {
        while (bytes_.size() % 4) bytes_ += '\0';
    }

    std::string bytes_;
};

}  // namespace localizer::testing
