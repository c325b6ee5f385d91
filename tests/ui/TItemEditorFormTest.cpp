/*
 * Tests the translation item editor dialog on its own and through the main window's edit command.
 * The standalone tests build the form, set a language, a read-only flag and a spell-checker
 * callback. They then check which controls are enabled, how line breaks switch the multi-line box,
 * and that an overlong translation keeps the dialog open. The command tests select a row in the
 * forms, resource string or version grid and queue a handler that inspects the editor and returns
 * whether to press OK. They then check the project item and the grid cell that the command wrote
 * back.
 */
#include "tests/support/TestLanguages.h"
#include "ui/dialogs/TItemEditorForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "model/forms/TModuleHelper.h"
#include "ui/app/InstallItemTools.h"

namespace localizer::testing {
namespace {

TEST(TItemEditorForm, ButtonsFollowLanguageReadOnlyAndSpellChecker) {
    // Each case gives the inputs (language, read-only, whether the callback reports a spell
    // checker) and the expected enabled state of the two language-dependent buttons.
    struct Case {
        int language;
        bool readOnly, spellChecker;
        bool autoTranslate, spelling;
    };
    // Tracing the rows: German, editable, with a checker enables both buttons; without a checker
    // only auto-translate is enabled; read-only disables both even with a checker; language 0
    // enables neither.
    const Case cases[] = {
        {kGerman, false, true, true, true},   {kGerman, false, false, true, false},
        {kGerman, true, true, false, false},  {0, false, true, false, false},
    };
    for (const Case& c : cases) {
        // A fresh editor for each pass, so no state from the previous case carries over.
        TItemEditorForm editor;
        // The callback captures the case by reference and answers true only for German, so whether
        // Spelling is enabled depends on the language, the checker flag and read-only together.
        editor.HasSpellChecker = [&](int language) { return c.spellChecker && language == kGerman; };
        editor.SetLanguage(c.language);
        editor.SetReadOnly(c.readOnly);
        EXPECT_EQ(editor.AutoTranslateButton->isEnabled(), c.autoTranslate) << c.language << c.readOnly;
        EXPECT_EQ(editor.SpellingButton->isEnabled(), c.spelling) << c.language << c.readOnly << c.spellChecker;
        // OK, the translation field and the multi-line box follow read-only alone, whatever the
        // language and checker.
        EXPECT_EQ(editor.btnOK()->isEnabled(), !c.readOnly);
        EXPECT_EQ(editor.TranslatedValueEdit->isEnabled(), !c.readOnly);
        EXPECT_EQ(editor.AllowMultiLineCB->isEnabled(), !c.readOnly);
    }
}

TEST(TItemEditorForm, LineBreaksSwitchMultiLineOnAndReturnFollowsTheBox) {
    TItemEditorForm editor;
    // The box starts off, and single-line original and translation texts leave it off.
    EXPECT_FALSE(editor.AllowMultiLineCB->isChecked());
    editor.SetOriginal("one line");
    editor.SetTranslatedValue("eine Zeile");
    EXPECT_FALSE(editor.AllowMultiLineCB->isChecked());
    // With the box off, Return at the end of the text inserts nothing.
    QTest::keyClick(editor.TranslatedValueEdit, Qt::Key_End);
    QTest::keyClick(editor.TranslatedValueEdit, Qt::Key_Return);
    EXPECT_EQ(editor.GetTranslatedValue(), "eine Zeile") << "Return ignored while the box is off";

    // An original with a CRLF turns the box on even though the translation is single-line; from
    // then on Return inserts a CRLF pair into the translation, not a bare LF.
    editor.SetOriginal("two\r\nlines");
    EXPECT_TRUE(editor.AllowMultiLineCB->isChecked());
    QTest::keyClick(editor.TranslatedValueEdit, Qt::Key_Return);
    QTest::keyClicks(editor.TranslatedValueEdit, "x");
    EXPECT_EQ(editor.GetTranslatedValue(), "eine Zeile\r\nx");

    // A line break in the translation alone also turns the box on, and setting the text this way
    // does not mark the document modified.
    TItemEditorForm second;
    second.SetTranslatedValue("a\r\nb");
    EXPECT_TRUE(second.AllowMultiLineCB->isChecked()) << "a line break in the translation";
    EXPECT_FALSE(second.TranslatedValueEdit->document()->isModified());
    // Disallowing multi-line disables the box.
    second.SetMultiLineAllowed(false);
    EXPECT_FALSE(second.AllowMultiLineCB->isEnabled());
}

TEST(TItemEditorForm, AnOverlongTranslationKeepsTheEditorOpenWithAMessage) {
    // Both objects live for the whole test; the messages the editor shows are collected in
    // questions.Messages, which the assertions count.
    ScopedRegistry registry;
    ScriptedQuestions questions;
    TItemEditorForm editor;
    editor.SetLanguage(kGerman);
    // 32768 characters is one over the limit of 32767 that the message names; OK leaves the result
    // unaccepted and shows exactly one message.
    editor.SetTranslatedValue(QString(32768, QChar('x')));
    editor.btnOK()->click();
    EXPECT_NE(editor.result(), QDialog::Accepted);
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(questions.LastMessage(),
              "The text has 32768 characters; a translation holds at most 32767. The translation was not changed.");
    // At exactly 32767 characters OK accepts and adds no message, so the limit is inclusive.
    editor.SetTranslatedValue(QString(32767, QChar('x')));
    editor.btnOK()->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(questions.Messages.size(), 1u);
}

// Fixture for the edit command: installs the item tools on the main window, opens the project and
// switches to German, so each test starts in translation mode.
class EditItemCommandTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
    }
    // Runs the command; the handler sees the editor and returns whether to press "OK".
    void Edit(std::function<bool(TItemEditorForm&)> handler) {
        // The handler is queued before the command runs and receives the modal dialog the command
        // shows; the reference cast throws std::bad_cast if that dialog is not a TItemEditorForm.
        questions.DialogHandlers.push_back([handler](QDialog& dialog) {
            return handler(dynamic_cast<TItemEditorForm&>(dialog));
        });
        window->Hooks.EditItem();
    }
};

