/*
 * Converts between a binary version resource and TVersionInfo. Reading checks the root header,
 * decodes the fixed part's version numbers and flags, and collects labels from the leading
 * StringFileInfo blocks, converting UTF-16 to the system ANSI code page. Writing builds a 32-bit
 * .RES image with VersionBlockWriter: an empty entry, the entry header, the VS_VERSION_INFO root
 * with its fixed part, one string table for the language and its ANSI code page, and VarFileInfo.
 * Sizes only known at the end are patched in afterwards, and the file is written atomically.
 */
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
#include "restools/ResourceTypes.h"
#include "restools/VersionBlockWriter.h"
#include "restools/VersionInfoQuery.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// A resource shorter than this is rejected before any block is parsed.
constexpr size_t kRootHeaderSize = 92;
// Texts longer than this many UTF-16 units are written empty, not cut short.
constexpr size_t kMaxTextLength = 4095;
// Bits of the fixed part's flags dword, read from offset 28 and written in the same positions.
constexpr uint32_t kFlagDebug = 1, kFlagPreRelease = 2, kFlagPrivateBuild = 8, kFlagSpecialBuild = 32;

std::string Ansi(const std::u16string& text) { return WideToAnsi(SystemAnsiCodePage(), text); }

// Numbers of the fixed part, read whatever its signature; missing ones read as 0.
void ReadFixedPart(TVersionInfo& info, std::string_view fixed) {
    const ByteReader reader(fixed);
    const auto dword = [&](size_t offset) { return reader.Has(offset, 4) ? reader.DWord(offset) : 0u; };
    const uint32_t versionMS = dword(8), versionLS = dword(12), flags = dword(28);
    info.MajorVer = static_cast<uint16_t>(versionMS >> 16);
    info.MinorVer = static_cast<uint16_t>(versionMS);
    info.Release = static_cast<uint16_t>(versionLS >> 16);
    info.Build = static_cast<uint16_t>(versionLS);
    info.Debug = flags & kFlagDebug;
    info.PreRelease = flags & kFlagPreRelease;
    info.PrivateBuild = flags & kFlagPrivateBuild;
    info.SpecialBuild = flags & kFlagSpecialBuild;
}

}  // namespace

// The strings come from the first string table of each StringFileInfo block that leads the
// root's children.
void ReadVersionResource(TVersionInfo& info, std::string_view resource) {
    const ByteReader header(resource);
    // The word at offset 2 must be 52, the value WriteVersionResource gives the root block.
    if (!header.Has(0, kRootHeaderSize) || header.Word(2) != 52) throw Exception(SInvalidVersionHeaderSize);
    const VersionInfoQuery query(resource);
    const std::optional<VersionBlock> root = query.Root();
    // Valid is set even when no root block is found.
    info.Valid = true;
    ReadFixedPart(info, root ? root->Value : std::string_view());
    if (!root) return;
    for (const VersionBlock& child : query.Children(*root)) {
        // Reading stops at the first child that is not StringFileInfo, so blocks after it are
        // never read.
        if (!AnsiSameText(Ansi(child.Key), "StringFileInfo")) return;
        const std::vector<VersionBlock> tables = query.Children(child);
        if (tables.empty()) continue;
        // Only the first table is read. AddLabel keeps a key's first value, so a repeat in a later
        // block changes nothing.
        for (const VersionBlock& label : query.Children(tables.front()))
            info.AddLabel(Ansi(label.Key), Ansi(VersionInfoQuery::Text(label.Value)));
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
    // The product version repeats the file version.
    for (uint32_t value : {0xFEEF04BDu, 0x10000u, versionMS, versionLS, versionMS, versionLS, 0x3Fu, flags, 4u, 2u,
                           0u, 0u, 0u})
        out.DWord(value);
}

void WriteLabel(VersionBlockWriter& out, unsigned codePage, const TVersionInfoLabel& label) {
    size_t start = out.Size();
    // The length words are placeholders, patched once the key and value are written.
    out.Word(0);
    out.Word(0);
    out.Word(1);
    out.WideText(LimitedText(codePage, label.Key));
    out.Pad();
    // Translations are kept in storage form and decoded before conversion to UTF-16.
    const std::u16string value = LimitedText(codePage, DecodeStorageForm(label.Translation));
    out.WideText(value);
    out.Pad();
    out.CloseBlock(start);
    // The value length counts UTF-16 units plus the terminator: "abc" gives 4.
    out.PatchWord(start + 2, static_cast<uint16_t>(value.size() + 1));
}

}  // namespace

void WriteVersionResource(const TVersionInfo& info, const std::string& fileName, LangID language) {
    // Labels are converted with the language's own ANSI code page, not the system's.
    const unsigned codePage = LanguageAnsiCodePage(language);
    VersionBlockWriter out;
    out.EmptyEntry();
    // The position is kept so the entry's data size can be patched at the end.
    const size_t entry = out.EntryHeader(0, TResId::Of(kRtVersion), TResId::Of(1), 0x30, static_cast<uint16_t>(language));

    const size_t root = out.Block(52, 0, u"VS_VERSION_INFO");
    WriteFixedFileInfo(out, info);
    const size_t stringFileInfo = out.Block(0, 0, u"StringFileInfo");
    // Language in the high word and code page in the low, as 8 hex digits: 0x0407 with 1252 gives
    // "040704e4".
    const std::string tableKey = Format("%8.8x", {(static_cast<uint32_t>(language) << 16) + codePage});
    const size_t table = out.Block(0, 0, std::u16string(tableKey.begin(), tableKey.end()));
    for (size_t i = 0; i < info.Count(); ++i)
        if (!info.Label(i).Translation.empty()) WriteLabel(out, codePage, info.Label(i));
    out.CloseBlock(table);
    out.CloseBlock(stringFileInfo);

    const size_t varFileInfo = out.Block(0, 0, u"VarFileInfo");
    out.Block(4, 0, u"Translation");
    // In the Translation value, the order is reversed: language in the low word and code page in
    // the high.
    out.DWord(static_cast<uint32_t>(language & 0xFFFF) | codePage << 16);
    out.PatchWord(varFileInfo + 32, 36);
    out.CloseBlock(varFileInfo);

    // The size runs from the root block to the end. It goes into the entry header and, cut to 16
    // bits, into the root's length word.
    const uint32_t dataSize = static_cast<uint32_t>(out.Size() - root);
    out.PatchDWord(entry, dataSize);
    out.PatchWord(root, static_cast<uint16_t>(dataSize));
    WriteFileAtomically(ResolvePath(ExpandDelphiMacros(fileName)), out.Bytes());
}

}  // namespace localizer
