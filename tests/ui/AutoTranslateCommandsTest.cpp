#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <set>

#include "MainWindowFixture.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "tests/support/TestLanguages.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/app/InstallItemTools.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/text/UiText.h"

namespace localizer::testing {
namespace {

class AutoTranslateCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallDatabaseWindows(*window, *data);
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        window->SelectModule(Module("Main.DFM"));
        window->ShowPage(TMainPage::Forms);
    }
    // Rows with distinct originals, made untranslated, each given a known translation in the memory.
    std::vector<int> OfferedRows(size_t count) {
        std::vector<int> rows;
        std::set<std::string> originals{"Demo Orders"};
        TItemPage& page = window->ItemPage(TMainPage::Forms);
        TModuleHelper* module = window->Project().FindModule(window->CurrentModule());
        for (size_t row = 0; row < page.ShownRows() && rows.size() < count; ++row) {
            const TGridRow cells = window->FormsGrid().Row(row);
            if (cells.Cells[2].empty() || !originals.insert(cells.Cells[2]).second) continue;
            module->Root->FindValue(cells.Cells[0])->SetState(tsUntranslated);
            page.RefreshRow(row);
            data->TranslationHistory.AddTranslation(cells.Cells[2], "known " + std::to_string(row), kGerman);
            rows.push_back(static_cast<int>(row));
        }
        return rows;
    }
    TGridRow Row(int row) const { return window->FormsGrid().Row(static_cast<size_t>(row)); }
    static std::function<bool(QDialog&)> Press(const char* button, const QString& translation = {}) {
        return [button, translation](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
            if (!translation.isEmpty()) form.ctlTranslation->setText(translation);
            form.findChild<QPushButton*>(button)->click();
            return form.result() == QDialog::Accepted;
        };
    }
};

TEST_F(AutoTranslateCommandsTest, AllOffersEachEligibleRowUntilCloseAndTakesWhatTranslateConfirms) {
    const std::vector<int> rows = OfferedRows(4);
    ASSERT_EQ(rows.size(), 4u);
    // A translated row whose original the memory knows is passed without a question.
    const int translated = FindRow(window->FormsGrid(), "MainForm.Caption");
    data->TranslationHistory.AddTranslation(Row(translated).Cells[2], "anything", kGerman);
    questions.DialogHandlers = {Press("btnSkip"), Press("btnOK", "Übersetzt"), Press("btnCancel"), Press("btnOK")};
    window->Action("AutoTranslateAllAction")->trigger();
    EXPECT_EQ(questions.Dialogs.size(), 3u) << "Close ends the walk";
    EXPECT_EQ(Row(rows[0]).Cells[3], "0");
    EXPECT_EQ(Row(rows[1]).Cells[3], "1");
    EXPECT_EQ(window->FormsGrid().model()->data(window->FormsGrid().model()->index(rows[1], 4), Qt::DisplayRole),
              "Übersetzt");
    EXPECT_EQ(Row(rows[2]).Cells[3], "0");
    EXPECT_EQ(Row(rows[3]).Cells[3], "0");
    EXPECT_EQ(Row(translated).Cells[3], "1");
    EXPECT_EQ(Row(translated).Cells[4], "Demo-Bestellungen");
}

TEST_F(AutoTranslateCommandsTest, SkipOnEveryRowVisitsEachOnceAndChangesNothing) {
    const std::vector<int> rows = OfferedRows(3);
    for (size_t i = 0; i < 10; ++i) questions.DialogHandlers.push_back(Press("btnSkip"));
    window->Action("AutoTranslateAllAction")->trigger();
    EXPECT_EQ(questions.Dialogs.size(), rows.size());
    for (int row : rows) EXPECT_EQ(Row(row).Cells[3], "0");
}

