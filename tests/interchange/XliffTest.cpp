// XLIFF 1.2 of one language: written files validate against the strict schema, reading a written
// file back changes nothing, targets come back with their states, and bad files are refused
// before anything changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "XmlLint.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/XliffReader.h"
#include "interchange/XliffWriter.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"

namespace localizer {
namespace {

using testing::kGerman;
using testing::ReadFile;
using testing::ScriptedQuestions;
using testing::WriteFile;

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t pos = text.find(from);
    ASSERT_NE(pos, std::string::npos) << from;
    text.replace(pos, from.size(), to);
}

// A snapshot of every item's state and translation, to compare before and after a read.
std::vector<std::string> Items(TProjectData& project) {
    std::vector<std::string> items;
    for (size_t i = 0; i < project.ResourceStrings.Count(); ++i) {
        const TResourceStrListItem& item = project.ResourceStrings.Item(i);
        items.push_back(item.Name() + " " + std::to_string(item.State()) + " " + item.Translation());
    }
    TComponentHelper& root = *project.Modules().at(0).Module->Root;
    std::vector<std::string> paths;
    root.ItemPaths(paths);
    for (const std::string& path : paths) {
        const TCHValue* value = root.FindValue(path);
        items.push_back(path + " " + std::to_string(value->State) + " " + value->Translation());
    }
    return items;
}

class Xliff : public testing::ExchangeProject {
protected:
    // Caption translated (with the form's characters the XML needs to escape), Hint unclear,
    // Main_SBye protected, everything else untranslated.
    void Translate() {
        Open();
        Value("MainForm.Caption").SetTranslation("Haupt | \"Fenster\" <&>");
        Value("MainForm.Hint").SetTranslation("Tab\tund\r\nUmbruch\x01!");
        Value("MainForm.Hint").SetState(tsUnclear);
        String("Main_SHello").SetTranslation("Hall\xF6");
        String("Main_SBye").SetState(tsProtected);
    }

    std::string Written(unsigned classes = kStringProperties | kNumericProperties | kSymbolProperties) {
        TExchangeWriteOptions options;
        options.PropertyClasses = classes;
        options.IncludeProtected = true;
        return XliffFileText(project_, kGerman, options);
    }

    void Merge(const std::string& text, ScriptedQuestions& questions) {
        MergeXliffText(project_, text, "test.xlf", kGerman, questions);
    }

