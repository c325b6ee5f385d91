/*
 * Checks the form text reader and the component tree it builds. A fixture parses one sample form
 * that covers every value kind, after installing a warning handler that records each shown
 * warning. The fixture tests then look values and components up by path, change translation
 * states, or add user-defined properties, save them to an ini file and read them back. The
 * stand-alone tests check the reader's error messages with their line numbers, joined list items
 * across a text, binary and text round trip, and repeated properties. A path names a root property
 * as "Form1.X", a child component by its own name, an unnamed child by its parent's name plus
 * "{index}", and list elements and collection items by their position in brackets.
 */
#include <gtest/gtest.h>

#include "env/Crc16.h"
#include "env/Exception.h"
#include "env/TIniFile.h"
#include "env/TRegistry.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/ObjectTextToResource.h"
#include "env/UserNotices.h"
#include "model/forms/TModuleHelper.h"
#include "model/forms/TParser.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;

// The first line ends in CRLF and the rest in LF, and the closing END is upper case, so line
// endings and keyword case are exercised. The sample also has strings joined by '+', a hex
// integer, a single float, sets with blanks, binary data over two lines, wide characters, a string
// list, an unnamed component, a nested list, an inherited component with order index [2], a
// collection with and without item indexes, an empty collection and an inline frame.
const char* const kForm =
    "object Form1: TForm1\r\n"
    "  Caption = 'a' + 'b'\n"
    "  Width = $10\n"
    "  Value = 1.5s\n"
    "  Font.Style = [ fsBold , fsItalic ]\n"
    "  Empty = []\n"
    "  Visible = True\n"
    "  Data = { 0a0B\n ff }\n"
    "  Wide = 'caf'#233' '#8364\n"
    "  object Panel1: TPanel\n"
    "    Items.Strings = ( 'x' 'y' )\n"
    "  end\n"
    "  object TPanel\n"
    "    Caption = 'unnamed'\n"
    "    Nested = ((1 2) 3)\n"
    "  end\n"
    "  inherited Grid: TDBGrid [2]\n"
    "    Columns = <item Caption = 'A' end item [3] Caption = 'B' Title.Font.Name = 'Arial' end>\n"
    "    Empty = <>\n"
    "  end\n"
    "  inline Frame1: TFrame1\n"
    "    DataSource = Form2.Source1\n"
    "  end\n"
    "END\n";

class ComponentModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler is installed before parsing, so warnings raised while reading kForm land in
        // shown_. TearDown puts the previous handler back for later tests.
        previous_ = SetWarningHandler([this](const std::string& text) { shown_.push_back(text); });
        root_ = ReadFormText(kForm, nullptr);
    }
    void TearDown() override { SetWarningHandler(previous_); }

    // Declared first, so it exists before SetUp parses the form and is destroyed after root_.
    ScopedRegistry registry_;
    WarningHandler previous_;
    std::vector<std::string> shown_;
    // UserDefinedProperties moves this tree into a module, so it is null for the rest of that
    // test.
    std::unique_ptr<TComponentHelper> root_;
};

