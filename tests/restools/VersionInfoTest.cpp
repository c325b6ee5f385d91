/*
 * Builds a version-info resource with BuildVersionInfo and reads it back with VersionInfoQuery,
 * checking the fixed part, the translation list and string lookups. It then feeds prefixes of the
 * same data and filler bytes to the query, which must find nothing or only consistent partial
 * results.
 */
#include <gtest/gtest.h>

#include "restools/VersionInfoBuilder.h"
#include "restools/VersionInfoQuery.h"

namespace localizer {
namespace {

VersionInfoContent SampleContent() {
    VersionInfoContent content;
    content.fixed.fileVersionMS = 0x00040001;
    content.fixed.fileVersionLS = 0x00020003;
    // Language 0x0407 with code page 1252 (0x04E4) gives the string table key 040704E4 used in the
    // queries.
    content.translation = {0x0407, 1252};
    content.strings = {{"FileDescription", u"Beschreibung"}, {"LegalCopyright", u"\u00A9 2026"}, {"Empty", u""}};
    return content;
}

TEST(VersionInfo, BuiltResourceAnswersEveryQuery) {
    const std::string data = BuildVersionInfo(SampleContent());
    VersionInfoQuery query(data);
    auto fixed = query.Fixed();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->fileVersionMS, 0x00040001u);
    EXPECT_EQ(fixed->fileVersionLS, 0x00020003u);
    ASSERT_EQ(query.Translations().size(), 1u);
    EXPECT_EQ(query.Translations()[0].language, 0x0407);
    EXPECT_EQ(query.Translations()[0].codePage, 1252);
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\040704E4\\FileDescription"), u"Beschreibung");
    EXPECT_EQ(query.QueryString("\\stringfileinfo\\040704e4\\LegalCopyright"), u"\u00A9 2026") << "keys ignore case";
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\040704E4\\Empty"), u"");
    // A query for table 040904E4, which the data lacks, yields no value.
    EXPECT_FALSE(query.QueryString("\\StringFileInfo\\040904E4\\FileDescription"));
    EXPECT_FALSE(query.QueryValue("\\VarFileInfo\\Missing"));
}

TEST(VersionInfo, TruncatedOrGarbageDataFindsNothingAndStaysInBounds) {
    const std::string data = BuildVersionInfo(SampleContent());
    // Every seventh prefix length: a fixed part that is found must hold the right value, and a
    // string that is found may be at most a prefix of the full text.
    for (size_t length = 0; length < data.size(); length += 7) {
        const std::string cut = data.substr(0, length);  // own allocation, so ASan sees overreads
        VersionInfoQuery query(cut);
        if (auto fixed = query.Fixed()) {
            EXPECT_EQ(fixed->fileVersionLS, 0x00020003u);
        }
        EXPECT_LE(query.Translations().size(), 1u);
        auto copyright = query.QueryString("\\StringFileInfo\\040704E4\\LegalCopyright");
        if (copyright) {
            EXPECT_EQ(std::u16string(u"\u00A9 2026").rfind(*copyright, 0), 0u) << "a prefix at most";
        }
    }
    std::string garbage(200, '\xFF');
    EXPECT_FALSE(VersionInfoQuery(garbage).Fixed());
    std::string zeroLengths(64, '\0');
    // All-zero data declares zero lengths, and the translation value must still be reported as
    // absent.
    EXPECT_FALSE(VersionInfoQuery(zeroLengths).QueryValue("\\VarFileInfo\\Translation"));
}

}  // namespace
}  // namespace localizer
