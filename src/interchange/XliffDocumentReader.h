#pragma once
// The units of an XLIFF 1.2 document as the merge needs them, checked for the document's
// structure: root, namespace and version, ids present and unique per <file>, a <source> each.
// Elements count by their local name (tools add XLIFF 1.1 units with a prefix); the PO header
// that translate-toolkit adds as a unit is no unit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

// The longest id, original, target language and state read, in bytes.
inline constexpr size_t kMaxXliffNameLength = 4096;

// Texts in UTF-8.
struct TXliffUnit {
    std::string Id;
    // The names the unit may carry an item's name in, the id first: its resname, and the source
    // locations of translate-toolkit's PO conversions.
    std::vector<std::string> Names;
    bool Protected = false;  // translate="no"
    std::optional<bool> Approved;  // approved="yes" or "no"; none when not given
    std::string Source;
    std::optional<std::string> Target;
    std::string TargetState;  // empty when the target has none
    // Inline codes of the target that its source does not hold (InlineCodes).
    bool TargetAddsCodes = false;
};

struct TXliffFile {
    std::string Original;
    std::string TargetLanguage;  // empty when not given
    std::vector<TXliffUnit> Units;
};

// Raises EInterchangeError naming the file (name) and what is wrong: not well-formed, not UTF-8
// (nor an encoding its declaration or byte-order mark names), not XLIFF 1.2, a name too long.
std::vector<TXliffFile> ReadXliffDocument(std::string_view bytes, const std::string& name);

}  // namespace localizer