TEST_F(ComponentModelTest, ReadsEveryKindOfValue) {
    struct Case {
        const char* path;
        TPropertyType type;
        const char* text;
        char floatType;
    } cases[] = {
        {"Form1.Caption", ptString, "ab", 0},
        {"Form1.Width", ptInteger, "$10", 0},
        {"Form1.Value", ptFloat, "1.5", 's'},
        {"Form1.Font.Style", ptSet, "[fsBold,fsItalic]", 0},
        {"Form1.Empty", ptSet, "[]", 0},
        {"Form1.Visible", ptSymbol, "True", 0},
        {"Form1.Data", ptBinary, "0A0BFF", 0},
        {"Form1.Wide", ptString, "caf\xE9 \x80", 0},  // wide text in code page 1252
        {"Panel1.Items.Strings[1]", ptString, "y", 0},
        {"Form1{1}.Caption", ptString, "unnamed", 0},
        {"Form1{1}.Nested[0][1]", ptInteger, "2", 0},
        {"Grid.Columns[1].Caption", ptString, "B", 0},
        {"Grid.Columns[1].Title.Font.Name", ptString, "Arial", 0},
        {"Frame1.DataSource", ptSymbol, "Form2.Source1", 0},
        {"Unit1.dfm>Form1.Caption", ptString, "ab", 0},
        {"form1.CAPTION", ptString, "ab", 0},
    };
    // A freshly read value has its translation equal to its original, state tsUntranslated and
    // Modified 0. The text is normalised: "$10" keeps its hex form, binary data comes back upper
    // case without blanks, the set loses its blanks, and the float's letter 's' appears only in
    // FloatType. A file prefix before '>' is ignored, and names match regardless of case.
    for (const Case& c : cases) {
        TCHValue* value = root_->FindValue(c.path);
        ASSERT_NE(value, nullptr) << c.path;
        EXPECT_EQ(value->PropType, c.type) << c.path;
        EXPECT_EQ(value->Original(), c.text) << c.path;
        EXPECT_EQ(value->Translation(), c.text) << c.path;
        EXPECT_EQ(value->FloatType, c.floatType) << c.path;
        EXPECT_EQ(value->State, tsUntranslated);
        EXPECT_EQ(value->Modified, 0);
    }
    EXPECT_EQ(root_->FindValue("Form1.Nothing"), nullptr);
    EXPECT_EQ(root_->FindValue("Panel1.Items.Strings[5]"), nullptr);
    EXPECT_EQ(root_->Name, "Form1");
    EXPECT_EQ(root_->ClassName, "TForm1");
    ASSERT_EQ(root_->Children.size(), 4u);
    const TComponentHelper& grid = *root_->Children[2];
    EXPECT_EQ(grid.Kind, ckInherited);
    // OrderIndex is taken from the "[2]" after the class name.
    EXPECT_EQ(grid.OrderIndex, 2);
    EXPECT_EQ(root_->Children[3]->Kind, ckInline);
    EXPECT_EQ(root_->Children[1]->Name, "");
    EXPECT_EQ(root_->Children[1]->ClassName, "TPanel");
    const TCHValue& columns = *grid.Properties[0];
    ASSERT_EQ(columns.CollectionItems.size(), 2u);
    // An item written without "[n]" gets -1 and "item [3]" keeps 3, although paths still address
    // it by position as Columns[1].
    EXPECT_EQ(columns.CollectionItems[0]->CollectionIndex, -1);
    EXPECT_EQ(columns.CollectionItems[1]->CollectionIndex, 3);
    EXPECT_EQ(root_->Children[0]->Parent, root_.get());
}

TEST_F(ComponentModelTest, ItemPathsInTreeOrder) {
    // The vector is prefilled with a stale entry, which shows that ItemPaths replaces the content
    // rather than appending to it.
    std::vector<std::string> paths{"stale"};
    root_->ItemPaths(paths);
    // The root's properties come first, then each child depth-first. The empty collection "Empty =
    // <>" yields no path, and Nested splits into Nested[0][0], Nested[0][1] and Nested[1].
    const std::vector<std::string> expected = {
        "Form1.Caption", "Form1.Width", "Form1.Value", "Form1.Font.Style", "Form1.Empty", "Form1.Visible",
        "Form1.Data", "Form1.Wide", "Panel1.Items.Strings[0]", "Panel1.Items.Strings[1]", "Form1{1}.Caption",
        "Form1{1}.Nested[0][0]", "Form1{1}.Nested[0][1]", "Form1{1}.Nested[1]", "Grid.Columns[0].Caption",
        "Grid.Columns[1].Caption", "Grid.Columns[1].Title.Font.Name", "Frame1.DataSource"};
    EXPECT_EQ(paths, expected);
    // Every path finds its value.
    for (const auto& path : paths) EXPECT_NE(root_->FindValue(path), nullptr) << path;
    // A value of type 0 is an "Internal Error" for the handler; the walk goes on.
    root_->FindOrAddProperty("Broken", ptUnknown, false);
    root_->FindOrAddProperty("After", ptUnknown, false).SetRead(ptString, "x");
    root_->ItemPaths(paths);
    EXPECT_EQ(shown_, std::vector<std::string>{"Internal Error"});
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Form1.After"), 1);
}

