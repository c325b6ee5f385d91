#include "env/TextSearch.h"

#include "env/AnsiCase.h"
#include "env/CharSet.h"

namespace localizer {
namespace {

constexpr CharSet kWordDelimiters = {0, ' ', '!', '+', ',', '-', '.', '/', ':', ';'};

bool IsDelimiter(char c) { return kWordDelimiters.Contains(static_cast<unsigned char>(c)); }

// Finds pattern in the search copy of text from index from on. before(k) gives the byte
// in front of a candidate at index k.
template <typename Before>
size_t FindFrom(std::string_view searched, std::string_view text, std::string_view pattern, size_t from,
                bool wholeWord, Before before) {
    for (size_t k = searched.find(pattern, from); k != std::string_view::npos; k = searched.find(pattern, k + 1)) {
        if (!wholeWord) return k;
        const char after = k + pattern.size() < text.size() ? text[k + pattern.size()] : '\0';
        if (IsDelimiter(before(k)) && IsDelimiter(after)) return k;
    }
    return std::string_view::npos;
}

}  // namespace

size_t FindText(std::string_view pattern, std::string_view text, long start, bool caseSensitive, bool wholeWord) {
    if (pattern.empty()) return 0;
    const size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
    if (from >= text.size()) return 0;
    const std::string upperText = caseSensitive ? std::string() : AnsiUpperCase(text);
    const std::string upperPattern = caseSensitive ? std::string() : AnsiUpperCase(pattern);
    const size_t found = FindFrom(caseSensitive ? text : upperText, text, caseSensitive ? pattern : upperPattern,
                                  from, wholeWord, [&](size_t k) { return k ? text[k - 1] : '\0'; });
    return found == std::string_view::npos ? 0 : found + 1;
}

std::string ReplaceAllText(std::string_view text, std::string_view pattern, std::string_view replacement,
                           bool caseSensitive, bool wholeWord) {
    if (pattern.empty()) return std::string(text);
    const std::string upperText = caseSensitive ? std::string() : AnsiUpperCase(text);
    const std::string upperPattern = caseSensitive ? std::string() : AnsiUpperCase(pattern);
    const std::string_view searched = caseSensitive ? text : std::string_view(upperText);
    const std::string_view searchedPattern = caseSensitive ? pattern : std::string_view(upperPattern);

    std::string result;
    size_t copied = 0;  // text before this index is in result, replaced
    for (;;) {
        // Right after a replacement the byte in front is the replacement's last one.
        const size_t k = FindFrom(searched, text, searchedPattern, copied, wholeWord, [&](size_t at) {
            if (at > copied) return text[at - 1];
            return result.empty() ? '\0' : result.back();
        });
        if (k == std::string_view::npos) break;
        result.append(text.substr(copied, k - copied)).append(replacement);
        copied = k + pattern.size();
    }
    return result.append(text.substr(copied));
}

}  // namespace localizer
