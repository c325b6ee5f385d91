// The demo project under examples/, opened as the console generator opens it: strictly, from a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "env/Format.h"
#include "env/UserNotices.h"
#include "env/WriteTarget.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/ModelMessages.h"
#include "model/project/ProjectScanning.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "restools/TZRResResourceImage.h"
#include "restools/TZRResourceImageItem.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The tests copy this tree and never open it in place, so they may add, remove or link files
// freely.
const fs::path kDemo = fs::path(LOCALIZER_SOURCE_DIR) / "examples" / "DemoApp";

class DemoProjectTest : public ::testing::Test {
protected:
    DemoProjectTest() {
        // Each test gets its own copy of the whole demo tree in a fresh temporary directory.
        fs::copy(kDemo, dir_.Path(), fs::copy_options::recursive);
        // Program-wide warnings are collected so tests can check that opening raised none; the
        // destructor restores the saved handler.
        previousHandler_ = SetWarningHandler([this](const std::string& text) { warnings_.push_back(text); });
    }
    ~DemoProjectTest() override {
        SetWarningHandler(previousHandler_);
        // Reading the uses clause moves into the project, which the temporary directory takes away.
        fs::current_path(fs::temp_directory_path());
    }

    std::string File(const std::string& name) const { return dir_.File(name); }
    void Open() { project_.Open(File("DemoApp.dpr"), true); }
    // Throwing instead of returning null makes a missing module fail the test with its file name
    // rather than crash on a null pointer.
    TModuleHelper& Module(const std::string& fileName) {
        TModuleHelper* module = project_.FindModule(fileName);
        if (!module) throw Exception("no module " + fileName);
        return *module;
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
    std::vector<std::string> warnings_;
    WarningHandler previousHandler_;
};

TEST_F(DemoProjectTest, EveryFormOfTheUsesClauseIsAModuleWithItsClass) {
    struct Form {
        const char* file;
        const char* name;
        const char* className;
        uint8_t kind;
        const char* ancestor;
    };
    // Inherited forms name their ancestor's file in lower case with the .dfm extension, while the
    // paths in the table use .DFM.
    const Form forms[] = {
        {"Main.DFM", "MainForm", "TMainForm", ckObject, ""},
        {"BaseDlg.DFM", "BaseDialog", "TBaseDialog", ckObject, ""},
        {"OrderDlg.DFM", "OrderDialog", "TOrderDialog", ckInherited, "BaseDlg.dfm"},
        {"AboutDlg.DFM", "AboutDialog", "TAboutDialog", ckInherited, "BaseDlg.dfm"},
    };
    Open();
    EXPECT_TRUE(warnings_.empty());
    // Only units with forms become modules, so Orders.pas adds nothing and four modules remain.
    ASSERT_EQ(project_.Modules().size(), std::size(forms)) << "Orders.pas has no form";
    for (size_t i = 0; i < std::size(forms); ++i) {
        const TModuleListEntry& entry = project_.Modules()[i];
        SCOPED_TRACE(forms[i].file);
        EXPECT_EQ(entry.Path, File(forms[i].file)) << "in uses-clause order, with the form extension";
        EXPECT_FALSE(entry.Module->Listed) << "found by scanning, so not listed in the settings file";
        EXPECT_EQ(entry.Module->Root->Name, forms[i].name);
        EXPECT_EQ(entry.Module->Root->ClassName, forms[i].className);
        EXPECT_EQ(entry.Module->Root->Kind, forms[i].kind);
        EXPECT_EQ(entry.Module->AncestorFileName, forms[i].ancestor);
        // An empty ancestor string marks a form with no ancestor.
        if (*forms[i].ancestor) {
            EXPECT_NE(project_.FindModule(forms[i].ancestor), nullptr) << "the ancestor is a module too";
        }
    }
    // In an inherited form, components taken over from the ancestor are ckInherited, while
    // CreditsMemo, which appears only in the About dialog, is ckObject.
    EXPECT_EQ(Module("OrderDlg.DFM").Root->FindComponent("OkButton")->Kind, ckInherited)
        << "an inherited form holds the ancestor's components it overrides";
    EXPECT_EQ(Module("AboutDlg.DFM").Root->FindComponent("HelpButton")->Kind, ckInherited);
    EXPECT_EQ(Module("AboutDlg.DFM").Root->FindComponent("CreditsMemo")->Kind, ckObject);
}

TEST_F(DemoProjectTest, FormsHoldStringNumericAndSymbolItems) {
    struct Item {
        const char* module;
        const char* path;
        TPropertyType type;
        const char* original;
    };
    // Paths join component and property with dots and index lists and collections with [n]; a
    // short cut is stored as its integer value, and an empty memo line has an empty original.
    const Item items[] = {
        {"Main.DFM", "MainForm.Caption", ptString, "Demo Orders"},
        {"Main.DFM", "FileMenu.Caption", ptString, "&File"},
        {"Main.DFM", "FileExitItem.Caption", ptString, "E&xit"},
        {"Main.DFM", "FileExitItem.ShortCut", ptInteger, "32883"},
        {"Main.DFM", "PopupShipItem.Caption", ptString, "Mark as &shipped"},
        {"Main.DFM", "PopupDeleteItem.ShortCut", ptInteger, "46"},
        {"Main.DFM", "FilterCombo.Items.Strings[3]", ptString, "Cancelled"},
        {"Main.DFM", "OrderList.Columns[3].Caption", ptString, "Total"},
        {"Main.DFM", "OrderList.Columns[3].Alignment", ptSymbol, "taRightJustify"},
        {"Main.DFM", "StatusBar.Panels[1].Text", ptString, "Ready"},
        {"Main.DFM", "NewButton.Hint", ptString, "Enter a new order"},
        {"Main.DFM", "NewButton.Anchors", ptSet, "[akTop,akRight]"},
        {"Main.DFM", "NewButton.Left", ptInteger, "512"},
        {"Main.DFM", "OrderList.Align", ptSymbol, "alClient"},
        {"Main.DFM", "OpenDialog.Filter", ptString, "Order files (*.ord)|*.ord|All files (*.*)|*.*"},
        {"BaseDlg.DFM", "HelpButton.Caption", ptString, "&Help"},
        {"BaseDlg.DFM", "BaseDialog.BorderStyle", ptSymbol, "bsDialog"},
        {"OrderDlg.DFM", "OrderDialog.Caption", ptString, "Order"},
        {"OrderDlg.DFM", "OkButton.ModalResult", ptInteger, "0"},
        {"OrderDlg.DFM", "PaymentCombo.Items.Strings[1]", ptString, "Cash on delivery"},
        {"OrderDlg.DFM", "NotesMemo.Lines.Strings[0]", ptString, "Deliver between 8 and 12 o'clock."},
        {"OrderDlg.DFM", "ExpressCheck.Caption", ptString, "&Express delivery"},
        {"AboutDlg.DFM", "AboutDialog.Caption", ptString, "About Demo Orders"},
        {"AboutDlg.DFM", "ProductLabel.Font.Style", ptSet, "[fsBold]"},
        {"AboutDlg.DFM", "CreditsMemo.Lines.Strings[2]", ptString, ""},
        {"AboutDlg.DFM", "CancelButton.Visible", ptSymbol, "False"},
    };
    Open();
    for (const Item& item : items) {
        SCOPED_TRACE(std::string(item.module) + ">" + item.path);
        const TCHValue* value = Module(item.module).Root->FindValue(item.path);
        // ASSERT stops the test at the first missing path, so the value is never dereferenced when
        // null.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->PropType, item.type);
        EXPECT_EQ(value->Original(), item.original);
    }
}

// Every item path of a form with its type and original.
std::vector<std::string> Items(TComponentHelper& root) {
    // ItemPaths fills the path list, and each path is then looked up again, which relies on every
    // path it returns being found.
    std::vector<std::string> paths, items;
    root.ItemPaths(paths);
    for (const std::string& path : paths) {
        const TCHValue* value = root.FindValue(path);
        items.push_back(path + " " + PropertyTypeName(value->PropType) + " " + value->Original());
    }
    return items;
}

TEST_F(DemoProjectTest, BinaryFormsHoldWhatTheirTextSourcesSay) {
    Open();
    for (const char* form : {"Main", "AboutDlg"}) {
        SCOPED_TRACE(form);
        // The bytes FF 0A 00 at the start mark a form stored in binary resource format.
        EXPECT_EQ(ReadFile(File(std::string(form) + ".dfm")).substr(0, 3), std::string("\xFF\x0A\x00", 3))
            << "a binary form in resource format";
        auto text = ReadFormText(ReadFile(File("sources/" + std::string(form) + ".txt")), nullptr);
        // The binary form and its text source must yield identical path, type and original triples
        // in the same order.
        EXPECT_EQ(Items(*Module(std::string(form) + ".DFM").Root), Items(*text))
            << "sources/regenerate was not run after the text changed";
    }
    // BaseDlg and OrderDlg are text forms, so their first byte is not 0xFF.
    for (const char* form : {"BaseDlg.dfm", "OrderDlg.dfm"}) EXPECT_NE(ReadFile(File(form))[0], '\xFF') << form;
}

TEST_F(DemoProjectTest, OpeningWritesOnlyTheFormTextsBesideTheForms) {
    std::set<std::string> before;
    // Full paths are remembered before opening; new entries are then collected by file name.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path())) before.insert(entry.path().string());
    Open();
    std::set<std::string> added;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path()))
        if (!before.count(entry.path().string())) added.insert(entry.path().filename().string());
    // Opening leaves one .TMP form text beside each of the four forms and adds nothing else.
    EXPECT_EQ(added, (std::set<std::string>{"AboutDlg.TMP", "BaseDlg.TMP", "Main.TMP", "OrderDlg.TMP"}));
}