TEST_F(ComponentModelTest, LookupsAndTheirErrors) {
    // Parentheses are no index syntax. Braces after a property name give "Invalid ID", because
    // braces only number unnamed components.
    EXPECT_THROW(root_->FindValue("Panel1.Items.Strings(1)"), Exception);
    try {
        root_->FindValue("Panel1.Items.Strings{1}");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid ID");
    }
    // FindValue throws EListError for a position out of range, whereas FindComponent below returns
    // null for Grid.Columns[2].
    EXPECT_THROW(root_->FindValue("Grid.Columns[7].Caption"), EListError);
    EXPECT_THROW(root_->FindValue("Form1{9}.Caption"), EListError);
    EXPECT_EQ(root_->FindComponent("Panel1"), root_->Children[0].get());
    EXPECT_EQ(root_->FindComponent("x.dfm>grid"), root_->Children[2].get());
    EXPECT_EQ(root_->FindComponent("Form1{1}"), root_->Children[1].get());
    // A bracketed position after a collection property finds the collection item itself.
    EXPECT_EQ(root_->FindComponent("Grid.Columns[1]"), root_->Children[2]->Properties[0]->CollectionItems[1].get());
    EXPECT_EQ(root_->FindComponent("Grid.Columns[2]"), nullptr);
    EXPECT_EQ(root_->FindComponent("Form1.Caption[0]"), nullptr);
    EXPECT_EQ(root_->FindComponent(".Caption"), nullptr);
    EXPECT_EQ(root_->FindComponent("Missing"), nullptr);
    // An empty bracket cannot be converted to a number, so this raises EConvertError instead of
    // returning null.
    EXPECT_THROW(root_->FindComponent("Grid.Columns[]"), EConvertError);
}

TEST_F(ComponentModelTest, ValueOperationsAndStates) {
    TCHValue& caption = *root_->FindValue("Form1.Caption");
    EXPECT_EQ(caption.OriginalChecksum(), Crc16("ab"));
    // A translation equal to the original changes nothing: the state stays untranslated and
    // Modified stays 0.
    caption.SetTranslation("ab");
    EXPECT_EQ(caption.State, tsUntranslated);
    EXPECT_EQ(caption.Modified, 0);
    caption.SetTranslation("xy");
    EXPECT_EQ(caption.State, tsTranslated);
    EXPECT_EQ(caption.Modified, 1);
    EXPECT_EQ(caption.EffectiveValue(), "xy");
    caption.SetState(tsUnclear);
    EXPECT_EQ(caption.EffectiveValue(), "xy");
    // Returning to tsUntranslated discards "xy", so Translation yields the original again.
    caption.SetState(tsUntranslated);
    EXPECT_EQ(caption.Translation(), "ab");
    // A protected value ignores SetTranslation, and its EffectiveValue is the original.
    caption.SetState(tsProtected);
    caption.SetTranslation("zz");
    EXPECT_EQ(caption.Translation(), "ab");
    EXPECT_EQ(caption.State, tsProtected);
    EXPECT_EQ(caption.EffectiveValue(), "ab");
    // Modified is cleared first, so the assertion below shows that Reset itself marks the value as
    // modified.
    caption.Modified = 0;
    caption.Reset();
    EXPECT_EQ(caption.State, tsUntranslated);
    EXPECT_EQ(caption.Modified, 1);
    // ResetAll reaches list elements and collection items.
    root_->FindValue("Panel1.Items.Strings[0]")->SetTranslation("X");
    root_->FindValue("Grid.Columns[1].Caption")->SetTranslation("Z");
    root_->ResetAll();
    EXPECT_EQ(root_->FindValue("Panel1.Items.Strings[0]")->EffectiveValue(), "x");
    EXPECT_EQ(root_->FindValue("Grid.Columns[1].Caption")->State, tsUntranslated);
    // A float maps to the numeric class, a string to the string class and a set to the symbol
    // class, as their labels show.
    EXPECT_EQ(PropertyClassLabel(PropertyClassOf(ptFloat)), std::string("Num"));
    EXPECT_EQ(PropertyClassLabel(PropertyClassOf(ptString)), std::string("Str"));
    EXPECT_EQ(PropertyClassLabel(PropertyClassOf(ptSet)), std::string("Sym"));
}

TEST_F(ComponentModelTest, UserDefinedProperties) {
    // The name is trimmed, so " Hint " becomes Panel1.Hint.
    AddUserDefined(*root_, "Panel1", " Hint ", ptString);
    AddUserDefined(*root_, "Panel1.Items.Strings", "", ptString);           // a new element
    AddUserDefined(*root_, "Panel1.Items.Strings", "[1]", ptString);        // exists: nothing
    // The new collection item keeps the requested index 5 and is marked UserAdded.
    AddUserDefined(*root_, "Grid.Columns", "[5]", ptUnknown);               // a new item [5]
    AddUserDefined(*root_, "Grid.Columns[0]", "Width", ptInteger);          // property of an item
    AddUserDefined(*root_, "Form1{1}", "Hint", ptWString);
    // An unknown component is skipped without a warning. The ptList request is refused with one
    // warning, which is all that shown_ holds.
    AddUserDefined(*root_, "NoSuchComponent", "Hint", ptString);            // ignored
    AddUserDefined(*root_, "Panel1", "Lines", ptList);                      // refused
    EXPECT_EQ(shown_, std::vector<std::string>{SUnsupportedUserDefinedType});
    EXPECT_EQ(root_->FindValue("Panel1.Hint")->UserDefined, 1);
    EXPECT_EQ(root_->FindValue("Panel1.Items.Strings[2]")->UserDefined, 1);
    const TCHValue& columns = *root_->FindValue("Grid.Columns");
    ASSERT_EQ(columns.CollectionItems.size(), 3u);
    EXPECT_EQ(columns.CollectionItems[2]->CollectionIndex, 5);
    EXPECT_EQ(columns.CollectionItems[2]->UserAdded, 1);

    testing::TempDir dir;
    // dir is declared outside the inner block, so its files outlast the module and ini objects
    // that use them.
    const std::string iniName = dir.File("p.tri");
    {
        // A module over the same text, so SaveUserDefined knows its file name.
        testing::WriteFile(dir.File("Unit1.dfm"), kForm);
        TModuleHelper module(dir.File("Unit1.dfm"), nullptr, true);
        // The fixture's tree, with its user-defined additions, moves into the module, and root_ is
        // null afterwards.
        module.Root = std::move(root_);
        TIniFile ini(iniName);
        ini.EraseSection(SUserDefinedPropertiesSection);
        module.SaveUserDefined(ini);
        ini.UpdateFile();
        // Each line is key=value and only the part after '=' is checked, so the entries are sorted
        // to make the key order irrelevant.
        std::vector<std::string> entries = ini.ReadSectionValues(SUserDefinedPropertiesSection);
        for (std::string& e : entries) e = e.substr(e.find('=') + 1);
        std::sort(entries.begin(), entries.end());
        // Each entry reads file;path;name;type. The item added as [5] is saved by its position
        // "[2]" with an empty type, and the list element added without a name gets the next
        // position "[2]".
        EXPECT_EQ(entries, (std::vector<std::string>{
                               "Unit1.dfm;Form1{1};Hint;ptWString",
                               "Unit1.dfm;Grid.Columns;[2];",
                               "Unit1.dfm;Grid.Columns[0];Width;ptInteger",
                               "Unit1.dfm;Panel1.Items.Strings;[2];ptString",
                               "Unit1.dfm;Panel1;Hint;ptString",
                           }));
        // Reading them back into a fresh module of the same file gives the same tree.
        TModuleHelper fresh(dir.File("unit1.DFM"), nullptr, true);
        // The fresh module was opened with the file name in another case, yet the entries saved
        // under Unit1.dfm are applied to it.
        TIniFile again(iniName);
        fresh.LoadUserDefined(again);
        EXPECT_EQ(fresh.Root->FindValue("Form1{1}.Hint")->PropType, ptWString);
        EXPECT_EQ(fresh.Root->FindValue("Grid.Columns[0].Width")->UserDefined, 1);
        EXPECT_EQ(fresh.Root->FindValue("Panel1.Items.Strings[2]")->UserDefined, 1);
        EXPECT_EQ(fresh.Root->FindValue("Grid.Columns")->CollectionItems.size(), 3u);
        // After reloading, the item's index is the saved position 2, not the 5 it was added with.
        EXPECT_EQ(fresh.Root->FindValue("Grid.Columns")->CollectionItems[2]->CollectionIndex, 2);
    }
}

TEST(FormReaderTest, ErrorsCarryTheLine) {
    ScopedRegistry registry;
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"object A: T\n  X = ;\nend", "Invalid property value on line 2"},
        {"object A: T\n  X = 'a' +\n 1\nend", "String expected on line 3"},
        {"object A: T\n  X = #300 + 1\nend", "String expected on line 2"},
        {"object A: T\n  X = <foo end>\nend", "item expected on line 2"},
        {"object A: T\n  X 1\nend", "''='' expected on line 2"},
        {"object A: T\n  X = 1\n", "Identifier expected on line 3"},
        {"object A: T\n  X = (1 2\n", "Invalid property value on line 3"},
        {"object : T end", "Identifier expected on line 1"},
        {"object A: T\n  X = [a b]\nend", "'','' expected on line 2"},
        {"object A: T\n  X = [1]\nend", "Identifier expected on line 2"},
        {"object A: T\n  X = {0G}\nend", "Invalid binary value on line 2"},
        {"TPF0", "Identifier expected on line 1"},
    };
    for (const Case& c : cases) {
        try {
            ReadFormText(c.text, nullptr);
            ADD_FAILURE() << c.text;
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text;
        }
    }
    // A non-numeric order index fails in number conversion, so it raises EConvertError instead of
    // EParserError.
    EXPECT_THROW(ReadFormText("object A: T [x] end", nullptr), EConvertError);
    // Nesting is bounded.
    std::string deep = "object A: T\n X = " + std::string(2000, '(') + "\nend";
    EXPECT_THROW(ReadFormText(deep, nullptr), EParserError);
}

// Delphi 7 joins a long list item from wide and narrow parts over several lines.
TEST(FormReaderTest, JoinedWideListItemsReadAsDelphiWritesThem) {
    ScopedRegistry registry;
    TRegistry settings;
    ASSERT_TRUE(settings.OpenKey("\\software\\vorlane\\Translator\\V4.0", true));
    // The ANSI code page is set to 1251 before converting, and the expected originals below are
    // bytes in that code page.
    settings.WriteInteger("AnsiCodePage", 1251);
    const std::string text = testing::ReadFile(LOCALIZER_TEST_DATA "/JoinedStrings.dfm");
    std::string binary, backToText;
    TStringStream input(text);
    ObjectTextToResource(input, binary);
    // The text goes to binary and back. Both the given text and the regenerated one are read below
    // and must yield the same values.
    ObjectResourceToText(binary, backToText);
    const struct Case {
        const char* path;
        const char* original;
    } cases[] = {
        {"Memo1.Lines.Strings[0]", "  \xE2\xED\xF3\xF2\xF0 "},
        {"Memo1.Lines.Strings[1]", ""},
        {"Memo2.Lines.Strings[0]", "Name: \xC8\xEC\xFF"},
        {"Memo2.Lines.Strings[1]", "\xE2\xF5\xEE\xE4 \xE2\xFB\xF5\xEE\xE4"},
        {"Memo2.Lines.Strings[2]", "plain text"},
        {"Memo2.Hint", "Hint: \xEA\xE0\xF4\xE5"},
    };
    for (const std::string& form : {text, backToText}) {
        const auto root = ReadFormText(form, nullptr);
        EXPECT_EQ(root->FindValue("Memo1.Lines.Strings")->Elements.size(), 2u);
        EXPECT_EQ(root->FindValue("Memo2.Lines.Strings")->Elements.size(), 3u);
        for (const Case& c : cases) {
            const TCHValue* value = root->FindValue(c.path);
            ASSERT_NE(value, nullptr) << c.path;
            EXPECT_EQ(value->Original(), c.original) << c.path;
        }
    }
}

TEST(FormReaderTest, RepeatedPropertyReusesItsItem) {
    ScopedRegistry registry;
    // The second X replaces the elements of the first instead of adding a property, so one
    // property with the single element 'a' remains.
    auto root = ReadFormText("object A: T X = (1 2) X = ('a') end", nullptr);
    ASSERT_EQ(root->Properties.size(), 1u);
    ASSERT_EQ(root->Properties[0]->Elements.size(), 1u);
    EXPECT_EQ(root->Properties[0]->Elements[0]->Original(), "a");
    // Any symbol may stand in the place of "object"; only INHERITED and INLINE change the kind.
    EXPECT_EQ(ReadFormText("thing A: T end", nullptr)->Kind, ckObject);
    // The kind keyword matches regardless of case.
    EXPECT_EQ(ReadFormText("INHERITED A: T end", nullptr)->Kind, ckInherited);
}

}  // namespace
}  // namespace localizer
