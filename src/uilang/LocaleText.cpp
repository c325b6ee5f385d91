/*
 * Fetches one locale field as ANSI text and trims it by the caller's copy. The wide answer is
 * converted to the requested code page. A neutral language without an answer falls back to its
 * first sublanguage. Some language names are cut before "(", and a neutral language's abbreviation
 * is cut to two characters, counted as characters only for ZRLCUClasses.
 */
#include "uilang/LocaleText.h"

#include "env/CodePage.h"
#include "env/SystemCodePages.h"
#include "uilang/CharacterText.h"

namespace localizer {

namespace {

// GetLocaleInfoA into a buffer of 256 bytes: an answer that does not fit fails.
constexpr size_t kBufferSize = 256;

std::string AskSystem(unsigned codePage, LangID id, LocaleInfo type) {
    const std::u16string wide = LocaleInfoWide(id, type);
    if (wide.empty()) return {};
    std::string text = WideToAnsi(codePage, wide);
    // Converted text of 256 bytes or more becomes empty rather than shortened, as the fixed buffer
    // would fail.
    return text.size() < kBufferSize ? text : std::string();
}

bool CutsAtParenthesis(LocaleTextCopy copy, LocaleInfo type) {
    switch (type) {
        case LocaleInfo::LangName:
        case LocaleInfo::EngLangName: return true;
        // The General copy keeps the native name whole, even when it holds a parenthesis.
        case LocaleInfo::NativeLangName: return copy != LocaleTextCopy::General;
        default: return false;
    }
}

}  // namespace

std::string LocaleTextInCodePage(unsigned codePage, LangID id, LocaleInfo type, LocaleTextCopy copy) {
    const bool neutral = SubLangId(id) == 0;
    std::string text = AskSystem(codePage, id, type);
    // The retry uses sublanguage 1 of the same primary language, e.g. 0x0007 becomes 0x0407. That
    // identifier is not neutral, so the recursion goes at most one level deep.
    if (text.empty() && neutral) text = LocaleTextInCodePage(codePage, MakeLangId(PrimaryLangId(id), 1), type, copy);

    // Code page 0 counts every byte as a character.
    const unsigned characters = copy == LocaleTextCopy::ZRLCUClasses ? codePage : 0;
    if (CutsAtParenthesis(copy, type)) text = TextBeforeCharacter(characters, text, '(');
    // The inner retry leaves the abbreviation whole, and this outer call shortens it: a
    // three-letter "DEU" becomes "DE".
    if (type == LocaleInfo::AbbrevLangName && neutral) text = LeftCharacters(characters, text, 2);
    return text;
}

std::string LocaleText(LangID id, LocaleInfo type, LocaleTextCopy copy) {
    return LocaleTextInCodePage(SystemAnsiCodePage(), id, type, copy);
}

}  // namespace localizer