// As the program opens a project someone else crafted: links beside the forms stay links, and the
// files they point to stay as they were; saving the language never writes through a link either.
TEST_F(DemoProjectTest, OpeningAndSavingNeverWriteThroughALink) {
    // The target lies in the registry's store, outside the project directory, so a write through a
    // link would change a file the project does not own.
    const std::string victim = registry_.Dir().File("victim.txt");
    testing::WriteFile(victim, "the user's own file\n");
    // Links sit where opening writes the form texts of Main and OrderDlg.
    for (const char* link : {"Main.TMP", "OrderDlg.TMP"}) fs::create_symlink(victim, File(link));
    // A translation file that reads as the real one but lies elsewhere.
    const std::string elsewhere = registry_.Dir().File("AboutDlg.t5f");
    // The real translation file is moved out and replaced by a link to it, so its contents can be
    // checked after saving.
    fs::rename(File("DEU/AboutDlg.t5f"), elsewhere);
    const std::string translations = ReadFile(elsewhere);
    fs::create_symlink(elsewhere, File("DEU/AboutDlg.t5f"));
    Open();
    TLanguageSession session(project_);
    session.Open(0x0407, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    // No OnMessage is set here, so the link notices arrive as program-wide warnings; opening
    // reports only the two .TMP links, and the translation link shows up at Save.
    EXPECT_EQ(warnings_, (std::vector<std::string>{File("Main.TMP") + " is a symbolic link and is not written through",
                                                   File("OrderDlg.TMP") + " is a symbolic link and is not written through"}));
    // Saving refuses the linked translation file with EFileRefused rather than writing through it.
    EXPECT_THROW(session.Save(), EFileRefused);
    // After the refusal all three links still exist and both targets keep their original contents.
    for (const char* link : {"Main.TMP", "OrderDlg.TMP", "DEU/AboutDlg.t5f"}) EXPECT_TRUE(fs::is_symlink(File(link)));
    EXPECT_EQ(ReadFile(victim), "the user's own file\n");
    EXPECT_EQ(ReadFile(elsewhere), translations);
}

// A module's errors that reading goes on after are the project's messages, not warnings of the
// whole program.
TEST_F(DemoProjectTest, AModulesErrorsReachTheProjectsMessages) {
    Open();
    std::vector<std::string> messages;
    // The handler is attached after Open, so only the message caused by AddUserDefined is
    // collected, and its sender must be this project.
    project_.OnMessage = [&](TProjectData& sender, const std::string& text) {
        EXPECT_EQ(&sender, &project_);
        messages.push_back(text);
    };
    // A user-defined property of list type is not supported, which yields
    // SUnsupportedUserDefinedType as a message while reading goes on.
    AddUserDefined(*Module("Main.dfm").Root, "MainForm", "Lines", ptList);
    EXPECT_EQ(messages, std::vector<std::string>{SUnsupportedUserDefinedType});
    EXPECT_TRUE(warnings_.empty());
}

// What opening tells without stopping (a listed file or the .drc missing, a form text not left
// beside its form) is the project's messages when someone takes them.
TEST_F(DemoProjectTest, OpeningTellsTheProjectsMessagesWhatIsMissing) {
    fs::remove(File("Help.res"));
    fs::remove(File("DemoApp.drc"));
    // Making Main.TMP a link to a source file triggers the link notice while leaving the form
    // itself readable.
    fs::create_symlink(File("Main.pas"), File("Main.TMP"));
    std::vector<std::string> messages;
    project_.OnMessage = [&](TProjectData&, const std::string& text) { messages.push_back(text); };
    // Opening still completes with the custom resource and the .drc gone; this call passes false,
    // unlike Open.
    project_.Open(File("DemoApp.dpr"), false);
    // A multiset compares the messages without regard to their order while still counting
    // duplicates.
    const std::multiset<std::string> told(messages.begin(), messages.end());
    // The missing .drc is named DemoApp.DRC in the message even though the removed file was
    // DemoApp.drc.
    EXPECT_EQ(told, (std::multiset<std::string>{Format(SFileNotFound, {"Help.res"}),
                                                Format(SDrcMissing, {File("DemoApp.DRC")}),
                                                File("Main.TMP") + " is a symbolic link and is not written through"}));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(DemoProjectTest, ResourceStringsComeFromTheDrc) {
    struct String {
        const char* name;
        int id;
        const char* original;
    };
    const String strings[] = {
        {"Orders_SOrderNotFound", 65535, "Order %d was not found."},
        {"Orders_SReadError", 65529, "The file \"%s\" could not be read:\\r\\n%s"},
        {"OrderDlg_SCustomerMissing", 65526, "Please enter the customer's name."},
        {"Main_SConfirmExit", 65524, "There are unsaved changes.\\r\\nSave them before you quit?"},
        {"Main_SConfirmDelete", 65525, "Delete order %d for %s?"},
        {"AboutDlg_SLicense", 65519, "This program is free to use.\\tNo warranty."},
        {"AboutDlg_SVersion", 65518, "Version %s (build %d)"},
    };
    Open();
    // Every identifier from 65518 to 65535 is used once, and 65535 - 65518 + 1 = 18 matches the
    // count.
    ASSERT_EQ(project_.ResourceStrings.Count(), 18u);
    std::set<int> ids;
    for (size_t i = 0; i < project_.ResourceStrings.Count(); ++i) {
        const TResourceStrListItem& item = project_.ResourceStrings.Item(i);
        ids.insert(item.Identifier());
        // The unit is the part of the name before the first underscore.
        const std::string unit = item.Name().substr(0, item.Name().find('_'));
        EXPECT_TRUE(unit == "Main" || unit == "OrderDlg" || unit == "AboutDlg" || unit == "Orders") << item.Name();
    }
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(*ids.begin(), 65518) << "the compiler counts down from 65535";
    EXPECT_EQ(*ids.rbegin(), 65535);
    for (const String& string : strings) {
        const TResourceStrListItem* item = project_.ResourceStrings.FindItem(0, string.name);
        ASSERT_NE(item, nullptr) << string.name;
        EXPECT_EQ(item->Identifier(), string.id) << string.name;
        // Originals keep their storage escapes, so \r\n stays as backslash sequences rather than
        // line breaks.
        EXPECT_EQ(item->Original(), string.original) << string.name;
    }
}

TEST_F(DemoProjectTest, VersionInformationComesFromTheDof) {
    const std::pair<const char*, const char*> labels[] = {
        {"CompanyName", "Example Software"},
        {"FileDescription", "Demo Orders - order entry for a small shop"},
        {"FileVersion", "1.2.0.15"},
        {"InternalName", "DemoApp"},
        {"LegalCopyright", "Copyright \xA9 2026 Example Software"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "DemoApp.exe"},
        {"ProductName", "Demo Orders"},
        {"ProductVersion", "1.2"},
        {"Comments", "Sample project for the localizer"},
    };
    Open();
    // The numbers, the keys in file order and the output directory all come from DemoApp.dof.
    const TVersionInfo& info = project_.VersionInfo;
    EXPECT_TRUE(info.Valid);
    // The four parts of the version are compared together, so one failure shows all of them.
    EXPECT_EQ((std::vector<int>{info.MajorVer, info.MinorVer, info.Release, info.Build}),
              (std::vector<int>{1, 2, 0, 15}));
    ASSERT_EQ(info.Count(), std::size(labels));
    for (size_t i = 0; i < std::size(labels); ++i) {
        EXPECT_EQ(info.Label(i).Key, labels[i].first);
        EXPECT_EQ(info.Label(i).Value, labels[i].second) << labels[i].first;
    }
    EXPECT_EQ(project_.ProjectOutputDir, "bin");
}

TEST_F(DemoProjectTest, SettingsFileNamesTheLanguagesTheCustomResourceAndTheOutput) {
    Open();
    ASSERT_EQ(project_.Languages().size(), 2u);
    EXPECT_EQ(project_.Languages()[0].LanguageID, 0x0407u);
    EXPECT_EQ(project_.Languages()[1].LanguageID, 0x040Cu);
    EXPECT_TRUE(project_.UseInternalCompiler());
    ASSERT_EQ(project_.CustomResources.Count(), 1u);
    EXPECT_EQ(project_.CustomResources.Item(0).FileName, "Help.res");
    EXPECT_FALSE(project_.CustomResources.Item(0).IsTranslated());
    // German output goes into DEU, its language directory, and French's language directory is FRA.
    EXPECT_EQ(project_.OutputDirectory(0x0407, false), File("DEU")) << "the library is built into the language directory";
    EXPECT_EQ(project_.LanguageDirectory(File("DemoApp.dpr"), 0x040C), File("FRA"));
}

TEST_F(DemoProjectTest, GermanHelpResourcesReplaceEveryEnglishOne) {
    using Keys = std::set<std::pair<std::u16string, std::u16string>>;
    // Every item must be RCDATA (type 10) in the given language, written as a decimal string; the
    // set gathers type and name pairs.
    auto keys = [this](const std::string& file, const std::u16string& language) {
        TZRResResourceImage image({File(file)});
        Keys found;
        for (int i = 0; i < image.Items().Count(); ++i) {
            const TZRResourceImageItem& item = image.Items()[i];
            EXPECT_TRUE(item.SameType(u"10")) << "RCDATA";
            EXPECT_EQ(item.Language(), language) << file;
            found.insert({item.ResType(), item.Name()});
        }
        return found;
    };
    // 1033 is US English and 1031 is German.
    const Keys english = keys("Help.res", u"1033");
    EXPECT_EQ(english.size(), 2u);
    // Both items share one type, so the set sorts them by name: MAINHELP first, ORDERHELP last.
    EXPECT_EQ(english.begin()->second, u"MAINHELP");
    EXPECT_EQ(english.rbegin()->second, u"ORDERHELP");
    // The German file must have exactly the same type and name pairs, so it replaces every English
    // resource and adds no others.
    EXPECT_EQ(keys("HelpDEU.res", u"1031"), english);
}

TEST_F(DemoProjectTest, SavingTheUnchangedProjectKeepsItsSettingsFile) {
    const std::string settings = ReadFile(File("DemoApp.TRI"));
    Open();
    project_.Save();
    // Saving a project whose settings were not changed must rewrite DemoApp.TRI byte for byte as
    // it was read.
    EXPECT_EQ(ReadFile(File("DemoApp.TRI")), settings) << "the settings file is in the form the tool writes";
}

}  // namespace
}  // namespace localizer
