/*
 * Walks the primary languages found in the locale table in ascending order. For each one it
 * reports every sublanguage from 0 to 63 that has an abbreviated name in the given code page.
 */
#include "uilang/AbbreviatedLanguages.h"

#include <algorithm>
#include <vector>

#include "env/LocaleTable.h"

namespace localizer {

namespace {

// Only primary languages with an entry in the locale table can have an abbreviated name.
const std::vector<uint32_t>& PrimaryLanguages() {
    // Built once on the first call: the table's primary ids are sorted and made unique, so each is
    // visited once, in ascending order.
    static const std::vector<uint32_t> primaries = [] {
        std::vector<uint32_t> list;
        for (const LocaleTableEntry& e : LocaleTableEntries()) list.push_back(PrimaryLangId(e.langId));
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    }();
    return primaries;
}

}  // namespace

void ForEachAbbreviatedLanguage(unsigned codePage, LocaleTextCopy copy,
                                const std::function<void(LangID id, std::string abbreviation)>& visit) {
    auto abbreviation = [&](uint32_t primary, uint32_t sub) {
        return LocaleTextInCodePage(codePage, MakeLangId(primary, sub), LocaleInfo::AbbrevLangName, copy);
    };
    for (uint32_t primary : PrimaryLanguages()) {
        // A primary with no name for sublanguages 0 and 1 is skipped entirely, even when a higher
        // sublanguage would have one.
        if (abbreviation(primary, 0).empty() && abbreviation(primary, 1).empty()) continue;
        for (uint32_t sub = 0; sub <= 63; ++sub) {
            std::string text = abbreviation(primary, sub);
            if (!text.empty()) visit(MakeLangId(primary, sub), std::move(text));
        }
    }
}

}  // namespace localizer
