#pragma once
// One interactive check of a text: finds the misspelled words in order and applies the user's
// answers (change, change all, ignore, ignore all, add). Words are runs of letters, joined by an
// inner apostrophe or hyphen; words with digits are passed over.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace localizer {

class THunspellDictionary;

struct TWordSpan {
    size_t Start = 0, Length = 0;
};

std::vector<TWordSpan> SplitWords(const std::u16string& text);

// One change of the text: the word at Start (in the text as it was before) replaced.
struct TTextCorrection {
    size_t Start = 0;
    std::u16string Word, Replacement;
};

class TSpellCheckSession {
public:
    TSpellCheckSession(THunspellDictionary& dictionary, std::u16string text);

    // The next misspelled word from the current position (words to change always are changed on
    // the way); nothing at the end. Throws ESpellEncoding.
    std::optional<TWordSpan> Next();
    std::u16string Word(const TWordSpan& span) const { return text_.substr(span.Start, span.Length); }
    std::vector<std::u16string> Suggestions(const TWordSpan& span);

    void Change(const TWordSpan& span, const std::u16string& replacement);
    void ChangeAll(const TWordSpan& span, const std::u16string& replacement);
    void Ignore(const TWordSpan& span);
    void IgnoreAll(const TWordSpan& span);
    void Add(const TWordSpan& span);

    const std::u16string& Text() const { return text_; }
    // The changes made to the text, in order.
    const std::vector<TTextCorrection>& Corrections() const { return corrections_; }

private:
    THunspellDictionary& dictionary_;
    std::u16string text_;
    size_t position_ = 0;
    std::vector<TWordSpan> words_;  // of the text, split again after a change
    bool textChanged_ = true;
    std::set<std::u16string> ignored_;
    std::map<std::u16string, std::u16string> changes_;
    std::vector<TTextCorrection> corrections_;
};

}  // namespace localizer
