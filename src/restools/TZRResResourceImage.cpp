/*
 * Reads compiled resource files into the image's items. Each file is loaded whole and handled as
 * the 16-bit single-resource form (leading bytes 0xFF, 0x0A) or the 32-bit .res form. Every entry
 * becomes an item through AddItem, whose class follows from the type. Format errors surface as
 * EInvalidResourceFile, rethrown with the file name.
 */
#include "restools/TZRResResourceImage.h"

#include "env/CodePage.h"
#include "env/LittleEndian.h"
#include "restools/ResourceKey.h"

namespace localizer {
namespace {

constexpr size_t kEmptyEntrySize = 32;
constexpr size_t kFixedFieldsSize = 16;
constexpr size_t kMaxNameLength = 255;

[[noreturn]] void RaiseInvalidResourceFile() { throw EInvalidResourceFile(SInvalidResourceFile); }

// Rounds up to a multiple of 4 but never past end: AlignUp4(5, 100) is 8 and AlignUp4(5, 6) is 6.
size_t AlignUp4(size_t offset, size_t end) { return std::min((offset + 3) & ~size_t{3}, end); }

// A type or name field: 0xFFFF and an ordinal, or UTF-16 units up to a zero unit.
// The text is cut to 255 units; a field cut by the end of the file ends there.
std::u16string ReadKey(const ByteReader& file, size_t& offset) {
    if (file.Has(offset, 2) && file.Word(offset) == 0xFFFF) {
        // An ordinal that the end of the file cuts off reads as 0.
        const uint16_t ordinal = file.Has(offset + 2, 2) ? file.Word(offset + 2) : 0;
        offset = std::min(offset + 4, file.Size());
        return DecimalText(ordinal);
    }
    std::u16string text;
    while (file.Has(offset, 2)) {
        const char16_t unit = file.Word(offset);
        offset += 2;
        if (unit == 0) return text;
        if (text.size() < kMaxNameLength) text += unit;
    }
    offset = file.Size();
    return text;
}

}  // namespace

TZRResResourceImage::TZRResResourceImage(std::vector<std::string> fileNames) { SetFileNames(std::move(fileNames)); }

void TZRResResourceImage::LoadFiles() {
    for (const std::string& fileName : FileNames()) {
        TMemoryStream file;
        file.LoadFromFile(fileName);
        try {
            // Only the invalid-file error is rewrapped with the name; open failures pass through
            // unchanged.
            LoadResourceFile(file.Bytes());
        } catch (const EInvalidResourceFile&) {
            throw EInvalidResourceFile(std::string(SInvalidResourceFile) + " " + fileName);
        }
    }
}

void TZRResResourceImage::LoadResourceFile(std::string_view bytes) {
    const ByteReader file(bytes);
    // Three bytes are required, so a file holding only 0xFF, 0x0A goes to the 32-bit reader and
    // fails its size check.
    if (file.Has(0, 3) && file.Byte(0) == 0xFF && file.Byte(1) == 0x0A)
        Load16Bit(bytes);
    else
        Load32Bit(bytes);
}

void TZRResResourceImage::Load16Bit(std::string_view bytes) {
    const ByteReader file(bytes);
    size_t offset = 3;
    std::string name;
    // With no zero byte, the name runs to the file's end, and the header check below then fails.
    while (offset < file.Size() && file.Byte(offset) != 0) {
        if (name.size() < kMaxNameLength) name += static_cast<char>(file.Byte(offset));
        ++offset;
    }
    ++offset;  // the zero byte
    if (!file.Has(offset, 6)) RaiseInvalidResourceFile();
    const uint32_t size = file.DWord(offset + 2);
    offset += 6;
    if (!file.Has(offset, size)) RaiseInvalidResourceFile();
    AddItem(u"10", AnsiToWide(0, name), u"0", file.Slice(offset, size));
}

void TZRResResourceImage::Load32Bit(std::string_view bytes) {
    const ByteReader file(bytes);
    // The file must start with the empty 32-byte entry: data size 0 and a header size whose low
    // byte is 0x20.
    if (file.Size() < kEmptyEntrySize || file.DWord(0) != 0 || file.Byte(4) != 0x20) RaiseInvalidResourceFile();
    size_t offset = kEmptyEntrySize;
    while (offset < file.Size()) {
        offset = AlignUp4(offset, file.Size());
        // A truncated entry header, or a zero header size, ends the loop quietly and keeps the
        // items already added.
        if (!file.Has(offset, 8)) break;
        const uint32_t dataSize = file.DWord(offset);
        const uint32_t headerSize = file.DWord(offset + 4);
        offset += 8;
        if (headerSize == 0) break;
        // The name follows the type directly; only the fixed fields start on a 4-byte boundary.
        std::u16string type = ReadKey(file, offset);
        std::u16string name = ReadKey(file, offset);
        offset = AlignUp4(offset, file.Size());
        if (!file.Has(offset, kFixedFieldsSize)) break;
        // The standard fixed fields are data version, memory flags, language, version and
        // characteristics; only the language, at +6, is used.
        const uint16_t language = file.Word(offset + 6);
        offset = AlignUp4(offset + kFixedFieldsSize, file.Size());
        // Data running past the end is an error, unlike a cut header.
        if (!file.Has(offset, dataSize)) RaiseInvalidResourceFile();
        AddItem(std::move(type), std::move(name), DecimalText(language), file.Slice(offset, dataSize));
        offset += dataSize;
    }
}

void TZRResResourceImage::AddItem(std::u16string type, std::u16string name, std::u16string language,
                                  std::string_view data) {
    // The item's fields are set before its data, so subclasses that parse in SetData can see their
    // type, name and language.
    std::unique_ptr<TZRResourceImageItem> item = GetItemClass(type)(this);
    item->SetResType(std::move(type));
    item->SetName(std::move(name));
    item->SetLanguage(std::move(language));
    item->SetData(data.data(), static_cast<uint32_t>(data.size()));
    Items().Add(std::move(item));
}

}  // namespace localizer