TEST_F(EditItemCommandTest, FormPropertyIsEditedAndMarkedTranslated) {
    window->SelectModule(Module("Main.DFM"));
    window->ShowPage(TMainPage::Forms);
    TZRStringGrid& grid = window->FormsGrid();
    // FindRow yields -1 when the path is not in the grid, hence the guard before the row is
    // selected.
    const int row = FindRow(grid, "MainForm.Caption");
    ASSERT_GE(row, 0);
    grid.SetCurrentRow(row);
    Edit([](TItemEditorForm& editor) {
        EXPECT_EQ(editor.PropertyNameEdit->text(), "MainForm.Caption");
        EXPECT_EQ(editor.PropertyTypeEdit->text(), "Property/Str");
        EXPECT_TRUE(editor.AutoTranslateButton->isEnabled());
        EXPECT_TRUE(editor.AllowMultiLineCB->isEnabled());
        // Replacing the text and returning true presses OK.
        editor.TranslatedValueEdit->setPlainText(QString::fromUtf8("Aufträge"));
        return true;
    });
    TModuleHelper* module = window->Project().FindModule(Module("Main.DFM"));
    const TCHValue* value = module->Root->FindValue("MainForm.Caption");
    // The stored translation is the narrow-encoded form of the UTF-8 text typed in, the edit sets
    // the state to translated, and column 4 of the forms grid shows the same stored text.
    EXPECT_EQ(value->Translation(), "Auftr\xE4ge");
    EXPECT_EQ(value->State, tsTranslated);
    EXPECT_EQ(grid.Row(row).Cells[4], "Auftr\xE4ge");
}

