#pragma once
// Search and replace in ANSI text, optionally ignoring case (ANSI upper case) and for whole
// words only. Word delimiters: the bytes 0, space, ! + , - . / : ; and no others; the text's
// start and end count as delimiters.
#include <string>
#include <string_view>

namespace localizer {

// The 1-based position of the first match at or after start (below 1 counts as 1), or 0.
// An empty pattern matches nowhere.
size_t FindText(std::string_view pattern, std::string_view text, long start, bool caseSensitive, bool wholeWord);
// Replaces every match, searching on just after each inserted replacement.
std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement,
                           bool caseSensitive, bool wholeWord);

}  // namespace localizer