TEST_F(AutoTranslateCommandsTest, CurrentItemShowsTheProposalsAndTakesTheFirstOnTranslate) {
    const int row = OfferedRows(1).front();
    data->TranslationHistory.AddTranslation(Row(row).Cells[2], "second", 0x0807);
    window->FormsGrid().SetCurrentRow(row);
    QStringList shown;
    questions.DialogHandlers.push_back([&shown](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
        for (int i = 0; i < form.ctlKnownTranslations->count(); ++i) shown << form.ctlKnownTranslations->item(i)->text();
        shown << form.ctlTranslation->text() << form.FieldNameEdit->text() << form.windowTitle();
        form.btnOK()->click();
        return true;
    });
    window->Action("AutoTranslateItemAction")->trigger();
    const QString known = QString::fromStdString("known " + std::to_string(row));
    EXPECT_EQ(shown, (QStringList{known, "second", known, QString::fromStdString(Row(row).Cells[0]), "Auto Translation"}));
    EXPECT_EQ(Row(row).Cells[3], "1");
    EXPECT_EQ(Row(row).Cells[4], Utf8(known));
}

TEST_F(AutoTranslateCommandsTest, ItemEditorPutsTheTakenProposalIntoItsMemoAndTheItemChangesOnlyWithOK) {
    const int row = OfferedRows(1).front();
    window->FormsGrid().SetCurrentRow(row);
    QStringList offeredFor;
    QString memo;
    // The editor's "AutoTranslate..." runs the proposal dialog nested in the editor's own.
    auto editAndAutoTranslate = [&](bool confirmEditor) {
        return [&, confirmEditor](QDialog& dialog) {
            auto& editor = dynamic_cast<TItemEditorForm&>(dialog);
            questions.DialogHandlers.push_front([&](QDialog& proposals) {
                auto& form = dynamic_cast<TfrmAutoTranslate&>(proposals);
                offeredFor << form.FieldNameEdit->text() << form.ctlOriginal->text();
                return Press("btnOK", "Übersetzt")(proposals);
            });
            editor.AutoTranslateButton->click();
            memo = editor.TranslatedValueEdit->toPlainText();
            return confirmEditor;
        };
    };
    const std::string before = Row(row).Cells[4];
    questions.DialogHandlers = {editAndAutoTranslate(false)};
    window->Action("EditItemAction")->trigger();
    EXPECT_EQ(questions.Dialogs, (std::vector<QString>{"ItemEditorForm", "frmAutoTranslate"}));
    EXPECT_EQ(offeredFor, (QStringList{QString::fromStdString(Row(row).Cells[0]), QString::fromStdString(Row(row).Cells[2])}));
    EXPECT_EQ(memo, "Übersetzt");
    EXPECT_EQ(Row(row).Cells[4], before) << "a cancelled editor changes nothing";
    EXPECT_EQ(Row(row).Cells[3], "0");

    questions.DialogHandlers = {editAndAutoTranslate(true)};
    window->Action("EditItemAction")->trigger();
    EXPECT_EQ(Row(row).Cells[3], "1");
    EXPECT_EQ(window->FormsGrid().model()->data(window->FormsGrid().model()->index(row, 4), Qt::DisplayRole), "Übersetzt");
}

TEST_F(AutoTranslateCommandsTest, DialogCopiesAClickedEntryAndADoubleClickTranslates) {
    TfrmAutoTranslate form(1252, 1252);
    form.SetItem("Caption", "Open", {"\xD6" "ffnen", "Aufmachen"});
    EXPECT_EQ(form.ctlOriginal->text(), "Open");
    EXPECT_EQ(form.GetTranslation(), "\xD6" "ffnen");
    QListWidgetItem* second = form.ctlKnownTranslations->item(1);
    emit form.ctlKnownTranslations->itemClicked(second);
    EXPECT_EQ(form.ctlTranslation->text(), "Aufmachen");
    EXPECT_EQ(form.Result(), TAutoTranslateResult::Close);
    form.ctlTranslation->clear();
    emit form.ctlKnownTranslations->itemDoubleClicked(second);
    EXPECT_EQ(form.ctlTranslation->text(), "Aufmachen");
    EXPECT_EQ(form.Result(), TAutoTranslateResult::Translate);
    form.SetItem("Caption", "Open", {});
    EXPECT_EQ(form.ctlTranslation->text(), "");
}

}  // namespace
}  // namespace localizer::testing
