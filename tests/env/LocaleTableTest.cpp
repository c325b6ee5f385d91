/*
 * Tests the built-in locale table. Every entry has a nonzero primary language and an abbreviation,
 * and its identifier finds that same entry again. A few known locales give the expected names and
 * default code pages in UTF-8 and UTF-16. Identifiers not in the table give a null entry and empty
 * text.
 */
#include "env/LocaleTable.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

TEST(LocaleTable, HoldsSeveralHundredEntriesFoundByIdentifier) {
    const auto entries = LocaleTableEntries();
    EXPECT_GT(entries.size(), 300u);
    for (const auto& e : entries) {
        EXPECT_NE(PrimaryLangId(e.langId), 0u);
        EXPECT_FALSE(e.abbrevLangName.empty()) << std::hex << e.langId;
        // Comparing addresses shows the lookup returns the table's own entry, and that no
        // identifier appears twice before it.
        EXPECT_EQ(FindLocaleEntry(e.langId), &e);
    }
}

struct KnownLocale {
    LangID id;
    const char* abbreviation;
    const char* engLangName;
    const char* nativeLangName;
    const char* engCountryName;
    // Code pages are given back as decimal text, not as numbers.
    const char* ansiCodePage;
    const char* oemCodePage;
};

TEST(LocaleTable, AnswersForWellKnownLocales) {
    const KnownLocale cases[] = {
        {0x0409, "ENU", "English", "English", "United States", "1252", "437"},
        {0x0407, "DEU", "German", "Deutsch", "Germany", "1252", "850"},
        {0x0411, "JPN", "Japanese", "日本語", "Japan", "932", "932"},
        {0x0419, "RUS", "Russian", "русский", "Russia", "1251", "866"},
        {0x040E, "HUN", "Hungarian", "magyar", "Hungary", "1250", "852"},
        {0x0804, "CHS", "Chinese (Simplified)", "中文 (简体)", "China", "936", "936"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.abbreviation);
        EXPECT_EQ(LocaleInfoUtf8(c.id, LocaleInfo::AbbrevLangName), c.abbreviation);
        EXPECT_EQ(LocaleInfoUtf8(c.id, LocaleInfo::EngLangName), c.engLangName);
        EXPECT_EQ(LocaleInfoUtf8(c.id, LocaleInfo::NativeLangName), c.nativeLangName);
        EXPECT_EQ(LocaleInfoUtf8(c.id, LocaleInfo::EngCountryName), c.engCountryName);
        EXPECT_EQ(LocaleInfoUtf8(c.id, LocaleInfo::DefaultAnsiCodePage), c.ansiCodePage);
        EXPECT_EQ(LocaleInfoUtf8(c.id, LocaleInfo::DefaultOemCodePage), c.oemCodePage);
    }
    EXPECT_EQ(LocaleInfoWide(0x0407, LocaleInfo::LangName), u"German (Germany)");
    EXPECT_EQ(LocaleInfoWide(0x0407, LocaleInfo::NativeCountryName), u"Deutschland");
    EXPECT_EQ(LocaleInfoWide(0x0407, LocaleInfo::CountryName), u"Germany");
}

TEST(LocaleTable, UnknownIdentifiersHaveNoAnswer) {
    // 0x10407 differs from 0x0407 only above the low 16 bits, so it must not match after
    // truncation.
    for (LangID id : {0x0000u, 0x0400u, 0x4007u, 0x03FFu, 0x10407u}) {
        EXPECT_EQ(FindLocaleEntry(id), nullptr) << std::hex << id;
        EXPECT_EQ(LocaleInfoWide(id, LocaleInfo::AbbrevLangName), u"");
        EXPECT_EQ(LocaleInfoUtf8(id, LocaleInfo::DefaultAnsiCodePage), "");
    }
}

}  // namespace
}  // namespace localizer
