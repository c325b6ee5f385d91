// The program's own resources, the binder and the text conversions.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/resources/ProgramResources.h"
#include "ui/text/TFormBinder.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

TEST(UiResourcesTest, MessagesComeFromTheEmbeddedStringTable) {
    EXPECT_EQ(ResStr(TfrmTranslationPack_STitle), "vorlane Translator for Delphi");
    EXPECT_EQ(ResFormat(TfrmTranslationPack_SConfirmRemoveForm, {"Main.dfm"}),
              "Are you sure that you want to remove the form \"Main.dfm\"?");
    // An id that has no entry in the table is expected to give back empty text rather than fail.
    EXPECT_EQ(ResStr(TResStringId{1}), "");
}

// Each listed window class must have a definition whose ClassName matches the name it was looked
// up by. An unknown class name must give an empty result, and the version resource must not be
// empty.
TEST(UiResourcesTest, EveryWindowHasItsFormDefinition) {
    for (const char* form : {"TfrmTranslationPack", "TfrmAbstractDialog", "TfrmNewLanguage", "TfrmProjectOptions",
                             "TfrmWriteExchangeFile", "TfrmInfo", "TfrmSplash", "TfrmTranslatorConfiguration"}) {
        auto definition = ProgramResourceModule().FormDefinition(form);
        ASSERT_TRUE(definition) << form;
        EXPECT_EQ(definition->ClassName, form);
    }
    EXPECT_FALSE(ProgramResourceModule().FormDefinition("TNoSuchForm"));
    EXPECT_FALSE(ProgramResourceModule().VersionResource().empty());
}

// Form text is matched to widgets by object name only. ctlMissing has no widget under the window,
// so the binder has to skip it without failing.
TEST(UiResourcesTest, BinderAppliesCaptionsHintsShortcutsAndItemsByObjectName) {
    const char* text =
        "object frmTest: TfrmTest\n"
        "  Caption = 'Test Window'\n"
        "  object lblName: TLabel\n    Caption = 'N'#228'me:'\n    Hint = 'The name'\n  end\n"
        "  object ctlChoice: TComboBox\n    Items.Strings = (\n      'One'\n      'Two')\n  end\n"
        "  object mnuFile: TMenuItem\n    Caption = '&File'\n  end\n"
        "  object SaveAction: TAction\n    Caption = '&Save'\n    ShortCut = 16467\n  end\n"
        "  object ctlMissing: TLabel\n    Caption = 'not there'\n  end\n"
        "end\n";
    // The #228 escape in lblName's caption is only turned into a character through the code page.
    // Here that is 1252, given to ApplyFormDefinition, which is why the label expects "Näme:".
    auto form = ReadFormText(text, nullptr);
    // The window lives on the stack. Every child below is given the window as its Qt parent, so
    // they are all deleted with it.
    QWidget window;
    window.setObjectName("frmTest");
    auto* label = new QLabel(&window);
    label->setObjectName("lblName");
    auto* combo = new QComboBox(&window);
    combo->setObjectName("ctlChoice");
    // A menu takes its Caption as its title, not as text.
    auto* menu = new QMenu(&window);
    menu->setObjectName("mnuFile");
    auto* action = new QAction(&window);
    action->setObjectName("SaveAction");
    // Items.Strings fill the combo box in order. ShortCut 16467 must arrive as Ctrl+S on the
    // action.
    ApplyFormDefinition(window, *form, 1252);
    EXPECT_EQ(window.windowTitle(), "Test Window");
    EXPECT_EQ(label->text(), QString::fromUtf8("Näme:"));
    EXPECT_EQ(label->toolTip(), "The name");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Two");
    EXPECT_EQ(menu->title(), "&File");
    EXPECT_EQ(action->text(), "&Save");
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+S"));
}

// Each pair holds a Delphi shortcut value and the key sequence expected from it. The pairs cover a
// bare function key and the Ctrl, Shift and Alt combinations. Zero must give an empty sequence.
TEST(UiResourcesTest, DelphiShortCutsBecomeKeySequences) {
    const std::pair<int, const char*> cases[] = {{16454, "Ctrl+F"}, {114, "F3"},       {16504, "Ctrl+F9"},
                                                 {122, "F11"},      {16507, "Ctrl+F12"}, {0x2000 | 0x2E, "Shift+Del"},
                                                 {0x8000 | 'X', "Alt+X"}, {0, ""}};
    for (const auto& [shortCut, expected] : cases)
        EXPECT_EQ(DelphiShortCut(shortCut), QKeySequence(expected)) << shortCut;
}

// QStringToAnsi gives nullopt when any character is missing from the code page. The same Cyrillic
// word converts under 1251 and round-trips back through AnsiToQString.
TEST(UiResourcesTest, TextTheCodePageCannotHoldIsRefusedNotTurnedIntoQuestionMarks) {
    EXPECT_EQ(QStringToAnsi(1252, QString::fromUtf8("Größe €")), std::string("Gr\xF6\xDF" "e \x80"));
    EXPECT_EQ(QStringToAnsi(1252, QString::fromUtf8("Размер")), std::nullopt);
    // Each character that cannot be represented is listed once, so the repeated ő appears a single
    // time.
    EXPECT_EQ(UnrepresentableCharacters(1252, QString::fromUtf8("aőbőc")), QString::fromUtf8("ő"));
    EXPECT_EQ(QStringToAnsi(1251, QString::fromUtf8("Размер")), std::string("\xD0\xE0\xE7\xEC\xE5\xF0"));
    EXPECT_EQ(AnsiToQString(1251, "\xD0\xE0\xE7\xEC\xE5\xF0"), QString::fromUtf8("Размер"));
}

// Delphi's "description|patterns" pairs become Qt entries joined by ";;", with patterns separated
// by spaces. Each extension is listed in lower and then upper case. A parenthesised list already
// in the description is replaced, not repeated. "*.*" stays single.
TEST(UiResourcesTest, DelphiFiltersBecomeQtFiltersMatchingBothLetterCases) {
    EXPECT_EQ(QtFileFilter("Delphi Form Files|*.DFM"), "Delphi Form Files (*.dfm *.DFM)");
    EXPECT_EQ(QtFileFilter("Delphi Packages (*.dpl,*.bpl)|*.dpl;*.bpl|All Files (*.*)|*.*"),
              "Delphi Packages (*.dpl *.DPL *.bpl *.BPL);;All Files (*.*)");
}

}  // namespace
}  // namespace localizer