    std::string MergeError(const std::string& text) {
        ScriptedQuestions questions;
        try {
            Merge(text, questions);
        } catch (const EInterchangeError& e) {
            return e.Message();
        }
        return "no error";
    }
};

TEST_F(Xliff, AWrittenFileValidatesAgainstTheStrictSchemaAndReadingItBackChangesNothing) {
    Translate();
    const std::string text = Written();
    WriteFile(File("de.xlf"), text);
    std::string messages;
    EXPECT_EQ(testing::ValidateXliff(File("de.xlf"), &messages), 0) << messages << text;

    const std::vector<std::string> before = Items(project_);
    ScriptedQuestions none;
    Merge(text, none);
    EXPECT_EQ(Items(project_), before);
    EXPECT_TRUE(none.Asked().empty());
    EXPECT_EQ(Written(), text);
}

TEST_F(Xliff, FilesUnitsAndNotesCarryTheProjectsNamesAndLanguages) {
    Translate();
    const std::string text = Written(kStringProperties);
    EXPECT_NE(text.find("<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\">"), std::string::npos);
    EXPECT_NE(text.find("<file original=\"Trans.drc\" source-language=\"en-US\" target-language=\"de-DE\" "
                        "datatype=\"winres\">"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<file original=\"Main.DFM\""), std::string::npos) << text;
    EXPECT_NE(text.find("<trans-unit id=\"Main_SBye\" resname=\"Main_SBye\" translate=\"no\""), std::string::npos);
    EXPECT_NE(text.find("<source>Main | \"window\"</source>\n        <target state=\"translated\">Haupt | \"Fenster\" "
                        "&lt;&amp;&gt;</target>\n        <note>Str</note>"),
              std::string::npos)
        << text;
    // The carriage return as a reference, the control character as a placeholder, ö in UTF-8.
    EXPECT_NE(text.find("<target state=\"needs-review-translation\">Tab\tund&#13;\nUmbruch<ph id=\"1\">\\x01</ph>!"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<target state=\"translated\">Hall\xC3\xB6</target>"), std::string::npos) << text;
    EXPECT_EQ(text.find("MainForm.Width"), std::string::npos) << "numeric properties were not asked for";
}

// The state a unit leaves an item in, for each way a file can state it.
TEST_F(Xliff, StatesMapBothWays) {
    struct Case {
        const char* unit;  // the <trans-unit> of MainForm.Caption
        int32_t state;
    };
    const Case cases[] = {
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source></trans-unit>", tsUntranslated},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target state='new'>X</target></trans-unit>",
         tsUntranslated},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target state='translated'>X</target></trans-unit>",
         tsTranslated},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target state='final'>X</target></trans-unit>",
         tsTranslated},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target state='signed-off'>X</target></trans-unit>",
         tsTranslated},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target "
         "state='needs-review-translation'>X</target></trans-unit>",
         tsUnclear},
        {"<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target state='needs-l10n'>X</target></trans-unit>",
         tsUnclear},
        {"<trans-unit id='MainForm.Caption' translate='no'><source>Main | \"window\"</source></trans-unit>", tsProtected},
    };
    for (const Case& c : cases) {
        Open();
        ScriptedQuestions none;
        Merge(std::string("<xliff version='1.2' xmlns='urn:oasis:names:tc:xliff:document:1.2'><file original='Main.DFM' "
                          "source-language='en-US' target-language='de-DE' datatype='winres'><body>") +
                  c.unit + "</body></file></xliff>",
              none);
        EXPECT_EQ(Value("MainForm.Caption").State, c.state) << c.unit;
        if (c.state == tsTranslated || c.state == tsUnclear) {
            EXPECT_EQ(Value("MainForm.Caption").Translation(), "X");
        }
    }
    // And written: the target's state attribute, or translate="no".
    Translate();
    const std::string text = Written();
    EXPECT_NE(text.find("id=\"MainForm.Caption\" resname=\"MainForm.Caption\" xml:space=\"preserve\">\n        "
                        "<source>Main | \"window\"</source>\n        <target state=\"translated\">"),
              std::string::npos);
    EXPECT_NE(text.find("<target state=\"needs-review-translation\">"), std::string::npos);
    EXPECT_NE(text.find("id=\"Main_SBye\" resname=\"Main_SBye\" translate=\"no\" xml:space=\"preserve\">\n        "
                        "<source>Bye&#13;\n</source>\n        <note>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("id=\"MainForm.Width\" resname=\"MainForm.Width\" xml:space=\"preserve\">\n        "
                        "<source>300</source>\n        <note>Num</note>"),
              std::string::npos)
        << "untranslated: no target";
}

TEST_F(Xliff, ATranslatedTargetComesBackWithItsStateIntoTheTranslationFiles) {
    Open();
    std::string text = Written();
    Replace(text, "<source>Hello</source>", "<source>Hello</source><target state=\"needs-review-translation\">Hallo</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>Hauptfenster</target>");
    WriteFile(File("de.xlf"), text);
    ScriptedQuestions none;
    ReadXliffFile(project_, File("de.xlf"), kGerman, none);
    project_.SaveResourceStringTranslations(project_.ResourceStrings,
                                            ChangeFileExt(project_.LanguageFileName(project_.FileName(), kGerman), ".TRS"),
                                            kGerman);

    TProjectData reopened;
    Open(reopened);
    EXPECT_EQ(Value(reopened, "MainForm.Caption").State, tsTranslated);
    EXPECT_EQ(Value(reopened, "MainForm.Caption").Translation(), "Hauptfenster");
    EXPECT_EQ(String(reopened, "Main_SHello").State(), tsUnclear);
    EXPECT_EQ(String(reopened, "Main_SHello").EffectiveValue(), "Hallo");
}

