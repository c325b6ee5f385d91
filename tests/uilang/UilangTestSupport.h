#pragma once
// Shared helpers of the language-identifier tests.
#include <string>
#include <utility>
#include <vector>

#include "env/LangId.h"
#include "env/TranslatorRegistry.h"
#include "uilang/LocaleText.h"

namespace localizer::testing {

// Sets the system ANSI code page setting for the lifetime of the object.
class ScopedAnsiCodePage {
public:
    explicit ScopedAnsiCodePage(int codePage) {
        TZRRegistry registry;
        registry.OpenKey(kTranslatorKey, true);
        registry.WriteInteger("AnsiCodePage", codePage);
    }
    ~ScopedAnsiCodePage() {
        TZRRegistry registry;
        if (registry.OpenKey(kTranslatorKey, false)) registry.DeleteValue("AnsiCodePage");
    }
};

// Every identifier, primary 1..1023 then sublanguage 0..63, asked one by one: a primary
// language counts when (p, 0) or (p, 1) has an abbreviated name, then every (p, s) that has one.
inline std::vector<std::pair<LangID, std::string>> AbbreviatedLanguagesByBruteForce(LocaleTextCopy copy) {
    std::vector<std::pair<LangID, std::string>> result;
    auto abbreviation = [copy](uint32_t p, uint32_t s) {
        return LocaleTextInCodePage(1252, MakeLangId(p, s), LocaleInfo::AbbrevLangName, copy);
    };
    for (uint32_t p = 1; p <= 1023; ++p) {
        if (abbreviation(p, 0).empty() && abbreviation(p, 1).empty()) continue;
        for (uint32_t s = 0; s <= 63; ++s) {
            std::string text = abbreviation(p, s);
            if (!text.empty()) result.emplace_back(MakeLangId(p, s), text);
        }
    }
    return result;
}

}  // namespace localizer::testing
