/*
 * Searches ANSI text, optionally ignoring case and matching whole words only, and replaces every
 * match. Case-insensitive searches run on upper-case copies of text and pattern, while the bytes
 * around a candidate are read from the original text. Replacement walks left to right, never
 * rescanning inserted text, and can give each replacement the letter case of what it replaced.
 */
#include "env/TextSearch.h"

#include "env/AnsiCase.h"
#include "env/CharSet.h"
#include "env/IcuCodePage.h"

namespace localizer {
namespace {

// The 0 byte is a delimiter so that a text's start and end, which the lookups report as 0, count
// as word boundaries.
constexpr CharSet kWordDelimiters = {0, ' ', '!', '+', ',', '-', '.', '/', ':', ';'};

bool IsDelimiter(char c) { return kWordDelimiters.Contains(static_cast<unsigned char>(c)); }

// ASCII text, or the system code page 0, needs no code-page tables.
std::string UpperIn(unsigned codePage, std::string_view text) {
    if (codePage == 0 || IsAscii(text)) return AnsiUpperCase(text);
    return AnsiUpperCaseIn(codePage, text);
}

std::string LowerIn(unsigned codePage, std::string_view text) {
    if (codePage == 0 || IsAscii(text)) return AnsiLowerCase(text);
    return AnsiLowerCaseIn(codePage, text);
}

// Finds pattern in the search copy of text from index from on. before(k) gives the byte
// in front of a candidate at index k.
template <typename Before>
size_t FindFrom(std::string_view searched, std::string_view text, std::string_view pattern, size_t from,
                bool wholeWord, Before before) {
    // In whole-word mode a rejected candidate moves the search on by one byte, so overlapping
    // candidates are still tried.
    for (size_t k = searched.find(pattern, from); k != std::string_view::npos; k = searched.find(pattern, k + 1)) {
        if (!wholeWord) return k;
        // Past the end of the text the following byte is 0, a delimiter.
        const char after = k + pattern.size() < text.size() ? text[k + pattern.size()] : '\0';
        if (IsDelimiter(before(k)) && IsDelimiter(after)) return k;
    }
    return std::string_view::npos;
}

// One character of a text in its code page: a lead byte and the byte after it, or one byte.
struct TCharacter {
    // At is a byte index into the text; Size is 1 or 2.
    size_t At, Size;
};

template <typename Visit>
void ForEachCharacter(std::string_view text, unsigned codePage, Visit visit) {
    const IcuCodePage* page = IcuCodePage::For(codePage);
    for (size_t at = 0; at < text.size();) {
        // A lead byte in the last position has no partner and counts as a single byte.
        const bool lead = page && page->IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
        const TCharacter character{at, lead ? 2u : 1u};
        // The visitor returns false to stop the walk early.
        if (!visit(character)) return;
        at += character.Size;
    }
}

enum class TLetterCase { None, Capital, Small };

// A character whose lower-case form differs is a capital; one whose upper-case form differs is
// small; digits and punctuation are neither.
TLetterCase CaseOf(std::string_view character, unsigned codePage) {
    if (LowerIn(codePage, character) != character) return TLetterCase::Capital;
    if (UpperIn(codePage, character) != character) return TLetterCase::Small;
    return TLetterCase::None;
}

}  // namespace

size_t FindText(std::string_view pattern, std::string_view text, long start, bool caseSensitive, bool wholeWord,
                unsigned codePage) {
    // An empty pattern, or a start beyond the text, finds nothing and returns 0.
    if (pattern.empty()) return 0;
    // start is 1-based: 1 and anything below it search from index 0, and 5 searches from index 4.
    const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
    if (from >= text.size()) return 0;
    const std::string upperText = caseSensitive ? std::string() : UpperIn(codePage, text);
    const std::string upperPattern = caseSensitive ? std::string() : UpperIn(codePage, pattern);
    const size_t found = FindFrom(caseSensitive ? text : upperText, text, caseSensitive ? pattern : upperPattern,
                                  from, wholeWord, [&](size_t k) { return k ? text[k - 1] : '\0'; });
    // A match at index 0 is reported as 1, so 0 can mean not found.
    return found == std::string_view::npos ? 0 : found + 1;
}

std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement,
                           bool caseSensitive, bool wholeWord) {
    // Uses the system code page and leaves each replacement as typed.
    return ReplaceAllMatches(text, pattern, replacement, caseSensitive, wholeWord, 0, false).Text;
}

