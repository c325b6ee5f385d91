#pragma once
// The languages a language collection lists, in its order: by primary language 1..1023,
// skipping a primary language when neither (p, 0) nor (p, 1) has an abbreviated name,
// then by sublanguage 0..63, every identifier with an abbreviated name.
#include <functional>
#include <string>

#include "env/LangId.h"
#include "uilang/LocaleText.h"

namespace localizer {

void ForEachAbbreviatedLanguage(unsigned codePage, LocaleTextCopy copy,
                                const std::function<void(LangID id, std::string abbreviation)>& visit);

}  // namespace localizer
