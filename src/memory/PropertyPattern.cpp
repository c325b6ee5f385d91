/*
 * Normalizes item paths and matches them against the patterns of the highlight and hide lists.
 */
#include "memory/PropertyPattern.h"

#include "env/AnsiCase.h"

namespace localizer {

std::string NormalizePropertyPath(std::string_view path) {
    std::string result(path);
    for (;;) {
        const size_t open = result.find('[');
        if (open == std::string::npos) break;
        const size_t close = result.find(']', open);
        if (close == std::string::npos) break;
        // Example: "A.Items[2].Caption" becomes "A.Items.Caption".
        result.erase(open, close - open + 1);
    }
    // Each ".." loses both dots, so "A..B" becomes "AB".
    for (size_t dots; (dots = result.find("..")) != std::string::npos;) result.erase(dots, 2);
    return result;
}

bool MatchesPropertyPattern(std::string_view normalizedPath, std::string_view pattern) {
    if (pattern.empty()) return false;
    if (SameText(normalizedPath, pattern)) return true;
    if (pattern.substr(0, 2) != "?.") return false;
    // tail keeps the dot: "?.Caption" gives ".Caption", so "A.Caption" matches but "A.MyCaption"
    // does not.
    const std::string_view tail = pattern.substr(1);
    return normalizedPath.size() >= tail.size() && SameText(normalizedPath.substr(normalizedPath.size() - tail.size()), tail);
}

}  // namespace localizer
