#include "model/project/VersionResource.h"

#include "env/AnsiCase.h"
#include "env/AtomicFile.h"
#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/LittleEndian.h"
#include "env/SystemCodePages.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "restools/VersionBlockWriter.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

constexpr size_t kRootHeaderSize = 92;
constexpr size_t kMaxTextLength = 4095;
constexpr uint32_t kFlagDebug = 1, kFlagPreRelease = 2, kFlagPrivateBuild = 8, kFlagSpecialBuild = 32;

size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

// Numbers outside the block read as 0.
class BlockReader {
public:
    explicit BlockReader(std::string_view data) : reader_(data) {}

    bool Has(size_t offset, size_t size) const { return reader_.Has(offset, size); }
    uint16_t Word(size_t offset) const { return Has(offset, 2) ? reader_.Word(offset) : 0; }
    uint32_t DWord(size_t offset) const { return Has(offset, 4) ? reader_.DWord(offset) : 0; }
    // UTF-16 units from offset up to and including a zero unit (or the end); offset moves past them.
    std::u16string Text(size_t& offset) const {
        std::u16string text;
        while (Has(offset, 2)) {
            char16_t unit = static_cast<char16_t>(Word(offset));
            offset += 2;
            if (unit == 0) break;
            text += unit;
        }
        return text;
    }
    size_t Size() const { return reader_.Size(); }

private:
    ByteReader reader_;
};

std::string Ansi(const std::u16string& text) { return WideToAnsi(SystemAnsiCodePage(), text); }

void ReadStringTable(TVersionInfo& info, const BlockReader& reader, size_t& pos) {
    size_t tableStart = pos;
    size_t tableEnd = tableStart + reader.Word(tableStart);
    pos += 6;
    reader.Text(pos);
    while (pos < tableEnd && pos < reader.Size()) {
        pos = Align4(pos);
        size_t entryStart = pos;
        size_t entryLength = reader.Word(entryStart);
        pos += 6;
        std::u16string key = reader.Text(pos);
        pos = Align4(pos);
        std::u16string value = reader.Text(pos);
        info.AddLabel(Ansi(key), Ansi(value));
        if (entryLength < 6) break;  // a zero length would never advance
        pos = entryStart + entryLength;
    }
}

}  // namespace

void ReadVersionResource(TVersionInfo& info, std::string_view resource) {
    BlockReader reader(resource);
    if (!reader.Has(0, kRootHeaderSize) || reader.Word(2) != 52) throw Exception(SInvalidVersionHeaderSize);
    info.Valid = true;
    const uint32_t versionMS = reader.DWord(48), versionLS = reader.DWord(52), flags = reader.DWord(68);
    info.MajorVer = static_cast<uint16_t>(versionMS >> 16);
    info.MinorVer = static_cast<uint16_t>(versionMS);
    info.Release = static_cast<uint16_t>(versionLS >> 16);
    info.Build = static_cast<uint16_t>(versionLS);
    info.Debug = flags & kFlagDebug;
    info.PreRelease = flags & kFlagPreRelease;
    info.PrivateBuild = flags & kFlagPrivateBuild;
    info.SpecialBuild = flags & kFlagSpecialBuild;

    size_t pos = kRootHeaderSize;
    while (pos < reader.Size()) {
        pos = Align4(pos);
        size_t blockPos = pos + 6;
        if (!AnsiSameText(Ansi(reader.Text(blockPos)), "StringFileInfo")) return;
        pos = Align4(blockPos);
        ReadStringTable(info, reader, pos);
    }
}

namespace {

std::u16string LimitedText(unsigned codePage, const std::string& text) {
    std::u16string wide = AnsiToWide(codePage, text);
    return wide.size() > kMaxTextLength ? std::u16string() : wide;
}

void WriteFixedFileInfo(VersionBlockWriter& out, const TVersionInfo& info) {
    const uint32_t versionMS = static_cast<uint32_t>(info.MajorVer) << 16 | info.MinorVer;
    const uint32_t versionLS = static_cast<uint32_t>(info.Release) << 16 | info.Build;
    const uint32_t flags = (info.Debug ? kFlagDebug : 0) | (info.PreRelease ? kFlagPreRelease : 0) |
                           (info.PrivateBuild ? kFlagPrivateBuild : 0) | (info.SpecialBuild ? kFlagSpecialBuild : 0);
    for (uint32_t value : {0xFEEF04BDu, 0x10000u, versionMS, versionLS, versionMS, versionLS, 0x3Fu, flags, 4u, 2u,
                           0u, 0u, 0u})
        out.DWord(value);
}

void WriteLabel(VersionBlockWriter& out, unsigned codePage, const TVersionInfoLabel& label) {
    size_t start = out.Size();
    out.Word(0);
    out.Word(0);
    out.Word(1);
    out.WideText(LimitedText(codePage, label.Key));
    out.Pad();
    const std::u16string value = LimitedText(codePage, DecodeStorageForm(label.Translation));
    out.WideText(value);
    out.Pad();
    out.CloseBlock(start);
    out.PatchWord(start + 2, static_cast<uint16_t>(value.size() + 1));
}

}  // namespace

void WriteVersionResource(const TVersionInfo& info, const std::string& fileName, LangID language) {
    const unsigned codePage = LanguageAnsiCodePage(language);
    VersionBlockWriter out;
    out.EmptyEntry();
    const size_t entry = out.EntryHeader(0, TResId::Of(16), TResId::Of(1), 0x30, static_cast<uint16_t>(language));

    const size_t root = out.Block(52, 0, u"VS_VERSION_INFO");
    WriteFixedFileInfo(out, info);
    const size_t stringFileInfo = out.Block(0, 0, u"StringFileInfo");
    const std::string tableKey = Format("%8.8x", {(static_cast<uint32_t>(language) << 16) + codePage});
    const size_t table = out.Block(0, 0, std::u16string(tableKey.begin(), tableKey.end()));
    for (size_t i = 0; i < info.Count(); ++i)
        if (!info.Label(i).Translation.empty()) WriteLabel(out, codePage, info.Label(i));
    out.CloseBlock(table);
    out.CloseBlock(stringFileInfo);

    const size_t varFileInfo = out.Block(0, 0, u"VarFileInfo");
    out.Block(4, 0, u"Translation");
    out.DWord(static_cast<uint32_t>(language & 0xFFFF) | codePage << 16);
    out.PatchWord(varFileInfo + 32, 36);
    out.CloseBlock(varFileInfo);

    const uint32_t dataSize = static_cast<uint32_t>(out.Size() - root);
    out.PatchDWord(entry, dataSize);
    out.PatchWord(root, static_cast<uint16_t>(dataSize));
    WriteFileAtomically(ResolvePath(ExpandDelphiMacros(fileName)), out.Bytes());
}

}  // namespace localizer
