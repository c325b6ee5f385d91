/*
 * Splits a text into words and walks them in order, asking the dictionary about each one. The
 * caller answers each misspelled word with Change, ChangeAll, Ignore, IgnoreAll or Add, then calls
 * Next again. position_ marks where the search goes on, and a change makes the text split again on
 * the next search.
 */
#include "ui/spelling/TSpellCheckSession.h"

#include <unicode/uchar.h>

#include "ui/spelling/THunspellDictionary.h"

namespace localizer {
namespace {

// Diacritic marks count as letters, so a word with combining accents stays one word.
bool IsLetter(char16_t c) { return u_isalpha(c) || u_hasBinaryProperty(c, UCHAR_DIACRITIC); }
bool IsJoiner(char16_t c) { return c == u'\'' || c == u'\u2019' || c == u'-'; }
bool IsWordCharacter(char16_t c) { return IsLetter(c) || u_isdigit(c); }

bool HasDigit(const std::u16string& text, const TWordSpan& span) {
    for (size_t i = span.Start; i < span.Start + span.Length; ++i)
        if (u_isdigit(text[i])) return true;
    return false;
}

}  // namespace

std::vector<TWordSpan> SplitWords(const std::u16string& text) {
    std::vector<TWordSpan> words;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsWordCharacter(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        // A joiner is kept only before a word character: "don't" is one word, "well-" gives
        // "well", and "a--b" gives "a" and "b".
        while (i < text.size() && (IsWordCharacter(text[i]) ||
                                   (IsJoiner(text[i]) && i + 1 < text.size() && IsWordCharacter(text[i + 1]))))
            ++i;
        words.push_back({start, i - start});
    }
    return words;
}

TSpellCheckSession::TSpellCheckSession(THunspellDictionary& dictionary, std::u16string text)
    : dictionary_(dictionary), text_(std::move(text)) {}

std::optional<TWordSpan> TSpellCheckSession::Next() {
    if (textChanged_) {
        words_ = SplitWords(text_);
        textChanged_ = false;
    }
    for (const TWordSpan& span : words_) {
        // Words before the position are already dealt with, and words containing a digit are never
        // checked.
        if (span.Start < position_ || HasDigit(text_, span)) continue;
        const std::u16string word = Word(span);
        if (auto change = changes_.find(word); change != changes_.end()) {
            Change(span, change->second);
            // A change-all word is replaced without asking; the recursive call splits the text
            // again and goes on after the replacement.
            return Next();
        }
        if (ignored_.count(word) || dictionary_.Check(word)) continue;
        return span;
    }
    // At the end the position moves to the text's end, so later calls also return nothing.
    position_ = text_.size();
    return std::nullopt;
}

std::vector<std::u16string> TSpellCheckSession::Suggestions(const TWordSpan& span) { return dictionary_.Suggest(Word(span)); }

void TSpellCheckSession::Change(const TWordSpan& span, const std::u16string& replacement) {
    corrections_.push_back({span.Start, Word(span), replacement});
    text_.replace(span.Start, span.Length, replacement);
    textChanged_ = true;
    // Start refers to the text before the change; the search goes on after the replacement, so the
    // replacement itself is not checked.
    position_ = span.Start + replacement.size();
}

void TSpellCheckSession::ChangeAll(const TWordSpan& span, const std::u16string& replacement) {
    changes_[Word(span)] = replacement;
    Change(span, replacement);
}

void TSpellCheckSession::Ignore(const TWordSpan& span) { position_ = span.Start + span.Length; }

void TSpellCheckSession::IgnoreAll(const TWordSpan& span) {
    ignored_.insert(Word(span));
    Ignore(span);
}

void TSpellCheckSession::Add(const TWordSpan& span) {
    dictionary_.Add(Word(span));
    Ignore(span);
}

}  // namespace localizer
