/*
 * Checks two case-insensitive lookups from a language abbreviation to a language identifier.
 * AbbreviationToLangId walks the language collection and returns the first item that matches, even
 * when one is added at the very end. LangIdFromAbbreviation is compared with a brute-force scan
 * over all identifiers where the last match wins. Unknown, empty or space-padded codes give 0.
 */
#include "uilang/AbbreviationToLangId.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "UilangTestSupport.h"
#include "uilang/TZRLSLanguageCollection.h"

namespace localizer {
namespace {

std::string Upper(std::string text) {
    // Goes through unsigned char, because toupper and tolower are undefined for negative char
    // values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(AbbreviationToLangId, FindsTheFirstItemIgnoringCase) {
    const std::pair<const char*, LangID> cases[] = {
        {"de", 0x0007},  {"DE", 0x0007},  {"DEU", 0x0407}, {"deu", 0x0407}, {"DES", 0x0807},
        {"ZZZ", 0x3809},  // English (Indonesia), the first of many
        {"XYZ", 0},      {"", 0},         {"DEU ", 0},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(AbbreviationToLangId(text), id) << text;
}

TEST(AbbreviationToLangId, FindsEveryItemOfTheCollectionUpToTheLast) {
    TZRLSLanguageCollection& languages = ZRLSwLanguageCollection();
    std::map<std::string, LangID> first;
    // emplace keeps only the first identifier seen for each upper-cased code, matching the
    // first-match rule.
    for (int i = 0; i < languages.Count(); ++i)
        first.emplace(Upper(languages.Items(i).LanguageAbbr()), languages.Items(i).LanguageID());
    for (const auto& [abbreviation, id] : first) {
        EXPECT_EQ(AbbreviationToLangId(abbreviation), id) << abbreviation;
        EXPECT_EQ(AbbreviationToLangId(Lower(abbreviation)), id) << abbreviation;
    }

    // The item added at the end shows the search reaches the last index; deleting it shows the
    // lookup sees the current collection.
    TZRLSLanguageCollectionItem& last = languages.Add();
    languages.SetLoading(true);
    last.SetLanguageID(0x2C1A);
    last.SetLanguageAbbr("QQQ");
    languages.SetLoading(false);
    EXPECT_EQ(AbbreviationToLangId("qqq"), 0x2C1Au);
    languages.Delete(languages.Count() - 1);
    EXPECT_EQ(AbbreviationToLangId("qqq"), 0u);
}

TEST(LangIdFromAbbreviation, EqualsTheLastMatchOfALoopOverAllIdentifiers) {
    std::map<std::string, LangID> last;
    for (const auto& [id, abbreviation] : testing::AbbreviatedLanguagesByBruteForce(LocaleTextCopy::General))
        last[Upper(abbreviation)] = id;
    // More than 200 codes, so the comparison covers a real range.
    ASSERT_GT(last.size(), 200u);
    for (const auto& [abbreviation, id] : last) {
        EXPECT_EQ(LangIdFromAbbreviation(abbreviation), id) << abbreviation;
        EXPECT_EQ(LangIdFromAbbreviation(Lower(abbreviation)), id) << abbreviation;
    }
    EXPECT_EQ(LangIdFromAbbreviation("DEU"), 0x0407u);
    EXPECT_EQ(LangIdFromAbbreviation("de"), 0x0007u);
    EXPECT_EQ(LangIdFromAbbreviation("CHS"), 0x7804u) << "the later of identifiers sharing an abbreviation";
    EXPECT_EQ(LangIdFromAbbreviation("ZZZ"), 0x0476u);
    EXPECT_EQ(LangIdFromAbbreviation("XYZ"), 0u);
    EXPECT_EQ(LangIdFromAbbreviation(""), 0u) << "an empty code names no language";
}

}  // namespace
}  // namespace localizer
