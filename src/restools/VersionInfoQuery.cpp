/*
 * Reads a version resource as a tree of blocks. Each block is a header of three 16-bit words
 * (length, value length, type), a zero-terminated UTF-16 key, padding to four bytes, the value,
 * more padding, then its children. ReadBlock clamps every offset to the enclosing block, and
 * ForEachChild walks siblings from ChildrenBegin to End. QueryValue splits a backslash path and
 * descends through FindChild, matching keys without regard to ASCII case. Fixed, Translations and
 * QueryString decode the value bytes that QueryValue returns.
 */
#include "restools/VersionInfoQuery.h"

#include <cstring>

#include "env/AnsiCase.h"
#include "env/LittleEndian.h"

namespace localizer {
namespace {

// The first DWORD of the fixed part; Fixed() refuses a value without it.
constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// The callers check the range first.
uint16_t Word(std::string_view data, size_t offset) { return ByteReader(data).Word(offset); }
uint32_t DWord(std::string_view data, size_t offset) { return ByteReader(data).DWord(offset); }

// Rounds up to a multiple of four, e.g. 38 becomes 40 and 40 stays 40.
size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

std::optional<VersionBlock> ReadBlock(std::string_view data, size_t offset, size_t limit) {
    // The three header words need six bytes inside the limit.
    if (offset + 6 > limit) return std::nullopt;
    size_t length = Word(data, offset);
    // A length below six would not even cover the block's own header.
    if (length < 6) return std::nullopt;
    VersionBlock block;
    // A length that claims more than the parent holds is cut to the parent's end, so no later read
    // passes it.
    block.End = std::min(offset + length, limit);
    size_t valueLength = Word(data, offset + 2);
    bool text = Word(data, offset + 4) == 1;
    size_t pos = offset + 6;
    // The key ends at its zero or, when there is none, at the block's end.
    while (pos + 2 <= block.End) {
        char16_t c = static_cast<char16_t>(Word(data, pos));
        pos += 2;
        if (c == 0) break;
        block.Key += c;
    }
    // For the root at offset 0 with the key "VS_VERSION_INFO" (15 units plus the zero, 32 bytes),
    // pos is 6 + 32 = 38 and the value starts at 40.
    size_t valueBegin = std::min(Align4(pos), block.End);
    // A text value length counts UTF-16 units, so it is doubled; either way it is cut to what is
    // left of the block.
    size_t valueBytes = std::min(text ? valueLength * 2 : valueLength, block.End - valueBegin);
    block.Value = data.substr(valueBegin, valueBytes);
    // Continuing the root example: 40 + 52 = 92, already aligned, so the children start at 92.
    block.ChildrenBegin = std::min(Align4(valueBegin + valueBytes), block.End);
    return block;
}

// The name's bytes go through unsigned char first, so a byte above 127 is not sign-extended before
// the comparison.
bool SameKey(const std::u16string& key, std::string_view name) {
    if (key.size() != name.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        if (UpperCaseAscii(key[i]) != UpperCaseAscii(static_cast<char16_t>(static_cast<unsigned char>(name[i]))))
            return false;
    }
    return true;
}

// Calls visit for each child until it returns false.
template <typename Visit>
void ForEachChild(std::string_view data, const VersionBlock& parent, Visit visit) {
    // Each child is read within the parent's end, and the walk stops at the first place where no
    // block fits.
    size_t offset = parent.ChildrenBegin;
    while (auto child = ReadBlock(data, offset, parent.End)) {
        if (!visit(*child)) return;
        // The next sibling starts on a four-byte boundary after this child.
        size_t next = Align4(child->End);
        // Stops rather than loop when the next offset would not move forward.
        if (next <= offset) return;
        offset = next;
    }
}

std::optional<VersionBlock> FindChild(std::string_view data, const VersionBlock& parent, std::string_view name) {
    std::optional<VersionBlock> found;
    ForEachChild(data, parent, [&](VersionBlock& child) {
        // Taking the first match and returning false ends the walk, so a duplicate key later on is
        // never seen.
        if (SameKey(child.Key, name)) found = std::move(child);
        return !found;
    });
    return found;
}

}  // namespace

// The root is read against the whole data, so its length is clamped to data_.size().
std::optional<VersionBlock> VersionInfoQuery::Root() const { return ReadBlock(data_, 0, data_.size()); }

std::vector<VersionBlock> VersionInfoQuery::Children(const VersionBlock& parent) const {
    std::vector<VersionBlock> children;
    ForEachChild(data_, parent, [&](VersionBlock& child) {
        children.push_back(std::move(child));
        return true;
    });
    return children;
}

std::u16string VersionInfoQuery::Text(std::string_view value) {
    std::u16string text;
    // Reads whole UTF-16 units and drops an odd trailing byte; an empty value gives an empty
    // string.
    for (size_t i = 0; i + 2 <= value.size(); i += 2) {
        char16_t c = static_cast<char16_t>(Word(value, i));
        if (c == 0) break;
        text += c;
    }
    return text;
}

// Empty segments are skipped, so "\" yields the root's own value (the fixed part) and doubled or
// trailing backslashes change nothing. For "\VarFileInfo\Translation" the walk goes root, then
// VarFileInfo, then Translation.
std::optional<std::string_view> VersionInfoQuery::QueryValue(std::string_view subBlock) const {
    auto block = Root();
    if (!block) return std::nullopt;
    size_t pos = 0;
    while (pos < subBlock.size()) {
        size_t next = subBlock.find('\\', pos);
        if (next == std::string_view::npos) next = subBlock.size();
        if (next > pos) {
            block = FindChild(data_, *block, subBlock.substr(pos, next - pos));
            if (!block) return std::nullopt;
        }
        // After the last segment pos is past the end, which ends the loop.
        pos = next + 1;
    }
    return block->Value;
}

std::optional<FixedFileInfo> VersionInfoQuery::Fixed() const {
    auto value = QueryValue("\\");
    // 52 bytes are needed because the last field read lies at bytes 40 to 43.
    if (!value || value->size() < 52 || DWord(*value, 0) != kFixedFileInfoSignature) return std::nullopt;
    FixedFileInfo info;
    uint32_t* fields[] = {&info.fileVersionMS, &info.fileVersionLS, &info.productVersionMS,
                          &info.productVersionLS, &info.fileFlagsMask, &info.fileFlags,
                          &info.fileOS, &info.fileType, &info.fileSubtype};
    // Field i lies at 8 + 4i, skipping the signature and the DWORD after it: fileVersionMS at 8,
    // fileSubtype at 40.
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = DWord(*value, 8 + 4 * i);
    return info;
}

std::vector<LanguageCodePage> VersionInfoQuery::Translations() const {
    std::vector<LanguageCodePage> result;
    auto value = QueryValue("\\VarFileInfo\\Translation");
    if (!value) return result;
    // One pair per four bytes; a shorter tail is ignored, and a missing Translation block gives an
    // empty list.
    for (size_t i = 0; i + 4 <= value->size(); i += 4) result.push_back({Word(*value, i), Word(*value, i + 2)});
    return result;
}

std::optional<std::u16string> VersionInfoQuery::QueryString(std::string_view subBlock) const {
    auto value = QueryValue(subBlock);
    // A missing block gives nullopt, while an empty value gives an empty string.
    if (!value) return std::nullopt;
    return Text(*value);
}

}  // namespace localizer
