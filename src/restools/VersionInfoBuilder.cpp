/*
 * Writes a VersionInfoContent in the layout that VersionInfoQuery reads back: a root block holding
 * the 52-byte fixed part, a StringFileInfo block with one string table, and a VarFileInfo block
 * with one Translation pair. Block takes the value length, the type and the key, and returns a
 * handle. CloseBlock takes that handle, so blocks close in reverse order of opening and children
 * are written between the two calls. Pad comes before a block that follows a text value, so the
 * next child starts on a four-byte boundary.
 */
#include "restools/VersionInfoBuilder.h"

#include <cstdio>

#include "restools/VersionBlockWriter.h"

namespace localizer {
namespace {

// The block type word: VersionInfoQuery treats type 1 as text and counts a text value's length in
// UTF-16 units, not bytes.
constexpr uint16_t kBinary = 0, kText = 1;

// Widens each byte to one UTF-16 unit, so keys must be ASCII.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void WriteStringValue(VersionBlockWriter& out, const std::string& name, const std::u16string& value) {
    out.Pad();
    // The value length counts UTF-16 units including the terminating zero, e.g. "1.0" gives 4.
    const size_t block = out.Block(static_cast<uint16_t>(value.size() + 1), kText, Ascii(name));
    out.WideText(value);
    out.CloseBlock(block);
}

}  // namespace

// Child blocks begin on a four-byte boundary; a block's length ends with its last child, unpadded.
std::string BuildVersionInfo(const VersionInfoContent& content) {
    VersionBlockWriter out;
    // 52 bytes is the thirteen DWORDs written below, and the reader refuses a fixed part shorter
    // than that.
    const size_t root = out.Block(52, kBinary, u"VS_VERSION_INFO");
    const FixedFileInfo& f = content.fixed;
    // The signature comes first because Fixed() checks it at offset 0 and reads the fields from
    // offset 8 on. The trailing two zeros fill the last two DWORDs of the 52 bytes.
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, f.fileVersionMS, f.fileVersionLS, f.productVersionMS,
                       f.productVersionLS, f.fileFlagsMask, f.fileFlags, f.fileOS, f.fileType, f.fileSubtype,
                       0u, 0u})
        out.DWord(v);

    // Value length 0: these blocks carry only children.
    const size_t stringFileInfo = out.Block(0, kText, u"StringFileInfo");
    char tableKey[16];
    // Eight hex digits, language then code page, e.g. 0x0409 and 1252 give "040904E4"; this key is
    // the path segment for QueryString.
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", content.translation.language, content.translation.codePage);
    const size_t table = out.Block(0, kText, Ascii(tableKey));
    for (const auto& [name, value] : content.strings) WriteStringValue(out, name, value);
    out.CloseBlock(table);
    out.CloseBlock(stringFileInfo);

    // The last string value may end on a two-byte boundary, so VarFileInfo is aligned first.
    out.Pad();
    const size_t varFileInfo = out.Block(0, kText, u"VarFileInfo");
    // Binary, so 4 is in bytes: one language word and one code-page word.
    const size_t translation = out.Block(4, kBinary, u"Translation");
    out.Word(content.translation.language);
    out.Word(content.translation.codePage);
    out.CloseBlock(translation);
    out.CloseBlock(varFileInfo);
    // The root closes last so that its length covers both info blocks.
    out.CloseBlock(root);
    return out.Take();
}

}  // namespace localizer
