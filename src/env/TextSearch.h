#pragma once
// Search and replace in ANSI text, optionally ignoring case (ANSI upper case) and for whole
// words only. Word delimiters: the bytes 0, space, ! + , - . / : ; and no others; the text's
// start and end count as delimiters. Case is compared in a code page: 0 is the system's ANSI
// code page.
#include <string>
#include <string_view>

namespace localizer {

// The 1-based position of the first match at or after start (below 1 counts as 1), or 0.
// An empty pattern matches nowhere.
size_t FindText(std::string_view pattern, std::string_view text, long start, bool caseSensitive, bool wholeWord,
                unsigned codePage = 0);
// Replaces every match, searching on just after each inserted replacement.
std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement,
                           bool caseSensitive, bool wholeWord);

struct TReplacedText {
    std::string Text;
    size_t Count = 0;  // the matches replaced
};
// ReplaceAllText in a code page; with keepCase and a search that ignores case, each replacement
// takes the letter case of the text it replaces (KeepLetterCase).
TReplacedText ReplaceAllMatches(std::string_view text, std::string_view pattern, std::string_view replacement,
                                bool caseSensitive, bool wholeWord, unsigned codePage, bool keepCase);

// The replacement in the letter case of the text found: all capitals when the found text's letters
// (two or more) all are; its first letter a capital when only the found text's first letter is one;
// otherwise (all small letters, mixed, no letters) as typed.
std::string KeepLetterCase(std::string_view found, std::string_view replacement, unsigned codePage);

}  // namespace localizer
