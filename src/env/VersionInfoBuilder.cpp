/*
 * Builds a Windows version-information resource as little-endian bytes from a tree of nodes. The
 * root carries the fixed file info, with a StringFileInfo block holding one string table and a
 * VarFileInfo block holding the Translation pair. Serialize writes each node as a six-byte header
 * of total length, value length and type, then its UTF-16 key, value and children.
 */
#include "env/VersionInfoBuilder.h"

#include <cstdio>

namespace localizer {
namespace {

struct Node {
    std::u16string key;
    bool text = true;
    std::string value;
    // For a text value the unit is UTF-16 characters including the terminator, not bytes.
    uint16_t valueLength = 0;  // characters for text, bytes for binary
    std::vector<Node> children;
};

void PutWord(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutDWord(std::string& out, uint32_t value) {
    PutWord(out, static_cast<uint16_t>(value));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

void Pad4(std::string& out) {
    while (out.size() % 4) out += '\0';
}

// Blocks always begin on a four-byte boundary of the resource, so local padding is enough.
std::string Serialize(const Node& node) {
    // The header is reserved here and filled in at the end, once the total length is known.
    std::string out(6, '\0');
    for (char16_t c : node.key) PutWord(out, c);
    PutWord(out, 0);
    Pad4(out);
    out += node.value;
    for (const Node& child : node.children) {
        Pad4(out);
        // The last child is not padded after, so a node's length excludes trailing padding; its
        // parent pads before the next sibling.
        out += Serialize(child);
    }
    std::string header;
    PutWord(header, static_cast<uint16_t>(out.size()));
    PutWord(header, node.valueLength);
    PutWord(header, node.text ? 1 : 0);
    // Example: the string "FileVersion" = "1.0" takes a 6-byte header, a 24-byte key that pads
    // from 30 to 32, and an 8-byte value, giving a length of 40 and a value length of 4.
    out.replace(0, 6, header);
    return out;
}

// Widens each byte to one UTF-16 unit, which is exact only for ASCII names.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

Node StringValue(const std::string& name, const std::u16string& value) {
    Node node{Ascii(name), true, {}, static_cast<uint16_t>(value.size() + 1), {}};
    for (char16_t c : value) PutWord(node.value, c);
    PutWord(node.value, 0);
    return node;
}

}  // namespace

std::string BuildVersionInfo(const VersionInfoContent& content) {
    // The value is 13 DWORDs, or 52 bytes: two constants, the eleven fields of content.fixed, and
    // two zero DWORDs.
    Node root{u"VS_VERSION_INFO", false, {}, 52, {}};
    const FixedFileInfo& f = content.fixed;
    for (uint32_t v : {0xFEEF04BDu, 0x00010000u, f.fileVersionMS, f.fileVersionLS, f.productVersionMS,
                       f.productVersionLS, f.fileFlagsMask, f.fileFlags, f.fileOS, f.fileType, f.fileSubtype,
                       0u, 0u})
        PutDWord(root.value, v);

    char tableKey[16];
    // Language 0x0409 with code page 0x04E4 gives the key "040904E4".
    std::snprintf(tableKey, sizeof tableKey, "%04X%04X", content.translation.language, content.translation.codePage);
    Node table{Ascii(tableKey), true, {}, 0, {}};
    for (const auto& [name, value] : content.strings) table.children.push_back(StringValue(name, value));
    root.children.push_back(Node{u"StringFileInfo", true, {}, 0, {table}});

    // Binary value of two WORDs: the same language and code page as the string table key.
    Node translation{u"Translation", false, {}, 4, {}};
    PutWord(translation.value, content.translation.language);
    PutWord(translation.value, content.translation.codePage);
    root.children.push_back(Node{u"VarFileInfo", true, {}, 0, {translation}});
    return Serialize(root);
}

}  // namespace localizer
