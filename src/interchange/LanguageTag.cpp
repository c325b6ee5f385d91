/*
 * Converts between Windows language identifiers and BCP 47 tags through ICU's LCID mapping,
 * accepting only identifiers the locale table finds. LanguageTag and LangIdFromTag are the two
 * directions. TagNamesLanguage also matches two identifiers whose locales share language, script
 * and region. CandidateLanguage and LanguageSelected use these to match a file's tags against a
 * chosen list of languages.
 */
#include "interchange/LanguageTag.h"

#include <unicode/uloc.h>

#include <algorithm>

#include "env/Format.h"
#include "env/LocaleTable.h"
#include "interchange/InterchangeMessages.h"

namespace localizer {

// ICU maps Windows language identifiers to locales and locales to tags.
std::string LanguageTag(LangID id) {
    if (id == 0 || !FindLocaleEntry(id)) return {};
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(id, locale, sizeof locale, &status);
    // A truncated locale name counts as failure, because the buffer would then hold no terminated
    // string for the next ICU call.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
    char tag[ULOC_FULLNAME_CAPACITY];
    status = U_ZERO_ERROR;
    const int32_t length = uloc_toLanguageTag(locale, tag, sizeof tag, true, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
    const std::string result(tag, static_cast<size_t>(length));
    // ICU gives "und" for an undetermined language, which is treated the same as no tag.
    return result == "und" ? std::string() : result;
}

std::string RequiredLanguageTag(LangID id) {
    std::string tag = LanguageTag(id);
    if (tag.empty()) throw EInterchangeError(Format(SNoLanguageTag, {static_cast<unsigned>(id)}));
    return tag;
}

LangID LangIdFromTag(std::string_view tag) {
    // Tags too long for the locale buffer are rejected before any parsing.
    if (tag.empty() || tag.size() >= ULOC_FULLNAME_CAPACITY) return 0;
    std::string text(tag);
    std::replace(text.begin(), text.end(), '_', '-');
    char locale[ULOC_FULLNAME_CAPACITY];
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(text.c_str(), locale, sizeof locale, &parsed, &status);
    // The whole tag must be consumed: a tag that ICU parses only in part gives 0, not the language
    // of its readable prefix.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || parsed != static_cast<int32_t>(text.size()))
        return 0;
    const LangID id = uloc_getLCID(locale);
    return id != 0 && FindLocaleEntry(id) ? id : 0;
}

namespace {

// The language, script and region of the identifier's locale, without the variant or keywords
// that carry a sort order; empty when ICU does not know the identifier.
std::string BaseLocale(LangID id) {
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(id, locale, sizeof locale, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
    // The parts start empty, so a locale without a script yields a string like "es__ES". Both
    // sides are built the same way, so only equal language, script and region compare equal.
    char language[ULOC_LANG_CAPACITY] = "", script[ULOC_SCRIPT_CAPACITY] = "", country[ULOC_COUNTRY_CAPACITY] = "";
    uloc_getLanguage(locale, language, sizeof language, &status);
    uloc_getScript(locale, script, sizeof script, &status);
    uloc_getCountry(locale, country, sizeof country, &status);
    // status carries through all three calls, so a failure in any of them gives an empty result.
    if (U_FAILURE(status)) return {};
    return std::string(language) + "_" + script + "_" + country;
}

}  // namespace

bool TagNamesLanguage(std::string_view tag, LangID id) {
    const LangID named = LangIdFromTag(tag);
    if (named == 0 || id == 0) return false;
    if (named == id) return true;
    const std::string base = BaseLocale(named);
    // An empty base never matches, so two identifiers that ICU cannot map are not taken as the
    // same language.
    return !base.empty() && base == BaseLocale(id);
}

LangID CandidateLanguage(std::string_view tag, const std::vector<LangID>& candidates) {
    const LangID named = LangIdFromTag(tag);
    // When the tag's own language is already selected, it wins over any candidate that would only
    // match by base locale.
    if (named == 0 || LanguageSelected(named, candidates)) return named;
    for (LangID candidate : candidates)
        if (TagNamesLanguage(tag, candidate)) return candidate;
    // When no candidate matches, the tag's own language is returned even though it is not among
    // the candidates.
    return named;
}

bool LanguageSelected(LangID id, const std::vector<LangID>& languages) {
    if (languages.empty()) return true;
    return std::any_of(languages.begin(), languages.end(), [id](LangID selected) {
        // A candidate with sublanguage 0 matches every identifier with the same primary language;
        // a neutral German, for example, selects German of Germany and of Austria.
        return selected == id || (SubLangId(selected) == 0 && PrimaryLangId(selected) == PrimaryLangId(id));
    });
}

}  // namespace localizer
