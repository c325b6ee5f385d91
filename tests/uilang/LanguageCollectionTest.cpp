/*
 * Checks the shared language collections against a brute-force scan of the locale table. The ZRLCU
 * collection must list every identifier that has an abbreviated name, ordered by primary language
 * then sublanguage, and must fill itself again after being emptied. The ZRLS collection must list
 * the same ZRLSw entries with synchronising turned off. Single items, obtained through Add or
 * built directly, must derive abbreviation from identifier and back only while synchronising is on
 * and the collection is not loading.
 */
#include <gtest/gtest.h>

#include "UilangTestSupport.h"
#include "env/LocaleTable.h"
#include "uilang/TZRLCLanguageCollection.h"
#include "uilang/TZRLSLanguageCollection.h"

namespace localizer {
namespace {

TEST(LanguageCollection, ListsEveryAbbreviatedLanguageByPrimaryThenSublanguage) {
    const auto expected = testing::AbbreviatedLanguagesByBruteForce(LocaleTextCopy::ZRLCUClasses);
    // The lower bound keeps an empty locale table from passing the element-by-element comparison
    // trivially.
    ASSERT_GT(expected.size(), 300u);
    const TZRLCLanguageCollection& languages = LanguageCollection();
    ASSERT_EQ(languages.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < languages.Count(); ++i) {
        EXPECT_EQ(languages.Items(i).GetLangID(), expected[i].first) << i;
        EXPECT_EQ(languages.Items(i).Abbreviation(), expected[i].second) << i;
        EXPECT_EQ(languages.Items(i).Collection(), &languages);
    }
    EXPECT_FALSE(languages.Filling());
    // An identifier is its sublanguage shifted left by ten over its primary language. So 0x0001
    // (primary 1, sublanguage 0) comes before 0x0401 (primary 1, sublanguage 1), and both come
    // before any primary 2 entry.
    EXPECT_EQ(languages.Items(0).GetLangID(), 0x0001u);
    EXPECT_EQ(languages.Items(1).GetLangID(), 0x0401u);
}

TEST(LanguageCollection, IsFilledAgainWhenFoundEmpty) {
    TZRLCLanguageCollection& languages = LanguageCollection();
    const int count = languages.Count();
    // Clearing the shared collection is undone by the next accessor call, which returns the same
    // object filled again with the earlier count.
    languages.Clear();
    EXPECT_EQ(&LanguageCollection(), &languages);
    EXPECT_EQ(languages.Count(), count);
}

TEST(ZRLSwLanguageCollection, ListsTheSameLanguagesWithoutSynchronising) {
    const auto expected = testing::AbbreviatedLanguagesByBruteForce(LocaleTextCopy::ZRLSw);
    const TZRLSLanguageCollection& languages = ZRLSwLanguageCollection();
    ASSERT_EQ(languages.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < languages.Count(); ++i) {
        EXPECT_EQ(languages.Items(i).LanguageID(), expected[i].first) << i;
        EXPECT_EQ(languages.Items(i).LanguageAbbr(), expected[i].second) << i;
        EXPECT_FALSE(languages.Items(i).Synchronise());
    }
}

TEST(TZRLSLanguageCollectionItem, SettersSynchroniseUnlessOffOrLoading) {
    TZRLSLanguageCollection collection;
    TZRLSLanguageCollectionItem& item = collection.Add();
    ASSERT_TRUE(item.Synchronise());
    item.SetLanguageID(0x0407);
    EXPECT_EQ(item.LanguageAbbr(), "DEU");
    // The abbreviation lookup accepts lower case: "de" yields the neutral 0x0007, while the stored
    // text keeps the case given.
    item.SetLanguageAbbr("de");
    EXPECT_EQ(item.LanguageID(), 0x0007);
    EXPECT_EQ(item.LanguageAbbr(), "de");
    item.SetLanguageAbbr("NoSuchLanguage");
    EXPECT_EQ(item.LanguageID(), 0);

    collection.SetLoading(true);
    item.SetLanguageID(0x040C);
    item.SetLanguageAbbr("XYZ");
    EXPECT_EQ(item.LanguageID(), 0x040C);
    EXPECT_EQ(item.LanguageAbbr(), "XYZ");
    collection.SetLoading(false);
    item.SetLanguageID(0x040C);
    EXPECT_EQ(item.LanguageAbbr(), "XYZ") << "only a new identifier synchronises";
    item.SetLanguageID(0x0419);
    EXPECT_EQ(item.LanguageAbbr(), "RUS");

    TZRLSLanguageCollectionItem quiet(&collection, false);
    quiet.SetLanguageID(0x0407);
    quiet.SetLanguageAbbr("FRA");
    EXPECT_EQ(quiet.LanguageID(), 0x0407);
    EXPECT_EQ(quiet.LanguageAbbr(), "FRA");
}

TEST(TZRLCLanguageCollectionItem, TakesTheAbbreviationOfItsIdentifier) {
    TZRLCLanguageCollection collection;
    TZRLCLanguageCollectionItem& item = collection.Add();
    item.SetLangID(0x0411);
    EXPECT_EQ(item.Abbreviation(), "JPN");
    item.SetLangID(0x0011);
    EXPECT_EQ(item.Abbreviation(), "JP");
    item.SetLangID(0x4007);
    EXPECT_EQ(item.Abbreviation(), "");
    EXPECT_EQ(collection.Count(), 1);
}

}  // namespace
}  // namespace localizer
