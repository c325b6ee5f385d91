#pragma once
// Language identifiers as the BCP 47 tags that XLIFF and TMX files carry (de-DE, fr, zh-Hant-TW),
// for the languages the locale table knows.
#include <string>
#include <string_view>
#include <vector>

#include "env/LangId.h"

namespace localizer {

// Empty when the locale table or the tag mapping does not know the identifier.
std::string LanguageTag(LangID id);
// The same; raises EInterchangeError "The language $%4.4x has no language tag" instead of empty.
std::string RequiredLanguageTag(LangID id);
// The identifier of a tag (letter case ignored, "_" taken as "-"); 0 when the tag names no
// language of the locale table.
LangID LangIdFromTag(std::string_view tag);
// Whether the tag names the language: its own tag, or a tag that names it without its sort
// order ("es-ES" for Spanish with the traditional sort, "es-ES-u-co-trad"), letter case and
// "_" or "-" as LangIdFromTag takes them.
bool TagNamesLanguage(std::string_view tag, LangID id);
// The language of the tag among the candidates: the tag's own language when it is one of them
// (or there are none), else the candidate the tag names (TagNamesLanguage); 0 when the tag
// names no language.
LangID CandidateLanguage(std::string_view tag, const std::vector<LangID>& candidates);
// A neutral filter (DE) passes all its variants; an empty list passes every language.
bool LanguageSelected(LangID id, const std::vector<LangID>& languages);

}  // namespace localizer
