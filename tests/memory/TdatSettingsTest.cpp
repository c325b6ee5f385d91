/*
 * Checks TdatSettings, which keeps values under backslash-separated paths in tblIniTable, and the
 * display-settings helpers built on it. Values are stored as text and matched by path ignoring
 * case. A read returns the caller's default when the key is missing or its text is not a number.
 * StartEdit, CommitEdit and CancelEdit bracket writes, and a second TdatSettings on the same
 * database sees those writes at once. GridRowHeight is checked on its own, without a store.
 */
#include "memory/TdatSettings.h"

#include <gtest/gtest.h>

#include "memory/DisplaySettings.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

class TdatSettingsTest : public testing::DatabaseTest {
protected:
    TdatSettings settings{*common};
};

TEST_P(TdatSettingsTest, MissingKeyGivesTheDefaultAsPassed) {
    // The default comes back with the type it was passed: an int64 stays an int64 and a string
    // stays a string.
    EXPECT_EQ(settings.ReadValue("\\USER\\a\\FontSize", int64_t{8}), Variant(int64_t{8}));
    EXPECT_EQ(settings.ReadValue("\\USER\\a\\Style", std::string("B")), Variant(std::string("B")));
    EXPECT_EQ(RowCount(tblIniTable()), 0) << "reading writes nothing";
}

TEST_P(TdatSettingsTest, WritesTextUnderTheKeyAsGivenAndFindsItIgnoringCase) {
    settings.WriteValue("\\USER\\Anna\\FontSize", int64_t{14});
    // This path differs from the one above only in case, so it overwrites that row, and the stored
    // Path takes this spelling.
    settings.WriteValue("\\user\\anna\\fontsize", int64_t{-2147483640});
    settings.WriteValue("\\USER\\Ben\\FontSize", std::string("10"));
    EXPECT_EQ(Column(tblIniTable(), "Path"), (std::vector<std::string>{"\\USER\\Ben\\FontSize", "\\user\\anna\\fontsize"}));
    // The stored text comes back as a string even though an int64 default was passed. Only
    // ReadInteger converts it.
    EXPECT_EQ(settings.ReadValue("\\USER\\ANNA\\FontSize", int64_t{8}), Variant(std::string("-2147483640")));
    EXPECT_EQ(settings.ReadInteger("\\USER\\Ben\\FontSize", 8), 10);
    settings.WriteValue("\\USER\\Ben\\FontSize", std::string("big"));
    EXPECT_EQ(settings.ReadInteger("\\USER\\Ben\\FontSize", 8), 8) << "no number: the default";
}

TEST_P(TdatSettingsTest, CancelEditUndoesAndCommitEditKeepsWhatWasWritten) {
    settings.WriteValue("\\USER\\a\\HiLiText\\Color", int64_t{255});
    // A second object on the same common database; its reads show what is visible outside the open
    // edit.
    TdatSettings other(*common);
    settings.StartEdit();
    // The second StartEdit opens no further level, so the single CancelEdit below undoes both
    // writes.
    settings.StartEdit();  // one is open already
    settings.WriteValue("\\USER\\a\\HiLiText\\Color", int64_t{128});
    settings.WriteValue("\\USER\\a\\HiLiText\\Style", std::string("BI"));
    EXPECT_EQ(other.ReadInteger("\\USER\\a\\HiLiText\\Color", 0), 128) << "seen at once";
    settings.CancelEdit();
    EXPECT_EQ(other.ReadInteger("\\USER\\a\\HiLiText\\Color", 0), 255);
    // Style had no row before the edit, so cancelling removes it and the default "none" is read.
    EXPECT_EQ(other.ReadString("\\USER\\a\\HiLiText\\Style", "none"), "none");
    settings.CancelEdit();  // nothing open: nothing happens

    settings.StartEdit();
    settings.WriteValue("\\USER\\a\\FontSize", int64_t{12});
    settings.CommitEdit();
    // CommitEdit closed the edit, so this CancelEdit has nothing to undo and 12 stays.
    settings.CancelEdit();
    EXPECT_EQ(other.ReadInteger("\\USER\\a\\FontSize", 8), 12);
}

TEST_P(TdatSettingsTest, DisplaySettingsOfEachUserWithTheirDefaults) {
    // With nothing stored, each style and the font size take their defaults.
    TDisplaySettings display = ReadDisplaySettings(settings);
    EXPECT_EQ(display.StandardText, (TDisplayStyle{clWindowText, {}}));
    EXPECT_EQ(display.HiLiText, (TDisplayStyle{-2147483640, {true, false, false}}));
    EXPECT_EQ(display.TranslatedText, (TDisplayStyle{16711680, {}}));
    EXPECT_EQ(display.UnclearTranslationText, (TDisplayStyle{255, {}}));
    EXPECT_EQ(display.DoNotTranslateText, (TDisplayStyle{12632256, {}}));
    EXPECT_EQ(display.FontSize, 8);

    // Style letters are read ignoring case: "ub" sets bold and underline. That gives {true, false,
    // true}, in the bold, italic, underline order that StyleLetters shows.
    settings.WriteValue(UserSettingsKey("\\TranslatedText\\Style"), std::string("ub"));
    // A stored empty style gives no styles at all; HiLiText's bold default does not come back.
    settings.WriteValue(UserSettingsKey("\\HiLiText\\Style"), std::string(""));
    settings.WriteValue(UserSettingsKey("\\FontSize"), int64_t{14});
    // Another user's key, so FontSize still comes from the current user's 14.
    settings.WriteValue("\\USER\\someone else\\FontSize", int64_t{20});
    display = ReadDisplaySettings(settings);
    EXPECT_EQ(display.TranslatedText.Styles, (TFontStyles{true, false, true}));
    EXPECT_EQ(display.HiLiText.Styles, TFontStyles{}) << "stored empty";
    EXPECT_EQ(display.FontSize, 14);
    EXPECT_EQ(StyleLetters({true, true, true}), "BIU");
    EXPECT_EQ(StyleLetters({false, true, true}), "IU");
}

TEST(GridRowHeight, ScalesTheFontSizeAndKeepsAMinimum) {
    // The expected heights match twice the font size scaled by the first argument over 96. For
    // example, 9 * 120 / 96 * 2 = 22.5. The result for 8 is raised to 21, the minimum.
    EXPECT_EQ(GridRowHeight(96, 14), 28);
    EXPECT_EQ(GridRowHeight(96, 8), 21);
    EXPECT_EQ(GridRowHeight(120, 9), 22) << "22.5 rounds to even";
    EXPECT_EQ(GridRowHeight(96, 20), 40);
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatSettingsTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer
