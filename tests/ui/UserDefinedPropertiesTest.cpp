/*
 * Tests the dialog that adds a user-defined property and the dialog that lists these properties,
 * against a module read from a small form file. Each test also checks the module values that the
 * dialogs change. A further test drives the main-window command and checks that the forms grid
 * shows the new property. Dialogs are answered by handlers queued in ScriptedQuestions before the
 * click that opens them, so the order in which handlers are pushed must match the order in which
 * dialogs are shown.
 */
#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "model/forms/TModuleHelper.h"
#include "ui/app/InstallItemTools.h"
#include "ui/dialogs/TfrmAddProperty.h"
#include "ui/dialogs/TfrmUserDefinedProperties.h"

namespace localizer::testing {
namespace {

// The form has a string list, a collection with one item and a plain component. With these, the
// owner list shows every kind: Component, List, Collection and Collection-Item.
constexpr const char* kForm = R"(object Form1: TForm1
  Caption = 'Form'
  object ListBox1: TListBox
    Items.Strings = (
      'a'
      'b')
  end
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'x'
      end>
  end
  object Button1: TButton
    Caption = 'OK'
  end
end
)";

class UserDefinedPropertiesTest : public ::testing::Test {
protected:
    // The form text is written into the registry's directory first, because TModuleHelper reads it
    // from disk.
    void SetUp() override {
        const std::string file = registry.Dir().File("Form1.dfm");
        std::ofstream(file) << kForm;
        owned = std::make_unique<TModuleHelper>(file, nullptr, false);
        // The child gets a class but no name. That is why it later appears as Form1{00003} in the
        // owner list and as Form1{3} in the property list.
        TComponentHelper& unnamed = owned->Root->AddChild();  // child 3
        unnamed.ClassName = "TBevel";
    }
    static QStringList Entries(const QListWidget& list) {
        QStringList entries;
        for (int i = 0; i < list.count(); ++i) entries << list.item(i)->text();
        return entries;
    }
    static void SelectOwner(TfrmAddProperty& dialog, const QString& text) {
        const int index = dialog.ctlOwner->findText(text);
        // A failing ASSERT returns only from this helper, so the calling test goes on after the
        // missing entry is reported.
        ASSERT_GE(index, 0) << text.toStdString();
        dialog.ctlOwner->setCurrentIndex(index);
    }
    // Runs "Add..." with the owner chosen and the name typed (when the edit takes one).
    void Add(TfrmUserDefinedProperties& dialog, const QString& owner, const QString& name,
             std::function<void(TfrmAddProperty&)> check = {}) {
        // The handler copies owner, name and check. The name is typed only when the edit is
        // enabled, because for list and collection owners the dialog computes an index name
        // itself.
        questions.DialogHandlers.push_back([=](QDialog& shown) {
            auto& add = dynamic_cast<TfrmAddProperty&>(shown);
            SelectOwner(add, owner);
            if (add.ctlPropertyName->isEnabled()) add.ctlPropertyName->setText(name);
            if (check) check(add);
            return true;
        });
        dialog.AddClick();
    }

    ScopedRegistry registry;
    ScriptedQuestions questions;
    std::unique_ptr<TModuleHelper> owned;
};

// Owners are sorted by text, and the unnamed child's index is padded to five digits. Nothing is
// selected at first, so both fields start disabled.
TEST_F(UserDefinedPropertiesTest, OwnerListWritesFiveDigitBracesAndKinds) {
    TfrmAddProperty dialog;
    dialog.SetModule(*owned);
    QStringList owners;
    for (int i = 0; i < dialog.ctlOwner->count(); ++i) owners << dialog.ctlOwner->itemText(i);
    EXPECT_EQ(owners, (QStringList{"Button1 (Component)", "Form1 (Component)", "Form1{00003} (Component)",
                                   "ListBox1 (Component)", "ListBox1.Items.Strings (List)",
                                   "StatusBar1 (Component)", "StatusBar1.Panels (Collection)",
                                   "StatusBar1.Panels[0] (Collection-Item)"}));
    EXPECT_FALSE(dialog.ctlPropertyName->isEnabled()) << "nothing selected";
    EXPECT_FALSE(dialog.ctlPropertyType->isEnabled());
    struct Case {
        const char* owner;
        bool nameEnabled;
        const char* name;
        bool typeEnabled;
        int typeCode;
    };
    // A list owner proposes the next string index, [2] after 'a' and 'b', and still asks for a
    // type. A collection proposes [1] after its one item and takes no type, so its code is 0.
    const Case cases[] = {
        {"ListBox1.Items.Strings (List)", false, "[2]", true, 1},
        {"StatusBar1.Panels (Collection)", false, "[1]", false, 0},
        {"Button1 (Component)", true, "", true, 1},
        {"StatusBar1.Panels[0] (Collection-Item)", true, "", true, 1},
    };
    for (const Case& c : cases) {
        SelectOwner(dialog, c.owner);
        EXPECT_EQ(dialog.ctlPropertyName->isEnabled(), c.nameEnabled) << c.owner;
        EXPECT_EQ(dialog.ctlPropertyName->text(), c.name) << c.owner;
        EXPECT_EQ(dialog.ctlPropertyType->isEnabled(), c.typeEnabled) << c.owner;
        EXPECT_EQ(dialog.TypeCode(), c.typeCode) << c.owner;
    }
    // The last owner selected, the collection item, gives the path without its kind suffix.
    EXPECT_EQ(dialog.OwnerPath(), "StatusBar1.Panels[0]");
}

TEST_F(UserDefinedPropertiesTest, AddingAndRemovingItems) {
    TfrmUserDefinedProperties dialog;
    dialog.SetModule(*owned);
    EXPECT_TRUE(Entries(*dialog.ctlProps).isEmpty());
    EXPECT_FALSE(dialog.RemoveBtn->isEnabled()) << "nothing selected";
    EXPECT_FALSE(dialog.Changed());

    Add(dialog, "ListBox1.Items.Strings (List)", "", [](TfrmAddProperty& add) {
        EXPECT_EQ(add.ctlPropertyName->text(), "[2]");
    });
    Add(dialog, "StatusBar1.Panels (Collection)", "");
    // Type index 1 is checked below to give ptInteger. A new collection entry raises the panel
    // count from one to two.
    Add(dialog, "Form1{00003} (Component)", "Hint", [](TfrmAddProperty& add) { add.ctlPropertyType->setCurrentIndex(0); });
    Add(dialog, "Button1 (Component)", "Tag", [](TfrmAddProperty& add) { add.ctlPropertyType->setCurrentIndex(1); });
    EXPECT_TRUE(dialog.Changed());
    // Entries come back sorted, and the unnamed child's index is written without padding here.
    EXPECT_EQ(Entries(*dialog.ctlProps), (QStringList{"Button1.Tag", "Form1{3}.Hint", "ListBox1.Items.Strings[2]",
                                                      "StatusBar1.Panels[1]"}));
    const TCHValue* panels = owned->Root->FindValue("StatusBar1.Panels");
    ASSERT_EQ(panels->CollectionItems.size(), 2u);
    EXPECT_EQ(owned->Root->FindValue("Button1.Tag")->PropType, ptInteger);

    // Row 2 is ListBox1.Items.Strings[2]. Removing it takes the string list back to its two
    // elements, and the selection is cleared, which disables RemoveBtn again.
    dialog.ctlProps->setCurrentRow(2);
    EXPECT_TRUE(dialog.RemoveBtn->isEnabled());
    dialog.RemoveClick();
    EXPECT_EQ(Entries(*dialog.ctlProps), (QStringList{"Button1.Tag", "Form1{3}.Hint", "StatusBar1.Panels[1]"}));
    EXPECT_EQ(owned->Root->FindValue("ListBox1.Items.Strings")->Elements.size(), 2u);
    EXPECT_FALSE(dialog.RemoveBtn->isEnabled());
}

class UserDefinedPropertiesCommandTest : public MainWindowFixture {};

TEST_F(UserDefinedPropertiesCommandTest, AChangeRefillsTheGrid) {
    InstallItemTools(*window, *data);
    Open();
    // With no module selected, the command must not open any dialog.
    window->Hooks.UserDefinedProperties();
    EXPECT_TRUE(questions.Dialogs.empty()) << "no current module";
    window->SwitchLanguage(0x0407);
    window->SelectModule(Module("Main.DFM"));
    const std::string root = window->Project().FindModule(Module("Main.DFM"))->Root->Name;
    // The add-dialog handler is pushed only from inside the list-dialog handler. It is queued just
    // before AddClick opens that dialog, and Dialogs records both object names in the order they
    // were shown.
    questions.DialogHandlers.push_back([&](QDialog& shown) {
        auto& list = dynamic_cast<TfrmUserDefinedProperties&>(shown);
        questions.DialogHandlers.push_back([&](QDialog& add) {
            auto& owner = dynamic_cast<TfrmAddProperty&>(add);
            owner.ctlOwner->setCurrentIndex(owner.ctlOwner->findText(QString::fromStdString(root) + " (Component)"));
            owner.ctlPropertyName->setText("HelpKeyword");
            return true;
        });
        list.AddClick();
        return true;
    });
    window->Hooks.UserDefinedProperties();
    EXPECT_EQ(questions.Dialogs, (std::vector<QString>{"frmUserDefinedProperties", "frmAddProperty"}));
    // The new property row appearing in the forms grid shows that the grid was filled again after
    // the change.
    EXPECT_GE(FindRow(window->FormsGrid(), root + ".HelpKeyword"), 0);
}

}  // namespace
}  // namespace localizer::testing
