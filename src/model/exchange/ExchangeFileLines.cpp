/*
 * Splits exchange text into trimmed lines and picks section names and tab-separated fields out of
 * them. Every result is a view into the caller's text, so that text must outlive the vectors and
 * views returned here.
 */
#include "model/exchange/ExchangeFileLines.h"

namespace localizer {
namespace {

std::string_view TrimSpacesAndTabs(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot fail here because a non-blank was found. For "  ab \t", first is 2
    // and last is 3, giving "ab".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<std::string_view> TrimmedExchangeLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final "\n" ends the loop without an empty last line. An empty line inside the text
    // ("a\n\nb") still yields an empty view, which the merge skips.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(TrimSpacesAndTabs(line));
        start = end + 1;
    }
    return lines;
}

std::string_view ExchangeSectionName(std::string_view section) {
    // Drops the first character unconditionally, so the caller must pass a non-empty section line.
    // A missing closing bracket is tolerated.
    section.remove_prefix(1);
    if (section.ends_with(']')) section.remove_suffix(1);
    return section;
}

std::string_view ExchangeField(std::string_view line, int n) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const size_t tab = line.find('\t', start);
        // A line with fewer than n-1 tabs yields an empty field, which cannot be told from a field
        // that is present but empty. For "a\tb", field 2 is "b" and field 3 is empty.
        if (tab == std::string_view::npos) return {};
        start = tab + 1;
    }
    const size_t end = line.find('\t', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace localizer
