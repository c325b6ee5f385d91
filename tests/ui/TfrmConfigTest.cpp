/*
 * Tests the display configuration dialog and its module group editor. The dialog reads the font
 * size and per-element styles from the user's settings, writes each colour and style choice to the
 * settings at once, and Cancel leaves the stored values as they were before it opened. OK commits,
 * and the main window then reloads its display styles. The Defaults buttons of the highlight and
 * hide grids add back only missing rows, and a new module group needs a name before OK succeeds.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "memory/DisplaySettings.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/dialogs/TColorGrid.h"
#include "ui/dialogs/TfrmConfig.h"
#include "ui/grids/TDBEdit.h"
#include "ui/grids/TDBGrid.h"

namespace localizer::testing {
namespace {

// Row of the translated-text element in the element list.
constexpr int kTranslatedText = 2;
constexpr int kRed = 9;  // the colour grid's cell of red (0x0000FF)

class TfrmConfigTest : public MainWindowFixture {
protected:
    // Reads the colour stored in the user's settings under an element prefix.
    int32_t StoredColor(const char* prefix) { return ReadDisplayStyle(data->Settings, prefix).Color; }
    // Clicks the centre of a colour grid cell, as a user would, so the dialog's own click handling
    // runs.
    static void ChooseCell(TfrmConfig& dialog, int cell) {
        QTest::mouseClick(dialog.ctlColorGrid, Qt::LeftButton, {}, dialog.ctlColorGrid->CellRect(cell).center());
    }
};

TEST_F(TfrmConfigTest, ShowsTheStoredFontSizeAndTheElementOnlyAfterItIsChosen) {
    // Font size 14 is the seventh entry of the size combo.
    data->Settings.WriteValue(UserSettingsKey("\\FontSize"), int64_t{14});
    TfrmConfig dialog(data->Common, data->Settings);
    EXPECT_EQ(dialog.windowTitle(), "Config");
    EXPECT_EQ(dialog.cbFontSize->currentIndex(), 6);
    EXPECT_EQ(dialog.cbFontSize->currentText(), "14");
    EXPECT_EQ(dialog.pnlPreview->font().pointSize(), 14);
    EXPECT_EQ(dialog.lstElements->count(), 4);
    EXPECT_EQ(dialog.lstElements->currentRow(), 0);
    EXPECT_TRUE(dialog.rbSystem->isChecked());
    // The translated-text element has a stored colour, so choosing it checks the selected radio
    // button and selects the blue cell.
    dialog.lstElements->setCurrentRow(kTranslatedText);
    EXPECT_TRUE(dialog.rbSelected->isChecked());
    EXPECT_EQ(dialog.ctlColorGrid->SelectedCell(), 12) << "blue";
    EXPECT_EQ(dialog.pnlPreview->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    dialog.lstElements->setCurrentRow(1);  // highlighted: bold, system colour
    EXPECT_TRUE(dialog.chkBold->isChecked());
    EXPECT_TRUE(dialog.pnlPreview->font().bold());
    // A system colour selects no cell, shown as -1.
    EXPECT_EQ(dialog.ctlColorGrid->SelectedCell(), -1);
}

TEST_F(TfrmConfigTest, ColourAndStyleAreWrittenAtOnceAndCancelLeavesTheStoredOnes) {
    {
        TfrmConfig dialog(data->Common, data->Settings);
        dialog.lstElements->setCurrentRow(kTranslatedText);
        // Red is written at once; the stored value uses the colour grid's own byte order, so red
        // is stored as 0x0000FF while the preview shows RGB 255, 0, 0.
        ChooseCell(dialog, kRed);
        EXPECT_EQ(StoredColor("\\TranslatedText"), 0x0000FF);
        EXPECT_EQ(dialog.pnlPreview->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        dialog.chkUnderline->click();
        dialog.chkBold->click();
        // Both style flags are stored together as one string, bold before underline, although
        // underline was clicked first.
        EXPECT_EQ(data->Settings.ReadString(UserSettingsKey("\\TranslatedText\\Style"), "?"), "BU") << "all at once, B before U";
        // After Cancel, the stored blue default is read back, and the style key is gone, so the
        // given default "none" is returned.
        dialog.btnCancel()->click();
    }
    EXPECT_EQ(StoredColor("\\TranslatedText"), 0xFF0000);
    EXPECT_EQ(data->Settings.ReadString(UserSettingsKey("\\TranslatedText\\Style"), "none"), "none");
}

TEST_F(TfrmConfigTest, SystemAndSelectedWriteTheirColours) {
    TfrmConfig dialog(data->Common, data->Settings);
    dialog.lstElements->setCurrentRow(0);
    // Switching to selected with no stored colour picks the first cell, black, stored as 0.
    dialog.rbSelected->click();
    EXPECT_EQ(StoredColor("\\StandardText"), 0) << "black, the first cell";
    EXPECT_EQ(dialog.ctlColorGrid->SelectedCell(), 0);
    // System stores the clWindowText constant and clears the cell selection.
    dialog.rbSystem->click();
    EXPECT_EQ(StoredColor("\\StandardText"), clWindowText);
    EXPECT_EQ(dialog.ctlColorGrid->SelectedCell(), -1);
}

TEST_F(TfrmConfigTest, DefaultsAddOnlyWhatIsMissing) {
    TfrmConfig dialog(data->Common, data->Settings);
    // Both grids are checked the same way: delete the first row, then press Defaults twice; the
    // first press restores exactly the missing row and the second adds nothing.
    for (auto [grid, button] : {std::pair{dialog.dbgHiLight, dialog.btnHiLightDefaults},
                                std::pair{dialog.dbgHide, dialog.btnHideDefaults}}) {
        const int initial = grid->model()->rowCount();
        grid->Model().Table().First();
        grid->Model().Table().Delete();
        // Reload after deleting through the table, so that the view's row count reflects the
        // deletion.
        grid->Reload();
        button->click();
        EXPECT_EQ(grid->model()->rowCount(), initial) << grid->objectName().toStdString();
        button->click();
        EXPECT_EQ(grid->model()->rowCount(), initial);
    }
}

TEST_F(TfrmConfigTest, OkCommitsAndTheWindowRedrawsWithTheNewColour) {
    InstallDatabaseWindows(*window, *data);
    // A colour under another user's settings path must neither apply here nor be overwritten.
    data->Settings.WriteValue("\\USER\\someone else\\TranslatedText\\Color", int64_t{0x00FF00});
    questions.DialogHandlers.push_back([](QDialog& shown) {
        auto& dialog = dynamic_cast<TfrmConfig&>(shown);
        dialog.lstElements->setCurrentRow(kTranslatedText);
        EXPECT_EQ(dialog.ctlColorGrid->SelectedCell(), 12) << "the other user's colour does not apply";
        ChooseCell(dialog, kRed);
        // Index 4 of the size combo is font size 12, as the window reads back afterwards.
        dialog.cbFontSize->setCurrentIndex(4);
        dialog.btnOK()->click();
        return dialog.result() == QDialog::Accepted;
    });
    window->Action("ConfigurationAction")->trigger();
    EXPECT_EQ(questions.Dialogs, std::vector<QString>{"frmConfig"});
    // The translated-text colour is entry 3 of the window's style list.
    EXPECT_EQ(window->DisplayStyles().Styles[3].Color, QColor(255, 0, 0));
    EXPECT_EQ(window->DisplayStyles().FontSize, 12);
    EXPECT_EQ(data->Settings.ReadInteger("\\USER\\someone else\\TranslatedText\\Color", 0), 0x00FF00);
}

TEST_F(TfrmConfigTest, ModuleGroupsAreCreatedWithFilesAndAFailedOkKeepsTheDialogOpen) {
    {
        TfrmConfig dialog(data->Common, data->Settings);
        dialog.lstElements->setCurrentRow(kTranslatedText);
        ChooseCell(dialog, kRed);
        // A new group with remarks but no name: OK fails with the database's required-field
        // message and the dialog stays open.
        dialog.btnNew->click();
        QTest::keyClicks(dialog.edtRemarks, "all reports");
        dialog.btnOK()->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << "a group needs a name";
        EXPECT_EQ(questions.LastMessage(), "Field 'GroupName' must have a value");
        dialog.btnCancel()->click();
    }
    // The colour chosen before the failed OK is still the stored blue after Cancel.
    EXPECT_EQ(StoredColor("\\TranslatedText"), 0xFF0000) << "the failed OK committed nothing";
    {
        TfrmConfig dialog(data->Common, data->Settings);
        dialog.btnNew->click();
        QTest::keyClicks(dialog.edtGroupName, "Reports");
        // A file row is appended to the group's file grid and its mask is set through the model.
        dialog.dbgModGrps2->AppendRow();
        QAbstractItemModel& files = *dialog.dbgModGrps2->model();
        ASSERT_EQ(files.rowCount(), 1);
        EXPECT_TRUE(files.setData(files.index(0, 0), "%CommonDelphiLibDir%\\Reports\\*.dfm", Qt::EditRole));
        dialog.btnOK()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    std::vector<std::string> files;
    // The group was created as "Reports" and is read back as "reports".
    data->ModuleGroups.GetGroupFiles("reports", files);
    EXPECT_EQ(files, std::vector<std::string>{"%CommonDelphiLibDir%\\Reports\\*.dfm"});
}

}  // namespace
}  // namespace localizer::testing