TEST_F(EditItemCommandTest, ProtectedResourceStringIsShownReadOnly) {
    window->ShowPage(TMainPage::ResourceStrings);
    TZRStringGrid& grid = window->ResourceStringGrid();
    const int row = FindRow(grid, "Main_SConfirmExit", 1);
    grid.SetCurrentRow(row);
    // The item is protected before the editor opens, and the assertion confirms the state, because
    // the read-only display depends on it.
    window->Action("SetProtectedAction")->trigger();
    ASSERT_EQ(window->Project().ResourceStrings.FindItem(-1, "Main_SConfirmExit")->State(), tsProtected);
    // A protected item opens read-only: the field, OK and both language buttons are disabled, and
    // returning false cancels.
    Edit([](TItemEditorForm& editor) {
        EXPECT_EQ(editor.PropertyTypeEdit->text(), "ResourceString");
        EXPECT_FALSE(editor.TranslatedValueEdit->isEnabled());
        EXPECT_FALSE(editor.btnOK()->isEnabled());
        EXPECT_FALSE(editor.AutoTranslateButton->isEnabled());
        EXPECT_FALSE(editor.SpellingButton->isEnabled());
        return false;
    });
    // Exactly one dialog was shown, recorded under its object name.
    EXPECT_EQ(questions.Dialogs, (std::vector<QString>{"ItemEditorForm"}));
}

TEST_F(EditItemCommandTest, ResourceStringsStaySingleLineWithTheirEscapes) {
    window->ShowPage(TMainPage::ResourceStrings);
    TZRStringGrid& grid = window->ResourceStringGrid();
    grid.SetCurrentRow(FindRow(grid, "Main_SConfirmExit", 1));
    Edit([](TItemEditorForm& editor) {
        // Resource strings show a line break as the escape text backslash-r backslash-n, so the
        // original stays on one line and the box is off and disabled.
        EXPECT_TRUE(editor.OriginalValueEdit->toPlainText().contains("changes.\\r\\nSave"));
        EXPECT_FALSE(editor.AllowMultiLineCB->isChecked());
        EXPECT_FALSE(editor.AllowMultiLineCB->isEnabled()) << "multi-line not allowed for resource strings";
        // Return is ignored because multi-line is off, so the saved translation is exactly the
        // escaped text.
        editor.TranslatedValueEdit->setPlainText("Ungesichert.\\r\\nSpeichern?");
        QTest::keyClick(editor.TranslatedValueEdit, Qt::Key_Return);
        return true;
    });
    const TResourceStrListItem* item = window->Project().ResourceStrings.FindItem(-1, "Main_SConfirmExit");
    EXPECT_EQ(item->Translation(), "Ungesichert.\\r\\nSpeichern?");
    EXPECT_EQ(item->State(), tsTranslated);
}

TEST_F(EditItemCommandTest, VersionKeysOfferNeitherAutoTranslationNorSpelling) {
    window->ShowPage(TMainPage::Version);
    TZRStringGrid& grid = window->VersionGrid();
    const int row = FindRow(grid, "CompanyName");
    grid.SetCurrentRow(row);
    Edit([](TItemEditorForm& editor) {
        // The handler installs a checker that answers true for every language, yet Spelling stays
        // disabled because version keys are edited with language 0.
        editor.HasSpellChecker = [](int) { return true; };
        EXPECT_EQ(editor.PropertyTypeEdit->text(), "VerInfo");
        EXPECT_EQ(editor.Language(), 0);
        EXPECT_FALSE(editor.AutoTranslateButton->isEnabled());
        EXPECT_FALSE(editor.SpellingButton->isEnabled());
        EXPECT_TRUE(editor.btnOK()->isEnabled());
        editor.TranslatedValueEdit->setPlainText("Beispiel GmbH");
        return true;
    });
    // The new value goes into the project's version label and into column 3 of the version grid.
    EXPECT_EQ(window->Project().VersionInfo.FindLabel("CompanyName")->Translation, "Beispiel GmbH");
    EXPECT_EQ(grid.Row(row).Cells[3], "Beispiel GmbH");
}

}  // namespace
}  // namespace localizer::testing
