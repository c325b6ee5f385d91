/*
 * Checks the display texts of language identifiers for every display style, and the combined
 * identifier, abbreviation and name text that both collection item types show.
 */
#include "uilang/LanguageDisplayName.h"

#include <gtest/gtest.h>

#include "uilang/TZRLCLanguageCollection.h"
#include "uilang/TZRLSLanguageCollection.h"

namespace localizer {
namespace {

using S = TZRLCLangDisplayStyle;

TEST(LanguageDisplayName, GivesEachStyle) {
    struct Case {
        S style;
        const char* germany;  // 0x0407
        const char* neutral;  // 0x0007
    };
    // Language names arrive cut before the parenthesis, trailing space included, and the country
    // styles add a space and the parenthesised country. Hence "German  (Germany)" with two spaces,
    // and "German  " for the neutral identifier, which has no country.
    const Case cases[] = {
        {S::lsldsAbbrevLangName, "DEU", "DE"},
        {S::lsldsLangName, "German ", "German "},
        {S::lsldsNativeLangName, "Deutsch", "Deutsch"},
        {S::lsldsEngLangName, "German", "German"},
        {S::lsldsLangAndCountryName, "German  (Germany)", "German  "},
        {S::lsldsNativeLangAndCountryName, "Deutsch (Deutschland)", "Deutsch "},
        {S::lsldsEngLangAndCountryName, "German (Germany)", "German "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.germany);
        EXPECT_EQ(LanguageDisplayName(0x0407, c.style), c.germany);
        EXPECT_EQ(LanguageDisplayName(0x0007, c.style), c.neutral);
        EXPECT_EQ(LanguageDisplayName(0x4007, c.style), "") << "unknown identifiers show nothing";
    }
    EXPECT_EQ(LanguageDisplayName(0x0C0A, S::lsldsEngLangAndCountryName), "Spanish (Spain)");
}

TEST(LanguageDisplayName, ItemsShowIdentifierAbbreviationAndName) {
    // The text is "$", four upper-case hex digits, "/", the abbreviation, " - " and the
    // language-and-country text.
    const std::pair<LangID, const char*> cases[] = {
        {0x0407, "$0407/DEU - German  (Germany)"},
        {0x040E, "$040E/HUN - Hungarian  (Hungary)"},
        {0x0C0A, "$0C0A/ESN - Spanish  (Spain)"},
        {0x0007, "$0007/DE - German  "},
    };
    for (const auto& [id, expected] : cases) {
        TZRLCLanguageCollectionItem switcherItem;
        switcherItem.SetLangID(id);
        EXPECT_EQ(switcherItem.DisplayName(), expected);
        TZRLSLanguageCollectionItem item;
        // The cast fits the 16-bit setter of the ZRLS item.
        item.SetLanguageID(static_cast<uint16_t>(id));
        EXPECT_EQ(item.DisplayName(), expected);
    }
}

}  // namespace
}  // namespace localizer
