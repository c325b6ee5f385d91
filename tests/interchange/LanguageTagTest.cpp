// Language identifiers and BCP 47 tags through the locale table.
#include <gtest/gtest.h>

#include "interchange/LanguageTag.h"

namespace localizer {
namespace {

TEST(LanguageTag, IdentifiersAndTagsMapBothWays) {
    struct Case {
        LangID id;
        const char* tag;
    };
    // Both the neutral 0x0007 and the regional identifiers must map to their tags and back again.
    const Case cases[] = {{0x0407, "de-DE"}, {0x0007, "de"},    {0x040C, "fr-FR"}, {0x0409, "en-US"},
                          {0x0419, "ru-RU"}, {0x0804, "zh-CN"}, {0x0411, "ja-JP"}, {0x0807, "de-CH"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageTag(c.id), c.tag);
        EXPECT_EQ(LangIdFromTag(c.tag), c.id) << c.tag;
    }
}

TEST(LanguageTag, TagsAreReadIgnoringCaseAndUnknownOnesNameNoLanguage) {
    // Tags are read ignoring case, and an underscore is accepted in place of the hyphen.
    EXPECT_EQ(LangIdFromTag("DE-de"), 0x0407u);
    EXPECT_EQ(LangIdFromTag("de_DE"), 0x0407u);
    // Unknown, private-use, wildcard, trailing-hyphen and malformed tags all give 0.
    for (const char* tag : {"", "xx-YY", "x-private", "*all*", "de-DE-", "not a tag"}) EXPECT_EQ(LangIdFromTag(tag), 0u) << tag;
    EXPECT_EQ(LanguageTag(0), "");
    // An identifier missing from the table gives the empty tag.
    EXPECT_EQ(LanguageTag(0x1234), "");
}

// A tag without a sort order names the language of either sort: es-ES finds Spanish with the
// traditional sort when the modern one is not asked for.
TEST(LanguageTag, ATagNamesTheLanguagesOfEverySortOrder) {
    constexpr LangID kTraditional = 0x040A, kModern = 0x0C0A, kMexican = 0x080A;
    EXPECT_TRUE(TagNamesLanguage("es-ES", kTraditional));
    EXPECT_TRUE(TagNamesLanguage("ES_es", kModern));
    EXPECT_FALSE(TagNamesLanguage("es-ES", kMexican));
    EXPECT_FALSE(TagNamesLanguage("xx-YY", kModern));
    // With a list, CandidateLanguage returns a listed identifier that the tag names (kModern when
    // both sorts are listed). With an empty list it returns the tag's own identifier.
    EXPECT_EQ(CandidateLanguage("es-ES", {kTraditional}), kTraditional);
    EXPECT_EQ(CandidateLanguage("es-ES", {kModern, kTraditional}), kModern);
    EXPECT_EQ(CandidateLanguage("es-ES", {}), LangIdFromTag("es-ES"));
    EXPECT_EQ(CandidateLanguage("es-MX", {kTraditional}), kMexican) << "not asked for: the caller counts it";
}

TEST(LanguageTag, ANeutralSelectionPassesItsVariants) {
    // An empty selection passes every language. A neutral identifier such as 0x0007 passes its
    // regional variants, for example 0x0807, while a regional identifier passes only itself.
    EXPECT_TRUE(LanguageSelected(0x0807, {}));
    EXPECT_TRUE(LanguageSelected(0x0807, {0x0007}));
    EXPECT_TRUE(LanguageSelected(0x0407, {0x040C, 0x0407}));
    EXPECT_FALSE(LanguageSelected(0x0807, {0x0407}));
    EXPECT_FALSE(LanguageSelected(0x040C, {0x0007}));
}

}  // namespace
}  // namespace localizer
