// Every dialog opens with the focus in its first input, so that what the user types goes there
// and never presses a button; Esc cancels it and Enter confirms it.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "tests/support/TestLanguages.h"
#include "ui/app/InstallItemTools.h"
#include "ui/dialogs/FirstInput.h"
#include "ui/dialogs/TChangeEnvLanguageForm.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TSelectModuleGroupForm.h"
#include "ui/dialogs/TfrmAddProperty.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/dialogs/TfrmConfig.h"
#include "ui/dialogs/TfrmInfo.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/dialogs/TfrmProjectOptions.h"
#include "ui/dialogs/TfrmSearch.h"
#include "ui/dialogs/TfrmSpellCheck.h"
#include "ui/dialogs/TfrmTranslatorConfiguration.h"
#include "ui/dialogs/TfrmUserDefinedProperties.h"
#include "ui/dialogs/TfrmWriteExchangeFile.h"
#include "ui/shared/TSearchSettings.h"

namespace localizer::testing {
namespace {

// The object name of the control that has the focus once the dialog is shown; a control inside
// another (the edit of a combo box) answers with the outer one's name.
QString FocusedControl(QDialog& dialog) {
    // The dialog has to be shown and its events processed before the focus settles on a control.
    dialog.show();
    QApplication::processEvents();
    QWidget* focus = dialog.focusWidget();
    dialog.hide();
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

class DialogFocusTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The search settings are reset and then given a previous search text, "Datei"; the Find
        // test relies on this text being selected.
        SearchSettings() = {};
        SearchSettings().SearchText = "Datei";
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        // Row 0 of the resource strings page is made current so that EditItem has an item to open.
        window->ShowPage(TMainPage::ResourceStrings);
        window->ResourceStringGrid().SetCurrentRow(0);
    }
    // Runs the command and tells where its dialog put the focus.
    QString FocusOfCommand(const std::function<void()>& command) {
        QString focused;
        // The handler records the focus and returns false, the same answer the typing test's
        // handler gives for a dialog that was not accepted.
        questions.DialogHandlers.push_back([&focused](QDialog& dialog) {
            focused = FocusedControl(dialog);
            return false;
        });
        command();
        return focused;
    }
};

TEST_F(DialogFocusTest, CommandsOpenTheirDialogsWithTheFocusInTheFirstInput) {
    EXPECT_EQ(FocusOfCommand(window->Hooks.Find), "ctlSearchString");
    EXPECT_EQ(FocusOfCommand(window->Hooks.Replace), "ctlSearchString");
    EXPECT_EQ(FocusOfCommand(window->Hooks.EditItem), "TranslatedValueEdit") << "the name, type and original are read-only";
    // Add Language is triggered with no language selected.
    window->SwitchLanguage(-1);
    EXPECT_EQ(FocusOfCommand([&] { window->Action("AddLanguageAction")->trigger(); }), "ctlLanguage");
}

TEST_F(DialogFocusTest, TypingInTheItemEditorGoesIntoTheTranslation) {
    QString typed;
    bool accepted = true;
    questions.DialogHandlers.push_back([&](QDialog& dialog) {
        auto& editor = dynamic_cast<TItemEditorForm&>(dialog);
        editor.show();
        QApplication::processEvents();
        // The typed text starts with a blank; if the focus were on OK, that blank would click it
        // and accept the editor.
        if (editor.focusWidget()) QTest::keyClicks(editor.focusWidget(), " und mehr");
        typed = editor.GetTranslatedValue();
        accepted = editor.result() == QDialog::Accepted;
        editor.hide();
        return accepted;
    });
    window->Hooks.EditItem();
    EXPECT_TRUE(typed.endsWith(" und mehr")) << typed.toStdString();
    EXPECT_FALSE(accepted) << "a blank never pressed OK";
}

TEST_F(DialogFocusTest, FindSelectsThePreviousSearchTextSoThatTypingReplacesIt) {
    questions.DialogHandlers.push_back([](QDialog& dialog) {
        auto& search = dynamic_cast<TfrmSearch&>(dialog);
        search.show();
        QApplication::processEvents();
        // Because the previous text "Datei" is selected, typing replaces it, so the combo box
        // holds exactly "Ordner" and not "DateiOrdner".
        QTest::keyClicks(search.focusWidget(), "Ordner");
        EXPECT_EQ(search.ctlSearchString->currentText(), "Ordner");
        search.hide();
        return false;
    });
    window->Hooks.Find();
    // Find has to open exactly one dialog.
    EXPECT_EQ(questions.Dialogs.size(), 1u);
}

TEST_F(DialogFocusTest, EveryDialogOpensInItsFirstInput) {
    struct Case {
        std::function<std::unique_ptr<QDialog>()> make;
        const char* input;  // empty for a dialog without inputs
    };
    // The path that TChangeEnvLanguageForm is given as the program.
    const std::string program = registry.Dir().File("bin/localizer");
    const Case cases[] = {
        {[] { return std::make_unique<TfrmSearch>(); }, "ctlSearchString"},
        {[] { return std::make_unique<TItemEditorForm>(); }, "TranslatedValueEdit"},
        {[] { return std::make_unique<TfrmNewLanguage>(); }, "ctlLanguage"},
        {[] { return std::make_unique<TfrmAddProperty>(); }, "ctlOwner"},
        {[] { return std::make_unique<TfrmAutoTranslate>(1252u, 1252u); }, "ctlTranslation"},
        {[&] { return std::make_unique<TfrmConfig>(data->Common, data->Settings); }, "edtDelphiRootDir"},
        {[] { return std::make_unique<TfrmProjectOptions>(); }, "rbTranslationDirectory"},
        {[] { return std::make_unique<TfrmUserDefinedProperties>(); }, "ctlProps"},
        {[] { return std::make_unique<TfrmWriteExchangeFile>(); }, "edtFileName"},
        {[&] { return std::make_unique<TSelectModuleGroupForm>(data->Common); }, "dbgGroups"},
        {[&] { return std::make_unique<TChangeEnvLanguageForm>(program); }, "ZRLCLanguageComboBox1"},
        {[] { return std::make_unique<TfrmTranslatorConfiguration>(); }, "rbLocalDirectory"},
        {[] {
             auto spell = std::make_unique<TfrmSpellCheck>();
             // Offset 4 and length 5 select "Tesst" in "Ein Tesst" ("Ein " is 4 characters long),
             // and "Test" is the suggestion offered for ctlChangeTo.
             spell->ShowWord("Ein Tesst", 4, 5, {"Test"});
             return spell;
         },
         "ctlChangeTo"},
        {[] { return std::make_unique<TfrmInfo>(); }, ""},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QDialog> dialog = c.make();
        SCOPED_TRACE(dialog->objectName().toStdString());
        QWidget* first = FirstInput(*dialog);
        EXPECT_EQ(first ? first->objectName() : QString(), c.input);
        if (*c.input) {
            EXPECT_EQ(FocusedControl(*dialog), c.input);
        }
        // Esc cancels from the first input; Enter presses the default button, where there is one
        // (which may still refuse what is entered).
        for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
            // A fresh dialog is made for each key so that Esc leaves no state behind for the Enter
            // check.
            const std::unique_ptr<QDialog> shown = c.make();
            const auto buttons = shown->findChildren<QPushButton*>();
            const auto found = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
            // Enter is tested only where a default button exists and is enabled.
            if (key == Qt::Key_Return && (found == buttons.end() || !(*found)->isEnabled())) continue;
            // The result is set to -1 so that Rejected, which is 0, can come only from the Esc
            // press and not from the initial value.
            shown->setResult(-1);
            shown->show();
            QApplication::processEvents();
            // If nothing has the focus, the key goes to the dialog itself.
            QWidget* target = shown->focusWidget() ? shown->focusWidget() : shown.get();
            // Return in a plain text edit inserts a line break rather than pressing the default
            // button, so Enter is not tested there.
            if (key == Qt::Key_Return && qobject_cast<QPlainTextEdit*>(target)) continue;  // a line break there
            int pressed = 0;
            // Clicks on the default button are counted, and Enter must produce exactly one.
            if (found != buttons.end()) QObject::connect(*found, &QPushButton::clicked, [&pressed] { ++pressed; });
            QTest::keyClick(target, static_cast<Qt::Key>(key));
            QApplication::processEvents();
            if (key == Qt::Key_Escape)
                EXPECT_EQ(shown->result(), QDialog::Rejected) << "Esc in " << target->objectName().toStdString();
            else
                EXPECT_EQ(pressed, 1) << "Enter in " << target->objectName().toStdString();
            shown->hide();
        }
    }
}

}  // namespace
}  // namespace localizer::testing
