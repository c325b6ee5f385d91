/*
 * Tests standard dialogs without showing them, by setting and reading their widgets directly and
 * comparing what the getters return. It covers the language chooser's entry format and identifier
 * parsing, and the output-directory choice and file options of the project options dialog. It also
 * covers how the exchange-file encoding boxes depend on C escapes, and the info dialog's version
 * text built from a generated version resource.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "env/Exception.h"
#include "restools/VersionInfoBuilder.h"
#include "ui/dialogs/TfrmInfo.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/dialogs/TfrmProjectOptions.h"
#include "ui/dialogs/TfrmWriteExchangeFile.h"
#include "ui/resources/ProgramResources.h"

namespace localizer {
namespace {

TEST(TfrmNewLanguageTest, ListsNeutralAndCountryLanguagesAndReadsTheSelectedIdentifier) {
    TfrmNewLanguage dialog;
    EXPECT_EQ(dialog.windowTitle(), "Language");
    EXPECT_FALSE(dialog.btnOK()->isEnabled());
    // An entry is the name, a tab, then the identifier as four hex digits followed by the
    // extension. A language without a country leaves a space before the tab. GetSelectedLanguage
    // reads the identifier back out of the bracket.
    EXPECT_EQ(NewLanguageEntry(0x0407), "German (Germany)\t[$0407] .DEU");
    EXPECT_EQ(NewLanguageEntry(0x0007), "German \t[$0007] .DE");
    ASSERT_TRUE(dialog.SelectLanguage(0x0407));
    EXPECT_TRUE(dialog.btnOK()->isEnabled());
    EXPECT_EQ(dialog.GetSelectedLanguage(), 0x0407u);
    ASSERT_TRUE(dialog.SelectLanguage(0x0007));
    EXPECT_EQ(dialog.GetSelectedLanguage(), 0x0007u);
    EXPECT_TRUE(dialog.ctlLanguage()->isSortingEnabled());
    EXPECT_GT(dialog.ctlLanguage()->count(), 100);
}

TEST(TfrmNewLanguageTest, AnEntryWithoutIdentifierRaisesTheConversionError) {
    TfrmNewLanguage dialog;
    dialog.ctlLanguage()->addItem("broken entry");
    dialog.ctlLanguage()->setCurrentItem(dialog.ctlLanguage()->findItems("broken entry", Qt::MatchExactly).front());
    // Without a bracketed identifier the entry cannot be converted, and the conversion error
    // reaches the caller.
    EXPECT_THROW(dialog.GetSelectedLanguage(), EConvertError);
}

TEST(TfrmProjectOptionsTest, OutputDirectorySelectsItsButtonAndIsReadBack) {
    TfrmProjectOptions dialog;
    // A stored placeholder is matched regardless of case and read back in its canonical spelling.
    // Any other value selects rbSpecified and fills the directory field, which stays empty for the
    // placeholders.
    const std::tuple<std::string, QRadioButton*, std::string> cases[] = {
        {"<translationdirectory>", dialog.rbTranslationDirectory, "<TranslationDirectory>"},
        {"<ProjectOutputDirectory>", dialog.rbProjectOutputDirectory, "<ProjectOutputDirectory>"},
        {"/srv/out", dialog.rbSpecified, "/srv/out"},
    };
    for (const auto& [stored, button, readBack] : cases) {
        dialog.SetOutputDir(stored);
        EXPECT_TRUE(button->isChecked()) << stored;
        EXPECT_EQ(dialog.GetOutputDir(), readBack);
        EXPECT_EQ(dialog.ctlOutputDir->text().isEmpty(), button != dialog.rbSpecified);
    }
    dialog.SetWriteTRDFiles(false);
    dialog.SetWriteTRSFiles(true);
    EXPECT_FALSE(dialog.GetWriteTRDFiles());
    EXPECT_TRUE(dialog.GetWriteTRSFiles());
    EXPECT_EQ(dialog.chkWriteTRSFiles->text(),
              "Write .TRS files (enable for backward-compatibility with previous versions of Vorlane Translator)");
}

TEST(TfrmWriteExchangeFileTest, CEscTogglingSwitchesTheNumericEncodings) {
    TfrmWriteExchangeFile dialog;
    // Turning C escapes off clears and disables all three encoding boxes, even one that was
    // checked. Turning them on again checks double quotes and vertical lines, and enables single
    // quotes but leaves that box unchecked.
    dialog.chkEncodeSingleQuotes->setChecked(true);
    dialog.chkUseCEsc->setChecked(false);
    for (QCheckBox* box : {dialog.chkEncodeDoubleQuotes, dialog.chkEncodeVerticalLines, dialog.chkEncodeSingleQuotes}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }
    dialog.chkUseCEsc->setChecked(true);
    EXPECT_TRUE(dialog.chkEncodeDoubleQuotes->isChecked());
    EXPECT_TRUE(dialog.chkEncodeVerticalLines->isChecked());
    EXPECT_FALSE(dialog.chkEncodeSingleQuotes->isChecked());
    EXPECT_TRUE(dialog.chkEncodeSingleQuotes->isEnabled());
    dialog.SetPropertyTypes(kStringProperties | kSymbolProperties);
    const TExchangeWriteOptions options = dialog.GetOptions();
    EXPECT_EQ(options.PropertyClasses, kStringProperties | kSymbolProperties);
    EXPECT_TRUE(options.UseCEsc);
    // Forced holds one character for each checked encoding box.
    EXPECT_EQ(options.Forced, (CharSet{'"', '|'}));
}

// Packs the four version parts two to a 32-bit word, with the first of each pair in the high 16
// bits, and builds a version resource from them.
std::string VersionResource(unsigned a, unsigned b, unsigned c, unsigned d) {
    VersionInfoContent content;
    content.fixed.fileVersionMS = a << 16 | b;
    content.fixed.fileVersionLS = c << 16 | d;
    content.translation = {0x0409, 1252};
    return BuildVersionInfo(content);
}

TEST(TfrmInfoTest, VersionTextShowsTheThirdPartInHexadecimal) {
    // The major and minor parts are joined by a dot, and the third part follows in hexadecimal: 3
    // gives 4.03 and 10 gives 4.0A. The fourth part is the build. An empty resource gives empty
    // text.
    EXPECT_EQ(VersionText(VersionResource(4, 0, 3, 2109)), "4.03 (Build 2109)");
    EXPECT_EQ(VersionText(VersionResource(4, 0, 10, 5)), "4.0A (Build 5)");
    EXPECT_EQ(VersionText(""), "");
    TfrmInfo info;
    // The dialog shows the version from the program's own resources, which must not be empty.
    EXPECT_EQ(info.ctlVersion->text(), VersionText(ProgramResourceModule().VersionResource()));
    EXPECT_FALSE(info.ctlVersion->text().isEmpty());
}

}  // namespace
}  // namespace localizer
