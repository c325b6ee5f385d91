/*
 * The writer appends a tag byte and its little-endian payload to bytes_. The reader walks a viewed
 * byte string with a position, checking each tag before it reads the payload through ReadBytes,
 * which checks the bounds. A list is vaList, its values and vaNull. Callers loop until EndOfList,
 * which only peeks, and then call ReadListEnd to consume the vaNull. The reader does not own its
 * bytes, so the viewed data must outlive it.
 */
#include "model/TaggedValues.h"

#include "model/TParser.h"
#include "env/StreamErrors.h"

namespace localizer {
namespace {

[[noreturn]] void PropValueError() { throw EReadError(SInvalidPropertyValue); }

}  // namespace

void TTaggedValueWriter::WriteLittleEndian(uint32_t value, int size) {
    // Low byte first: 0x1234 with size 2 gives 0x34, 0x12.
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void TTaggedValueWriter::WriteString(std::string_view text) {
    // Up to 255 bytes fit a one-byte length; 300 bytes need vaLString with 2C 01 00 00.
    if (text.size() <= 255) {
        bytes_.push_back(static_cast<char>(vaString));
        bytes_.push_back(static_cast<char>(text.size()));
    } else {
        bytes_.push_back(static_cast<char>(vaLString));
        WriteLittleEndian(static_cast<uint32_t>(text.size()), 4);
    }
    bytes_.append(text);
}

void TTaggedValueWriter::WriteInteger(int32_t value) {
    // Uses the smallest form that fits: -1 is vaInt8 FF, and 200 is vaInt16 C8 00.
    if (value >= -128 && value <= 127) {
        bytes_.push_back(static_cast<char>(vaInt8));
        WriteLittleEndian(static_cast<uint32_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        bytes_.push_back(static_cast<char>(vaInt16));
        WriteLittleEndian(static_cast<uint32_t>(value), 2);
    } else {
        bytes_.push_back(static_cast<char>(vaInt32));
        WriteLittleEndian(static_cast<uint32_t>(value), 4);
    }
}

std::string_view TTaggedValueReader::ReadBytes(size_t count) {
    // Comparing with the bytes that remain avoids overflowing position_ + count, and position_
    // never passes the size.
    if (count > bytes_.size() - position_) throw EReadError(SReadError);
    std::string_view result = bytes_.substr(position_, count);
    position_ += count;
    return result;
}

uint32_t TTaggedValueReader::ReadLittleEndian(int size) {
    std::string_view data = ReadBytes(static_cast<size_t>(size));
    uint32_t value = 0;
    // Builds the value from the highest byte down, undoing WriteLittleEndian.
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(data[static_cast<size_t>(i)]);
    return value;
}

uint8_t TTaggedValueReader::ReadTag() { return static_cast<uint8_t>(ReadBytes(1)[0]); }

uint8_t TTaggedValueReader::PeekTag() {
    if (position_ >= bytes_.size()) throw EReadError(SReadError);
    return static_cast<uint8_t>(bytes_[position_]);
}

std::string TTaggedValueReader::ReadString() {
    size_t length = 0;
    switch (ReadTag()) {
        case vaString: length = ReadLittleEndian(1); break;
        case vaLString: {
            const int32_t signedLength = static_cast<int32_t>(ReadLittleEndian(4));
            // A negative stored length reads as an empty string.
            length = signedLength < 0 ? 0 : static_cast<size_t>(signedLength);
            break;
        }
        default: PropValueError();
    }
    return std::string(ReadBytes(length));
}

int32_t TTaggedValueReader::ReadInteger() {
    switch (ReadTag()) {
        // The signed casts restore negatives: byte FF reads as 255 and becomes -1.
        case vaInt8: return static_cast<int8_t>(ReadLittleEndian(1));
        case vaInt16: return static_cast<int16_t>(ReadLittleEndian(2));
        case vaInt32: return static_cast<int32_t>(ReadLittleEndian(4));
        // PropValueError never returns, so no value is needed after the switch.
        default: PropValueError();
    }
}

void TTaggedValueReader::ReadListBegin() {
    if (ReadTag() != vaList) PropValueError();
}

void TTaggedValueReader::ReadListEnd() {
    if (ReadTag() != vaNull) PropValueError();
}

// At the end of the data this throws instead of returning false.
bool TTaggedValueReader::EndOfList() { return PeekTag() == vaNull; }

}  // namespace localizer