TEST_F(Xliff, DisagreementsAskTheExchangeFilesQuestionsAndACancelChangesNothing) {
    Open();
    std::string text = Written();
    Replace(text, "<source>Hello</source>", "<source>Hi</source><target>Hallo</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>Haupt</target>");
    Replace(text, "<trans-unit id=\"MainForm.Width\"", "<trans-unit id=\"MainForm.Gone\"><source>x</source><target>y</target></trans-unit><trans-unit id=\"MainForm.Width\"");
    const std::vector<std::string> before = Items(project_);

    ScriptedQuestions cancel({TModalResult::mrCancel});
    Merge(text, cancel);
    ASSERT_EQ(cancel.Asked().size(), 1u);
    EXPECT_EQ(cancel.Asked()[0], "Confirmation: Different original Value\r\rProject: Hello\r\rExchange File: Hi\r\rAccept Translation?");
    EXPECT_EQ(Items(project_), before) << "nothing half-merged";

    ScriptedQuestions answers({TModalResult::mrNo, TModalResult::mrOk});
    Merge(text, answers);
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(answers.Asked()[1], "Warning: Item \"MainForm.Gone\" not found in current project");
    EXPECT_EQ(String("Main_SHello").State(), tsUntranslated) << "answered No";
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt");
}

TEST_F(Xliff, ATargetForAProtectedItemAsksFirst) {
    Open();
    String("Main_SBye").SetState(tsProtected);
    std::string text = Written();
    Replace(text, "<trans-unit id=\"Main_SBye\" resname=\"Main_SBye\" translate=\"no\"", "<trans-unit id=\"Main_SBye\"");
    Replace(text, "<source>Bye&#13;\n</source>", "<source>Bye&#13;\n</source><target>Tsch\xC3\xBCss</target>");
    ScriptedQuestions yes({TModalResult::mrYes});
    Merge(text, yes);
    ASSERT_EQ(yes.Asked().size(), 1u);
    EXPECT_EQ(yes.Asked()[0].rfind("Confirmation: The item is excluded.", 0), 0u) << yes.Asked()[0];
    EXPECT_EQ(String("Main_SBye").State(), tsTranslated);
    EXPECT_EQ(String("Main_SBye").EffectiveValue(), "Tsch\xFC" "ss");
}

TEST_F(Xliff, ANumericPropertyRefusesAnythingButANumberNamingTheFormAndTheItem) {
    Open();
    std::string text = Written();
    Replace(text, "<source>300</source>", "<source>300</source><target>10px</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>Haupt</target>");
    ScriptedQuestions ok({TModalResult::mrOk});
    Merge(text, ok);
    EXPECT_EQ(ok.Asked(), std::vector<std::string>{"Warning: Invalid numeric value \"10px\" for MainForm.Width in Main.DFM"});
    EXPECT_EQ(Value("MainForm.Width").State, tsUntranslated);
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt") << "the other units are read";
}

TEST_F(Xliff, HiddenPropertiesAreLeftOut) {
    Open();
    TExchangeWriteOptions options;
    options.PropertyClasses = kStringProperties | kNumericProperties;
    options.IsHidden = [](const std::string& path) { return path.starts_with("Box.Items"); };
    const std::string text = XliffFileText(project_, kGerman, options);
    EXPECT_EQ(text.find("Box.Items"), std::string::npos);
    EXPECT_NE(text.find("<trans-unit id=\"MainForm.Width\""), std::string::npos);
}

TEST_F(Xliff, TargetsTheLanguagesCodePageCannotHoldAreRefusedNamingEachUnit) {
    Open();
    std::string text = Written();
    Replace(text, "<source>Hello</source>", "<source>Hello</source><target>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>\xE7\xAA\x97</target>");
    const std::vector<std::string> before = Items(project_);
    EXPECT_EQ(MergeError(text),
              "Code page 1252 of the language cannot hold the targets of these units; nothing was read:\r\n"
              "Trans.drc: Main_SHello\r\nMain.DFM: MainForm.Caption");
    EXPECT_EQ(Items(project_), before);
}

