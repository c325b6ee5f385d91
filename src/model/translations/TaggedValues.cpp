/*
 * Writes and reads the tagged value stream, in which each value begins with a tag byte. The writer
 * picks the narrowest tag that fits the value. The reader checks every tag it expects and reserves
 * bytes through Skip before reading them, so data that ends early raises SReadError and a wrong
 * tag raises SInvalidPropertyValue.
 */
#include "model/translations/TaggedValues.h"

#include "model/forms/TParser.h"
#include "env/StreamErrors.h"

namespace localizer {
namespace {

[[noreturn]] void PropValueError() { throw EReadError(SInvalidPropertyValue); }

}  // namespace

void TTaggedValueWriter::WriteString(std::string_view text) {
    // A length of 255 still fits the one-byte form; 256 switches to the long form with a four-byte
    // length.
    if (text.size() <= 255) {
        out_.Byte(vaString);
        out_.Byte(static_cast<uint8_t>(text.size()));
    } else {
        out_.Byte(vaLString);
        out_.DWord(static_cast<uint32_t>(text.size()));
    }
    out_.Append(text);
}

void TTaggedValueWriter::WriteInteger(int32_t value) {
    // Example: 100 is written as vaInt8, 200 or -129 as vaInt16, and 40000 as vaInt32.
    if (value >= -128 && value <= 127) {
        out_.Byte(vaInt8);
        out_.Byte(static_cast<uint8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        out_.Byte(vaInt16);
        out_.Word(static_cast<uint16_t>(value));
    } else {
        out_.Byte(vaInt32);
        out_.DWord(static_cast<uint32_t>(value));
    }
}

// Bounds are checked before the position moves, so position_ never passes the end of the data.
size_t TTaggedValueReader::Skip(size_t count) {
    if (!bytes_.Has(position_, count)) throw EReadError(SReadError);
    const size_t start = position_;
    position_ += count;
    return start;
}

uint8_t TTaggedValueReader::ReadTag() { return bytes_.Byte(Skip(1)); }

uint8_t TTaggedValueReader::PeekTag() {
    if (!bytes_.Has(position_, 1)) throw EReadError(SReadError);
    return bytes_.Byte(position_);
}

std::string TTaggedValueReader::ReadString() {
    size_t length = 0;
    switch (ReadTag()) {
        case vaString: length = bytes_.Byte(Skip(1)); break;
        case vaLString: {
            const int32_t signedLength = static_cast<int32_t>(bytes_.DWord(Skip(4)));
            // A negative long length is read as an empty string rather than as a huge size.
            length = signedLength < 0 ? 0 : static_cast<size_t>(signedLength);
            break;
        }
        default: PropValueError();
    }
    // Skip(length) makes sure all the string's bytes are present before the slice is taken.
    return std::string(bytes_.Slice(Skip(length), length));
}

int32_t TTaggedValueReader::ReadInteger() {
    switch (ReadTag()) {
        // The narrow casts sign-extend the value: the byte 0xFF reads as -1, not 255.
        case vaInt8: return static_cast<int8_t>(bytes_.Byte(Skip(1)));
        case vaInt16: return static_cast<int16_t>(bytes_.Word(Skip(2)));
        case vaInt32: return static_cast<int32_t>(bytes_.DWord(Skip(4)));
        default: PropValueError();
    }
}

void TTaggedValueReader::ReadListBegin() {
    if (ReadTag() != vaList) PropValueError();
}

void TTaggedValueReader::ReadListEnd() {
    if (ReadTag() != vaNull) PropValueError();
}

// The tag is peeked at, not consumed, so ReadListEnd must still be called to step past it.
bool TTaggedValueReader::EndOfList() { return PeekTag() == vaNull; }

}  // namespace localizer