TReplacedText ReplaceAllMatches(std::string_view text, std::string_view pattern, std::string_view replacement,
                                bool caseSensitive, bool wholeWord, unsigned codePage, bool keepCase) {
    if (pattern.empty()) return {std::string(text), 0};
    const std::string upperText = caseSensitive ? std::string() : UpperIn(codePage, text);
    const std::string upperPattern = caseSensitive ? std::string() : UpperIn(codePage, pattern);
    const std::string_view searched = caseSensitive ? text : std::string_view(upperText);
    const std::string_view searchedPattern = caseSensitive ? pattern : std::string_view(upperPattern);
    // With a case-sensitive search the found text already matches the pattern's case, so there is
    // nothing to keep.
    keepCase = keepCase && !caseSensitive;

    TReplacedText result;
    size_t copied = 0;  // text before this index is in result, replaced
    for (;;) {
        // Right after a replacement the byte in front is the replacement's last one.
        const size_t k = FindFrom(searched, text, searchedPattern, copied, wholeWord, [&](size_t at) {
            // Once a replacement is made, the byte in front of a candidate at copied is the
            // replacement's last byte. Replacing the whole word "-" by "a" in "--" therefore gives
            // "a-", because the second "-" now follows 'a'.
            if (at > copied) return text[at - 1];
            return result.Text.empty() ? '\0' : result.Text.back();
        });
        // Searching resumes at copied, after the replaced text, so a replacement that contains the
        // pattern is never matched again and the loop ends.
        if (k == std::string_view::npos) break;
        result.Text.append(text.substr(copied, k - copied));
        result.Text.append(keepCase ? KeepLetterCase(text.substr(k, pattern.size()), replacement, codePage)
                                    : std::string(replacement));
        ++result.Count;
        copied = k + pattern.size();
    }
    result.Text.append(text.substr(copied));
    return result;
}

std::string KeepLetterCase(std::string_view found, std::string_view replacement, unsigned codePage) {
    size_t capitals = 0, smalls = 0;
    TLetterCase first = TLetterCase::None;
    // Counts capitals and small letters in the found text and records which kind comes first;
    // caseless characters are skipped.
    ForEachCharacter(found, codePage, [&](TCharacter c) {
        const TLetterCase letterCase = CaseOf(found.substr(c.At, c.Size), codePage);
        if (letterCase == TLetterCase::None) return true;
        if (first == TLetterCase::None) first = letterCase;
        ++(letterCase == TLetterCase::Capital ? capitals : smalls);
        return true;
    });
    // A found text that starts with a small letter, or has no letters, keeps the replacement as
    // typed.
    if (first != TLetterCase::Capital) return std::string(replacement);
    // Example: "FOO" (3 capitals, 0 small) turns "bar" into "BAR".
    if (smalls == 0 && capitals >= 2) return UpperIn(codePage, replacement);
    // Example: "FoO" has 2 capitals and gives "bar" unchanged, while "Foo" and "F" each have one
    // capital and go on below.
    if (capitals != 1) return std::string(replacement);
    std::string result(replacement);
    // Only the first cased character of the replacement is made a capital; returning false ends
    // the walk, so "bar" becomes "Bar".
    ForEachCharacter(replacement, codePage, [&](TCharacter c) {
        const std::string_view character = replacement.substr(c.At, c.Size);
        if (CaseOf(character, codePage) == TLetterCase::None) return true;
        result.replace(c.At, c.Size, UpperIn(codePage, character));
        return false;
    });
    return result;
}

}  // namespace localizer