TEST_F(Xliff, BadFilesAreRefusedWithAClearMessageBeforeAnythingChanges) {
    Open();
    const std::string good = Written();
    std::string duplicate = good;
    Replace(duplicate, "<trans-unit id=\"MainForm.Width\"", "<trans-unit id=\"MainForm.Caption\"");
    std::string withTarget = good;
    Replace(withTarget, "<source>Hello</source>", "<source>Hello</source><target>Hallo</target>");
    std::string otherLanguage = withTarget;
    Replace(otherLanguage, "target-language=\"de-DE\"", "target-language=\"fr-FR\"");
    const std::string head = "<xliff version='1.2' xmlns='urn:oasis:names:tc:xliff:document:1.2'><file original='Trans.drc' "
                             "source-language='en' datatype='winres'><body>";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"Hello\tHallo\r\n", "test.xlf is not a well-formed XML file: No document element found at byte 13"},
        {withTarget.substr(0, withTarget.size() / 2), "test.xlf is not a well-formed XML file: "},
        {"<xliff version='1.2' xmlns='urn:example:other'/>",
         "test.xlf is not an XLIFF 1.2 document (root element <xliff>, namespace \"urn:example:other\")"},
        {"<xliff xmlns='urn:oasis:names:tc:xliff:document:2.0' version='2.0' srcLang='en'><file id='f1'/></xliff>",
         "test.xlf is an XLIFF 2.0 document; only XLIFF 1.2 can be read"},
        {"<tmx version='1.4'/>", "test.xlf is not an XLIFF 1.2 document (root element <tmx>, namespace \"\")"},
        {duplicate, "The id \"MainForm.Caption\" is used twice in <file original=\"Main.DFM\">"},
        {head + "<trans-unit><source>a</source></trans-unit></body></file></xliff>",
         "A <trans-unit> of <file original=\"Trans.drc\"> has no id"},
        {head + "<trans-unit id='Main_SHello'><target>a</target></trans-unit></body></file></xliff>",
         "The <trans-unit> \"Main_SHello\" of <file original=\"Trans.drc\"> has no <source>"},
        {otherLanguage,
         "<file original=\"Trans.drc\"> is translated into \"fr-FR\", not into the language being read (de-DE)"},
        {"<?xml version='1.0'?><!DOCTYPE xliff [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>]>" + head +
             "<trans-unit id='Main_SHello'><source>Hello</source><target>&b;</target></trans-unit></body></file></xliff>",
         "test.xlf declares or references entities; files with a document type's own entities are not read"},
    };
    const std::vector<std::string> before = Items(project_);
    for (const Case& c : cases) {
        EXPECT_EQ(MergeError(c.text).substr(0, c.message.size()), c.message) << c.text;
        EXPECT_EQ(Items(project_), before);
    }
}

TEST_F(Xliff, AFileLargerThanTheLimitIsRefusedUnread) {
    Open();
    const std::string name = File("huge.xlf");
    WriteFile(name, "<");
    std::filesystem::resize_file(name, uintmax_t{2} << 30);
    ScriptedQuestions none;
    try {
        ReadXliffFile(project_, name, kGerman, none);
        FAIL() << "no error";
    } catch (const EInterchangeError& e) {
        EXPECT_EQ(e.Message(), name + " is too large: 2048 MB (at most 512 MB can be read)");
    }
}

TEST(XliffFileName, TheExtensionSelectsXliff) {
    EXPECT_TRUE(IsXliffFileName("/a/App_DEU.xlf"));
    EXPECT_TRUE(IsXliffFileName("App.XLIFF"));
    EXPECT_FALSE(IsXliffFileName("App_DEU_trx.txt"));
    EXPECT_FALSE(IsXliffFileName("xlf"));
}

}  // namespace
}  // namespace localizer
