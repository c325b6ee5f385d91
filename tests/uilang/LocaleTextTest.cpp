/*
 * Checks LocaleText, which returns locale information for an identifier as text in the system ANSI
 * code page, for each of its three copies. Neutral identifiers get two-letter abbreviations and
 * names cut before the first parenthesis, and each copy cuts its own set of names. Code pages come
 * back as decimal digits and unknown identifiers as empty text. Characters outside the code page
 * set through ScopedAnsiCodePage do not survive conversion.
 */
#include "uilang/LocaleText.h"

#include <gtest/gtest.h>

#include "UilangTestSupport.h"

namespace localizer {
namespace {

constexpr LocaleTextCopy kCopies[] = {LocaleTextCopy::General, LocaleTextCopy::ZRLCUClasses, LocaleTextCopy::ZRLSw};

TEST(LocaleText, NeutralGermanIsDeAndNamedLikeGermanyCutBeforeTheParenthesis) {
    for (LocaleTextCopy copy : kCopies) {
        SCOPED_TRACE(static_cast<int>(copy));
        EXPECT_EQ(LocaleText(0x0007, LocaleInfo::AbbrevLangName, copy), "DE");
        EXPECT_EQ(LocaleText(0x0407, LocaleInfo::AbbrevLangName, copy), "DEU");
        // LocaleInfoUtf8 gives the uncut UTF-8 name, the reference the cut text is measured
        // against.
        const std::string germany = LocaleInfoUtf8(0x0407, LocaleInfo::LangName);
        ASSERT_EQ(germany, "German (Germany)");
        EXPECT_EQ(LocaleText(0x0007, LocaleInfo::LangName, copy), germany.substr(0, germany.find('(')));
        EXPECT_EQ(LocaleText(0x0407, LocaleInfo::LangName, copy), "German ");
    }
}

TEST(LocaleText, EachCopyCutsItsOwnNamesAtTheFirstParenthesis) {
    struct Case {
        LangID id;
        LocaleInfo type;
        const char* general;
        const char* others;  // ZRLCUClasses and ZRLSw
    };
    // Only the General copy keeps the native Serbian name whole. Country names are never cut, so
    // "Myanmar (Burma)" survives in every copy while the language name built around it stops at
    // its first parenthesis.
    const Case cases[] = {
        {0x241A, LocaleInfo::LangName, "Serbian ", "Serbian "},                    // Serbian (Latin, Serbia)
        {0x241A, LocaleInfo::NativeLangName, "srpski (latinica)", "srpski "},
        {0x241A, LocaleInfo::EngLangName, "Serbian ", "Serbian "},                 // Serbian (Latin)
        {0x0455, LocaleInfo::LangName, "Burmese ", "Burmese "},                    // Burmese (Myanmar (Burma))
        {0x0455, LocaleInfo::CountryName, "Myanmar (Burma)", "Myanmar (Burma)"},
        {0x0455, LocaleInfo::EngCountryName, "Myanmar (Burma)", "Myanmar (Burma)"},
        {0x241A, LocaleInfo::NativeCountryName, "Srbija", "Srbija"},
        {0x0407, LocaleInfo::NativeLangName, "Deutsch", "Deutsch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(LocaleText(c.id, c.type, LocaleTextCopy::General), c.general);
        EXPECT_EQ(LocaleText(c.id, c.type, LocaleTextCopy::ZRLCUClasses), c.others);
        EXPECT_EQ(LocaleText(c.id, c.type, LocaleTextCopy::ZRLSw), c.others);
    }
}

TEST(LocaleText, GivesCodePagesAsDigitsAndNothingForUnknownIdentifiers) {
    EXPECT_EQ(LocaleText(0x0411, LocaleInfo::DefaultAnsiCodePage, LocaleTextCopy::General), "932");
    EXPECT_EQ(LocaleText(0x0405, LocaleInfo::DefaultAnsiCodePage, LocaleTextCopy::General), "1250");
    EXPECT_EQ(LocaleText(0x0439, LocaleInfo::DefaultAnsiCodePage, LocaleTextCopy::General), "0") << "Unicode only";
    EXPECT_EQ(LocaleText(0x0419, LocaleInfo::DefaultOemCodePage, LocaleTextCopy::General), "866");
    // Neither an all-zero identifier, an unknown sublanguage of German nor an unknown primary
    // language yields an abbreviation in any copy.
    for (LangID id : {0x0000u, 0x4007u, 0x0200u})
        for (LocaleTextCopy copy : kCopies) EXPECT_EQ(LocaleText(id, LocaleInfo::AbbrevLangName, copy), "");
}

TEST(LocaleText, OnlySublanguageZeroCountsAsNeutral) {
    // 0x0033 has sublanguage zero and gets the two-letter neutral form; 0x7C04 has a non-zero
    // sublanguage (0x1F), so it gets three letters.
    EXPECT_EQ(LocaleText(0x0033, LocaleInfo::AbbrevLangName, LocaleTextCopy::ZRLSw), "ZZ");
    EXPECT_EQ(LocaleText(0x0433, LocaleInfo::AbbrevLangName, LocaleTextCopy::ZRLSw), "ZZZ");
    EXPECT_EQ(LocaleText(0x7C04, LocaleInfo::AbbrevLangName, LocaleTextCopy::General), "ZHH");
}

TEST(LocaleText, ConvertsToTheSystemAnsiCodePage) {
    // Characters the default system code page cannot represent come back as question marks, while
    // ASCII names pass unchanged.
    EXPECT_EQ(LocaleText(0x0411, LocaleInfo::NativeLangName, LocaleTextCopy::General), "???");
    EXPECT_EQ(LocaleText(0x0415, LocaleInfo::NativeCountryName, LocaleTextCopy::General), "Polska");
    EXPECT_EQ(LocaleText(0x0407, LocaleInfo::EngCountryName, LocaleTextCopy::General), "Germany");

    // The setting lasts until japanese leaves scope, so later tests see the default code page
    // again.
    testing::ScopedAnsiCodePage japanese(932);
    EXPECT_EQ(LocaleText(0x0411, LocaleInfo::NativeLangName, LocaleTextCopy::ZRLCUClasses), "\x93\xFA\x96\x7B\x8C\xEA");
    // "中文 (简体)": the general copy keeps the native name whole, the others cut it.
    const std::string zhongwen = "\x92\x86\x95\xB6 ";
    EXPECT_EQ(LocaleText(0x0804, LocaleInfo::NativeLangName, LocaleTextCopy::ZRLCUClasses), zhongwen);
    EXPECT_EQ(LocaleText(0x0804, LocaleInfo::NativeLangName, LocaleTextCopy::ZRLSw), zhongwen);
    // rfind with position 0 can match only at the start, so this checks that the general copy
    // begins with the cut text followed by the parenthesis.
    EXPECT_EQ(LocaleText(0x0804, LocaleInfo::NativeLangName, LocaleTextCopy::General).rfind(zhongwen + "(", 0), 0u);
    EXPECT_EQ(LocaleText(0x0011, LocaleInfo::AbbrevLangName, LocaleTextCopy::ZRLCUClasses), "JP");
}

}  // namespace
}  // namespace localizer
