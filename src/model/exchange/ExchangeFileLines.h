#pragma once
// The line structure of exchange files: trimmed lines, comments, sections and tab-separated fields.
#include <string_view>
#include <vector>

namespace localizer {

// The lines of the text, each trimmed of spaces and tabs; CRLF and LF both end a line.
std::vector<std::string_view> TrimmedExchangeLines(std::string_view text);

inline bool IsExchangeComment(std::string_view line) { return line.starts_with("//"); }
inline bool IsExchangeSection(std::string_view line) { return line.starts_with('['); }
// The section line without its brackets.
std::string_view ExchangeSectionName(std::string_view section);
// Field n (from 1) runs from the (n-1)-th tab to the n-th one or to the end of the line.
std::string_view ExchangeField(std::string_view line, int n);

}  // namespace localizer
