#pragma once
// Reading a version resource (VS_VERSIONINFO block), as the Windows version functions do.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

struct FixedFileInfo {
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
};

struct LanguageCodePage {
    uint16_t language;
    uint16_t codePage;
};

// One block of the version tree as it lies in the data.
struct VersionBlock {
    std::u16string Key;
    std::string_view Value;   // the value's bytes (a text value: UTF-16 with its zero)
    size_t ChildrenBegin = 0;  // offsets of the children within the data
    size_t End = 0;
};

// A view over the bytes of a 32-bit version resource; the bytes must outlive it.
// Malformed data never reads outside the block: lookups then find nothing.
class VersionInfoQuery {
public:
    explicit VersionInfoQuery(std::string_view data) : data_(data) {}

    // VerQueryValue: "\" for the fixed part, "\VarFileInfo\Translation",
    // "\StringFileInfo\040704E4\FileDescription". Returns the raw value bytes.
    std::optional<std::string_view> QueryValue(std::string_view subBlock) const;
    std::optional<FixedFileInfo> Fixed() const;
    std::vector<LanguageCodePage> Translations() const;
    // A string value as UTF-16 without its terminating zero.
    std::optional<std::u16string> QueryString(std::string_view subBlock) const;

    // The root block (VS_VERSION_INFO) and the blocks directly under a block, in order.
    std::optional<VersionBlock> Root() const;
    std::vector<VersionBlock> Children(const VersionBlock& parent) const;
    // A text value without its terminating zero.
    static std::u16string Text(std::string_view value);

private:
    std::string_view data_;
};

}  // namespace localizer
