#pragma once
// The value encoding of the class library's component streaming, as far as translation files use
// it: strings, integers and list brackets, each a tag byte followed by little-endian data.
#include <cstdint>
#include <string>
#include <string_view>

#include "env/LittleEndian.h"
#include "model/forms/ValueTags.h"

namespace localizer {

// Appends values to a byte string, choosing the smallest form.
class TTaggedValueWriter {
public:
    void WriteString(std::string_view text);
    void WriteInteger(int32_t value);
    void WriteListBegin() { out_.Byte(vaList); }
    void WriteListEnd() { out_.Byte(vaNull); }

    const std::string& Bytes() const { return out_.Bytes(); }

private:
    ByteWriter out_;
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
    // Moves past count bytes and returns where they begin.
    size_t Skip(size_t count);

    ByteReader bytes_;
    size_t position_ = 0;
};

}  // namespace localizer
