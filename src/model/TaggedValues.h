#pragma once
// The value encoding of the class library's component streaming, as far as translation files use
// it: strings, integers and list brackets, each a tag byte followed by little-endian data.
#include <cstdint>
#include <string>
#include <string_view>

namespace localizer {

enum TValueTag : uint8_t {
    vaNull = 0,  // list end
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaLString = 12,
};

// Appends values to a byte string, choosing the smallest form.
class TTaggedValueWriter {
public:
    void WriteString(std::string_view text);
    void WriteInteger(int32_t value);
    void WriteListBegin() { bytes_.push_back(static_cast<char>(vaList)); }
    void WriteListEnd() { bytes_.push_back(static_cast<char>(vaNull)); }

    const std::string& Bytes() const { return bytes_; }

private:
    void WriteLittleEndian(uint32_t value, int size);

    std::string bytes_;
};

// Reads values from a byte string. A value of another kind than asked for raises EReadError
// "Invalid property value"; data that ends early raises EReadError "Stream read error".
class TTaggedValueReader {
public:
    explicit TTaggedValueReader(std::string_view bytes) : bytes_(bytes) {}

    std::string ReadString();
    int32_t ReadInteger();
    void ReadListBegin();
    void ReadListEnd();
    // True when the next value is a list end (which is not consumed).
    bool EndOfList();

private:
    uint8_t ReadTag();
    uint8_t PeekTag();
    uint32_t ReadLittleEndian(int size);
    std::string_view ReadBytes(size_t count);

    std::string_view bytes_;
    size_t position_ = 0;
};

}  // namespace localizer
