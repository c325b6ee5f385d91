#include "memory/TConfigDialog.h"

#include <gtest/gtest.h>

#include "env/TranslatorRegistry.h"
#include "memory/TdatSettings.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

class TConfigDialogTest : public testing::DatabaseTest {
protected:
    int32_t StoredColor(const char* prefix) { return ReadDisplayStyle(settings, prefix).Color; }

    TdatSettings settings{*common};
};

TEST_P(TConfigDialogTest, ColoursWrittenAtOnceAreUndoneByCancel) {
    {
        TConfigDialog dialog(*common, settings);
        dialog.SelectElement(2);  // Translated Text: blue by default
        EXPECT_FALSE(dialog.SystemColor());
        EXPECT_EQ(dialog.ColorCell(), 12);
        dialog.ChooseColorCell(9);
        EXPECT_EQ(StoredColor("\\TranslatedText"), 0x0000FF) << "written at once";
        dialog.SetStyles({false, true, false});
        EXPECT_EQ(ReadDisplayStyle(settings, "\\TranslatedText").Styles, (TFontStyles{false, true, false}));
    }  // closed without OK
    EXPECT_EQ(StoredColor("\\TranslatedText"), 0xFF0000);
    EXPECT_EQ(RowCount(tblIniTable()), 0);
}

TEST_P(TConfigDialogTest, OkKeepsTheColoursAndStoresFontSizeAndSwitches) {
    settings.WriteValue(UserSettingsKey("\\FontSize"), int64_t{14});
    TConfigDialog dialog(*common, settings);
    EXPECT_EQ(dialog.FontSizeIndex, 6);
    dialog.SelectElement(1);  // Highlighted Text: system colour, bold
    EXPECT_TRUE(dialog.SystemColor());
    EXPECT_EQ(dialog.Styles(), (TFontStyles{true, false, false}));
    dialog.ChooseSelectedColor();  // no cell chosen yet: black
    EXPECT_EQ(dialog.ColorCell(), 0);
    EXPECT_EQ(dialog.Preview().Color, 0);
    EXPECT_EQ(dialog.Preview().FontSize, 14);
    dialog.SelectElement(0);
    dialog.ChooseSystemColor();
    dialog.FontSizeIndex = 2;
    dialog.ShowHighlightedPropertiesOnly = true;
    dialog.UseDelphiDefaultDirectories();
    dialog.Config().AddDefaultHidePatterns();
    std::string error;
    ASSERT_TRUE(dialog.btnOKClick(error)) << error;

    const TDisplaySettings display = ReadDisplaySettings(settings);
    EXPECT_EQ(display.HiLiText.Color, 0);
    EXPECT_EQ(display.StandardText.Color, clWindowText);
    EXPECT_EQ(display.FontSize, 10);
    EXPECT_TRUE(TranslatorRegistry().ReadBoolDef("ShowHighlightedPropertiesOnly", false));
    EXPECT_EQ(TranslatorRegistry().DirectoriesKey->DelphiBinDir(), "%DelphiRootDir%\\bin");
}

INSTANTIATE_TEST_SUITE_P(Stores, TConfigDialogTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer
