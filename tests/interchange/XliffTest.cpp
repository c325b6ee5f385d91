// XLIFF 1.2 of one language: written files validate against the strict schema, reading a written
// file back changes nothing, targets come back with their states, and bad files are refused
// before anything changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "XmlLint.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/XliffDocumentReader.h"
#include "interchange/XliffReader.h"
#include "interchange/XliffWriter.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"

namespace localizer {
namespace {

using testing::kGerman;
using testing::ReadFile;
using testing::ScriptedQuestions;
using testing::WriteFile;

// Replaces the first occurrence of from in text. If from is missing, the fatal assertion records
// the failure and returns from this helper only, so the calling test goes on with the text
// unchanged and its later expectations show the effect.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t pos = text.find(from);
    ASSERT_NE(pos, std::string::npos) << from;
    text.replace(pos, from.size(), to);
}

// A snapshot of every item's state and translation, to compare before and after a read.
std::vector<std::string> Items(TProjectData& project) {
    // Each entry reads "name state translation", resource strings first and then the first
    // module's property paths, so two snapshots are equal only when every state and translation
    // matches in the same order.
    std::vector<std::string> items;
    for (size_t i = 0; i < project.ResourceStrings.Count(); ++i) {
        const TResourceStrListItem& item = project.ResourceStrings.Item(i);
        items.push_back(item.Name() + " " + std::to_string(item.State()) + " " + item.Translation());
    }
    // Only the first module's root is walked, and at(0) throws if the project has no module.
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
    // The tests merge into the project, so the fixture opens the language with edit access.
    Xliff() { access_ = TLanguageAccess::laEdit; }
    // Caption translated (with the form's characters the XML needs to escape), Hint unclear,
    // Main_SBye protected, everything else untranslated.
    void Translate() {
        Open();
        // The quotes, angle brackets and ampersand test escaping: the writer must emit
        // &lt;&amp;&gt; for the last three.
        Value("MainForm.Caption").SetTranslation("Haupt | \"Fenster\" <&>");
        // The tab, the CR LF pair and the control byte 0x01 each take a different path through the
        // writer, which FilesUnitsAndNotesCarryTheProjectsNamesAndLanguages checks.
        Value("MainForm.Hint").SetTranslation("Tab\tund\r\nUmbruch\x01!");
        Value("MainForm.Hint").SetState(tsUnclear);
        // The byte \xF6 is held in the project's single-byte code page, and the writer turns it
        // into the two UTF-8 bytes C3 B6.
        String("Main_SHello").SetTranslation("Hall\xF6");
        String("Main_SBye").SetState(tsProtected);
    }

    // By default string, numeric and symbol properties are written, and IncludeProtected puts
    // protected items into the file as units with translate="no" instead of leaving them out.
    std::string Written(unsigned classes = kStringProperties | kNumericProperties | kSymbolProperties) {
        TExchangeWriteOptions options;
        options.PropertyClasses = classes;
        options.IncludeProtected = true;
        return XliffFileText(project_, kGerman, options);
    }

    // Every merge in this fixture reads under the name test.xlf, which is why the refusal messages
    // below start with that name.
    void Merge(const std::string& text, ScriptedQuestions& questions) {
        MergeXliffText(project_, text, "test.xlf", kGerman, questions);
    }

    // Returns the refusal text, or "no error" when the merge went through, so a missing refusal
    // shows up as a mismatch with the expected message.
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
    // ValidateXliff returns 0 when the file passes the schema; on failure both the validator's
    // messages and the written text are printed.
    EXPECT_EQ(testing::ValidateXliff(File("de.xlf"), &messages), 0) << messages << text;

    // Merging the file just written must be a no-op: the snapshot stays the same, no question is
    // asked, and writing again gives byte for byte the same text.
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
    // Translate set Main_SBye protected, so its unit carries translate="no".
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
    // Written(kStringProperties) leaves numeric properties out, so Width must not appear at all.
    EXPECT_EQ(text.find("MainForm.Width"), std::string::npos) << "numeric properties were not asked for";
}

// The state a unit leaves an untranslated item in, for each way a file or a CAT tool can state
// it: a target the translator changed is taken whatever its state; the state and the approval
// tell translated from unclear; a target that repeats the source in an untranslated state, an
// empty target and translate="no" change nothing.
TEST_F(Xliff, StatesMapBothWays) {
    struct Case {
        const char* unit;  // the <trans-unit> of MainForm.Caption, without its source
        // The state MainForm.Caption must have after this unit is merged.
        int32_t state;
    };
    // Changed targets in states new, needs-translation, translated, final or signed-off, or with
    // no state, give translated. needs-review-translation, needs-l10n and approved='no' give
    // unclear, and approved='yes' overrides a review state. A target equal to the source stays
    // untranslated in state new but is taken in state translated. A missing or empty target
    // changes nothing. translate='no' with target X still takes X.
    const Case cases[] = {
        {"<trans-unit id='MainForm.Caption'>SOURCE</trans-unit>", tsUntranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='new'>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='needs-translation'>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='translated'>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='final'>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='signed-off'>X</target></trans-unit>", tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='needs-review-translation'>X</target></trans-unit>", tsUnclear},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='needs-l10n'>X</target></trans-unit>", tsUnclear},
        {"<trans-unit id='MainForm.Caption' approved='no'>SOURCE<target>X</target></trans-unit>", tsUnclear},
        {"<trans-unit id='MainForm.Caption' approved='yes'>SOURCE<target state='needs-review-translation'>X</target></trans-unit>",
         tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='new'>Main | \"window\"</target></trans-unit>", tsUntranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='translated'>Main | \"window\"</target></trans-unit>",
         tsTranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target state='translated'/></trans-unit>", tsUntranslated},
        {"<trans-unit id='MainForm.Caption'>SOURCE<target></target></trans-unit>", tsUntranslated},
        {"<trans-unit id='MainForm.Caption' translate='no'>SOURCE</trans-unit>", tsUntranslated},
        {"<trans-unit id='MainForm.Caption' translate='no'>SOURCE<target>X</target></trans-unit>", tsTranslated},
    };
    for (const Case& c : cases) {
        // Open reloads the project, undoing the previous case's merge.
        Open();
        std::string unit = c.unit;
        // The inserted source matches the project's caption source, so no "Different original
        // Value" question arises and none stays empty.
        Replace(unit, "SOURCE", "<source>Main | \"window\"</source>");
        ScriptedQuestions none;
        Merge(std::string("<xliff version='1.2' xmlns='urn:oasis:names:tc:xliff:document:1.2'><file original='Main.DFM' "
                          "source-language='en-US' target-language='de-DE' datatype='winres'><body>") +
                  unit + "</body></file></xliff>",
              none);
        EXPECT_EQ(Value("MainForm.Caption").State, c.state) << c.unit;
        // The translation is compared only when the state is unclear or the target is X; the other
        // cases have no X to compare against.
        if (c.state == tsUnclear || std::string_view(c.unit).find(">X<") != std::string_view::npos) {
            EXPECT_EQ(Value("MainForm.Caption").Translation(), "X") << c.unit;
        }
    }
    // And written: the target's state attribute, or translate="no".
    Translate();
    const std::string text = Written();
    // A translated item is written with approved="yes" and the state "translated", and units keep
    // whitespace with xml:space="preserve".
    EXPECT_NE(text.find("id=\"MainForm.Caption\" resname=\"MainForm.Caption\" approved=\"yes\" xml:space=\"preserve\">\n        "
                        "<source>Main | \"window\"</source>\n        <target state=\"translated\">"),
              std::string::npos);
    // The unclear Hint comes out as needs-review-translation.
    EXPECT_NE(text.find("<target state=\"needs-review-translation\">"), std::string::npos);
    // A protected item is written with translate="no" and approved="yes" and without a target; the
    // CR of its source becomes a character reference while the LF stays literal.
    EXPECT_NE(text.find("id=\"Main_SBye\" resname=\"Main_SBye\" translate=\"no\" approved=\"yes\" xml:space=\"preserve\">\n        "
                        "<source>Bye&#13;\n</source>\n        <note>"),
              std::string::npos)
        << text;
    // An untranslated item gets neither approved nor a target.
    EXPECT_NE(text.find("id=\"MainForm.Width\" resname=\"MainForm.Width\" xml:space=\"preserve\">\n        "
                        "<source>300</source>\n        <note>Num</note>"),
              std::string::npos)
        << "untranslated: no target";
}

TEST_F(Xliff, ATranslatedTargetComesBackWithItsStateIntoTheTranslationFiles) {
    Open();
    std::string text = Written();
    // A needs-review-translation target should come back unclear, and a target without a state
    // translated.
    Replace(text, "<source>Hello</source>", "<source>Hello</source><target state=\"needs-review-translation\">Hallo</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>Hauptfenster</target>");
    WriteFile(File("de.xlf"), text);
    ScriptedQuestions none;
    // ReadXliffFile goes through the session and stores the merge in the translation files, so a
    // second project opened from them must see it; the checks below use reopened, not project_.
    ReadXliffFile(session_, File("de.xlf"), none);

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
    // The changed source Hi disagrees with the project's Hello, which raises the "Different
    // original Value" question.
    Replace(text, "<source>Hello</source>", "<source>Hi</source><target>Hallo</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>Haupt</target>");
    // An extra unit whose id names no item, placed before the Width unit, raises the not-found
    // warning.
    Replace(text, "<trans-unit id=\"MainForm.Width\"", "<trans-unit id=\"MainForm.Gone\"><source>x</source><target>y</target></trans-unit><trans-unit id=\"MainForm.Width\"");
    const std::vector<std::string> before = Items(project_);

    // The one scripted answer cancels the first question. No other question follows, and every
    // item stays as it was, including the Caption, whose unit raised no question.
    ScriptedQuestions cancel({TModalResult::mrCancel});
    Merge(text, cancel);
    ASSERT_EQ(cancel.Asked().size(), 1u);
    EXPECT_EQ(cancel.Asked()[0], "Confirmation: Different original Value\r\rProject: Hello\r\rExchange File: Hi\r\rAccept Translation?");
    EXPECT_EQ(Items(project_), before) << "nothing half-merged";

    // No declines the Hello target and Ok acknowledges the warning, which comes second, after the
    // source disagreement. The Caption target is still applied.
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
    // With translate="no" removed, the unit offers a target for the protected item, which prompts
    // the "excluded" confirmation.
    Replace(text, "<trans-unit id=\"Main_SBye\" resname=\"Main_SBye\" translate=\"no\"", "<trans-unit id=\"Main_SBye\"");
    // The target arrives as UTF-8, and the check below expects it back as the single code-page
    // byte \xFC.
    Replace(text, "<source>Bye&#13;\n</source>", "<source>Bye&#13;\n</source><target>Tsch\xC3\xBCss</target>");
    ScriptedQuestions yes({TModalResult::mrYes});
    Merge(text, yes);
    ASSERT_EQ(yes.Asked().size(), 1u);
    // rfind(prefix, 0) == 0 tests that the question starts with the prefix.
    EXPECT_EQ(yes.Asked()[0].rfind("Confirmation: The item is excluded.", 0), 0u) << yes.Asked()[0];
    // Answering Yes lifts the protection, and the item ends translated.
    EXPECT_EQ(String("Main_SBye").State(), tsTranslated);
    EXPECT_EQ(String("Main_SBye").EffectiveValue(), "Tsch\xFC" "ss");
}

TEST_F(Xliff, ANumericPropertyRefusesAnythingButANumberNamingTheFormAndTheItem) {
    Open();
    std::string text = Written();
    // 10px is no number, so this unit is refused with a warning that names the property and its
    // form file, and the item stays untranslated.
    Replace(text, "<source>300</source>", "<source>300</source><target>10px</target>");
    Replace(text, "<source>Main | \"window\"</source>", "<source>Main | \"window\"</source><target>Haupt</target>");
    ScriptedQuestions ok({TModalResult::mrOk});
    // One Ok answers the single warning; the Caption target is still applied, so a refused unit
    // does not stop the others.
    Merge(text, ok);
    EXPECT_EQ(ok.Asked(), std::vector<std::string>{"Warning: Invalid numeric value \"10px\" for MainForm.Width in Main.DFM"});
    EXPECT_EQ(Value("MainForm.Width").State, tsUntranslated);
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt") << "the other units are read";
}

TEST_F(Xliff, HiddenPropertiesAreLeftOut) {
    Open();
    TExchangeWriteOptions options;
    options.PropertyClasses = kStringProperties | kNumericProperties;
    // Any path starting with Box.Items counts as hidden and gets no unit, while other numeric
    // properties such as Width are still written.
    options.IsHidden = [](const std::string& path) { return path.starts_with("Box.Items"); };
    const std::string text = XliffFileText(project_, kGerman, options);
    EXPECT_EQ(text.find("Box.Items"), std::string::npos);
    EXPECT_NE(text.find("<trans-unit id=\"MainForm.Width\""), std::string::npos);
}

TEST_F(Xliff, TargetsTheLanguagesCodePageCannotHoldAreRefusedNamingEachUnit) {
    Open();
    std::string text = Written();
    // Both targets hold characters outside code page 1252. Every offending unit is listed in one
    // refusal, grouped by file, and nothing is read.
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
    // Each bad file below is a valid written file with one change, so each refusal traces back to
    // that change.
    const std::string good = Written();
    std::string duplicate = good;
    Replace(duplicate, "<trans-unit id=\"MainForm.Width\"", "<trans-unit id=\"MainForm.Caption\"");
    std::string withTarget = good;
    Replace(withTarget, "<source>Hello</source>", "<source>Hello</source><target>Hallo</target>");
    std::string otherLanguage = withTarget;
    Replace(otherLanguage, "target-language=\"de-DE\"", "target-language=\"fr-FR\"");
    // head has no target-language, and the cases built on it still get the id and source messages.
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
        // Only the first message.size() bytes are compared, so an expected text may stop before
        // the parser's details. After each refusal the snapshot must equal the one taken before
        // any case.
        EXPECT_EQ(MergeError(c.text).substr(0, c.message.size()), c.message) << c.text;
        EXPECT_EQ(Items(project_), before);
    }
}

// Control characters travel as the text a user reads, however the .drc or the storage form
// escapes them: the unchanged file reads back without a question, a changed target holds them real.
TEST_F(Xliff, ControlCharactersOfResourceStringsTravelAsTheTextAUserReads) {
    // This .drc replaces the fixture's, with the C escapes \t and \007 in its string table.
    WriteFile(File("Trans.drc"), "#define Main_STab 65500\r\n#define Main_SBell 65501\r\nSTRINGTABLE\r\nBEGIN\r\n"
                                 "\tMain_STab,\t\"free.\\tNo\"\r\n\tMain_SBell,\t\"Bell\\007\"\r\nEND\r\n");
    Open();
    // \x09 is the stored form of a tab, and the written target must show a real tab, as the
    // source's \t does.
    String("Main_STab").SetTranslation("frei.\\x09Keine");  // storage form, numeric escape
    std::string text = Written();
    EXPECT_NE(text.find("<source>free.\tNo</source>\n        <target state=\"translated\">frei.\tKeine</target>"),
              std::string::npos)
        << text;
    // The bell, 0x07, cannot appear as a character in XML 1.0, so it is written as a <ph>
    // placeholder holding \x07.
    EXPECT_NE(text.find("<source>Bell<ph id=\"1\">\\x07</ph></source>"), std::string::npos) << text;
    const std::vector<std::string> before = Items(project_);
    ScriptedQuestions none;
    // Reading back must match even though the stored forms differ from the written text, and must
    // ask nothing.
    Merge(text, none);
    EXPECT_EQ(Items(project_), before);
    // A second tab changes the target. It is stored with real tab characters, and no question is
    // asked across both merges.
    Replace(text, "frei.\tKeine", "frei.\t\tKeine");
    Merge(text, none);
    EXPECT_EQ(String("Main_STab").EffectiveText(), "frei.\t\tKeine");
    EXPECT_TRUE(none.Asked().empty());
}

// What CAT tools and converters give back, unit by unit: a changed id and an added unit name no
// item, a removed unit changes nothing, inline codes the source lacks are refused (a <mrk> keeps
// its text), an empty target and a copied source in state "new" are no translation, an odd state
// is unclear, and a <file> whose original names no form (lconvert, po2xliff) is matched by id.
TEST_F(Xliff, WhatToolsGiveBackIsAppliedOrSkippedUnitByUnit) {
    struct Case {
        std::string name;
        std::function<void(std::string&)> edit;  // of the file as written, Caption untranslated
        std::string caption;                      // the caption's translation afterwards ("" untranslated)
        // The expected SummaryLines of the read result.
        std::vector<std::string> summary;
        // The expected count of units that were skipped or refused.
        int64_t changesSkipped;
    };
    const std::string caption = "<source>Main | \"window\"</source>";
    // target(xml) returns an edit that puts xml right after the Caption's source, which makes it
    // the unit's target.
    const auto target = [caption](const std::string& xml) {
        return [caption, xml](std::string& text) { Replace(text, caption, caption + xml); };
    };
    // The written file has eight units. Cases that keep them all report eight between applied and
    // unchanged, removing the Caption unit leaves seven, and an added unit makes nine, one of them
    // skipped.
    const Case cases[] = {
        {"changed id",
         [&](std::string& text) {
             // The changed id names no item and resname is dropped, so the target is skipped and
             // counted in ChangesSkipped.
             Replace(text, "id=\"MainForm.Caption\" resname=\"MainForm.Caption\"", "id=\"MainForm.Capton\"");
             target("<target>Haupt</target>")(text);
         },
         "", {"Units applied: 0", "Units unchanged: 7", "Units skipped because no item has their id: 1"}, 1},
        {"removed unit",
         [&](std::string& text) {
             // rfind from the caption's position finds the start of the Caption's unit. 13 is the
             // length of "</trans-unit>", so the erase runs through that end tag.
             const size_t start = text.rfind("<trans-unit", text.find(caption));
             text.erase(start, text.find("</trans-unit>", start) + 13 - start);
         },
         "", {"Units applied: 0", "Units unchanged: 7"}, 0},
        {"added unit",
         [&](std::string& text) {
             Replace(text, "</body>\n  </file>\n</xliff>",
                     "<trans-unit id='MainForm.Extra'><source>x</source><target>y</target></trans-unit></body></file></xliff>");
         },
         "", {"Units applied: 0", "Units unchanged: 8", "Units skipped because no item has their id: 1"}, 1},
        {"inline codes", target("<target><bpt id='1'>&lt;b&gt;</bpt>Haupt<ept id='1'>&lt;/b&gt;</ept></target>"), "",
         {"Units applied: 0", "Units unchanged: 7",
          "Units refused because their target holds inline codes that the source does not: 1"},
         1},
        {"marked text", target("<target><mrk mtype='term'>Haupt</mrk>fenster</target>"), "Hauptfenster",
         {"Units applied: 1", "Units unchanged: 7"}, 0},
        {"empty target", target("<target state='translated'></target>"), "", {"Units applied: 0", "Units unchanged: 8"}, 0},
        {"copied source", target("<target state='new'>Main | \"window\"</target>"), "",
         {"Units applied: 0", "Units unchanged: 8"}, 0},
        {"odd state (unclear)", target("<target state='x-reviewed-by-tool'>Haupt</target>"), "Haupt",
         {"Units applied: 1", "Units unchanged: 7"}, 0},
        {"no original",
         [&](std::string& text) {
             // An empty original names no form, yet the Caption target is applied.
             Replace(text, "original=\"Main.DFM\"", "original=\"\"");
             target("<target>Haupt</target>")(text);
         },
         "Haupt", {"Units applied: 1", "Units unchanged: 7"}, 0},
        {"po2xliff",
         [&](std::string& text) {
             Replace(text, "</xliff>",
                     "<file original='it.po' datatype='po'><body><trans-unit id='2' restype='x-gettext-domain-header'>"
                     "<source>h</source><target>h</target></trans-unit><ns0:trans-unit "
                     "xmlns:ns0='urn:oasis:names:tc:xliff:document:1.1' id='7' approved='yes'><ns0:source>Main | "
                     "\"window\"</ns0:source><target>Haupt</target><context-group name='po-reference' purpose='location'>"
                     "<context context-type='sourcefile'>MainForm.Caption</context></context-group></ns0:trans-unit>"
                     "</body></file></xliff>");
         },
         "Haupt", {"Units applied: 1", "Units unchanged: 8"}, 0},
    };
    for (const Case& c : cases) {
        // Open reloads the untranslated project for each case.
        Open();
        std::string text = Written();
        c.edit(text);
        // One Ok is scripted for the warning a case may raise.
        ScriptedQuestions warnings({TModalResult::mrOk});
        const TXliffReadResult result = MergeXliffText(project_, text, "test.xlf", kGerman, warnings);
        EXPECT_EQ(result.SummaryLines(), c.summary) << c.name;
        EXPECT_EQ(result.ChangesSkipped, c.changesSkipped) << c.name;
        // A case whose name contains "unclear" expects the Caption to be unclear; any other case
        // with a caption expects it translated, and an empty caption expects it untranslated.
        const int32_t taken = c.name.find("unclear") != std::string::npos ? tsUnclear : tsTranslated;
        EXPECT_EQ(Value("MainForm.Caption").State, c.caption.empty() ? tsUntranslated : taken) << c.name;
        if (!c.caption.empty()) {
            EXPECT_EQ(Value("MainForm.Caption").Translation(), c.caption) << c.name;
        }
    }
}

// CAT tools write line ends as line feeds; the original's carriage returns come back.
TEST_F(Xliff, ASourceThatLostItsCarriageReturnsIsTheOriginal) {
    Open();
    std::string text = Written();
    // The source and target now hold a bare LF. The source still counts as the original Bye CR LF,
    // and the target gets CR LF back, with no question.
    Replace(text, "<source>Bye&#13;\n</source>", "<source>Bye\n</source><target>Tsch\xC3\xBCss\n</target>");
    ScriptedQuestions none;
    Merge(text, none);
    // The two UTF-8 bytes of the target come back as the single code-page byte \xFC.
    EXPECT_EQ(String("Main_SBye").EffectiveText(), "Tsch\xFCss\r\n");
    EXPECT_TRUE(none.Asked().empty());
}

// With -T every untranslated unit carries its source as a target in state "new", which reads back
// as no translation.
TEST_F(Xliff, SourceAsNewTargetGivesEveryUntranslatedUnitATarget) {
    Open();
    TExchangeWriteOptions options;
    // Each untranslated unit gets its source as a target in state new. The file must still
    // validate and merge back unchanged, because a copied source in state new is no translation.
    options.SourceAsNewTarget = true;
    const std::string text = XliffFileText(project_, kGerman, options);
    EXPECT_NE(text.find("<source>Hello</source>\n        <target state=\"new\">Hello</target>"), std::string::npos) << text;
    WriteFile(File("new.xlf"), text);
    std::string messages;
    EXPECT_EQ(testing::ValidateXliff(File("new.xlf"), &messages), 0) << messages;
    const std::vector<std::string> before = Items(project_);
    ScriptedQuestions none;
    Merge(text, none);
    EXPECT_EQ(Items(project_), before);
}

// Files crafted against the reader: nesting deeper than any stack, names of megabytes, bytes of
// another code page. Each is read safely or refused with its own message, nothing changed.
TEST_F(Xliff, CraftedFilesAreReadSafelyOrRefusedWithTheirOwnMessage) {
    Open();
    const std::string head = "<xliff version='1.2' xmlns='urn:oasis:names:tc:xliff:document:1.2'><file original='Main.DFM' "
                             "source-language='en' datatype='winres'><body>";
    const std::string tail = "</body></file></xliff>";
    // nested(open, close, inside) wraps inside in 50000 levels of the open and close tags.
    const auto nested = [](const std::string& open, const std::string& close, const std::string& inside) {
        std::string text;
        for (int i = 0; i < 50000; ++i) text += open;
        text += inside;
        for (int i = 0; i < 50000; ++i) text += close;
        return text;
    };
    // 1 << 20 is 1,048,576 bytes, far above the 4096-byte attribute limit in the messages below.
    const std::string hugeId(1 << 20, 'x');

    // ReadXliffDocument parses without touching a project. Through 50000 levels of <g>, the
    // target's text comes back as "deep" with the tags dropped.
    const std::vector<TXliffFile> deepTarget = ReadXliffDocument(
        head + "<trans-unit id='MainForm.Hint'><source>Tip</source><target>" + nested("<g id='1'>", "</g>", "deep") +
            "</target></trans-unit>" + tail,
        "deep.xlf");
    ASSERT_EQ(deepTarget.at(0).Units.size(), 1u);
    EXPECT_EQ(deepTarget[0].Units[0].Target, "deep");
    // 50000 nested <group> elements still yield the one unit inside them.
    const std::vector<TXliffFile> deepGroups = ReadXliffDocument(
        head + nested("<group>", "</group>", "<trans-unit id='MainForm.Hint'><source>Tip</source></trans-unit>") + tail,
        "groups.xlf");
    EXPECT_EQ(deepGroups.at(0).Units.size(), 1u);

    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {head + "<trans-unit id='" + hugeId + "'><source>a</source></trans-unit>" + tail,
         "test.xlf: the id attribute of a <trans-unit> is longer than 4096 bytes"},
        {"<xliff version='1.2' xmlns='urn:oasis:names:tc:xliff:document:1.2'><file original='" + hugeId + "'/></xliff>",
         "test.xlf: the original attribute of a <file> is longer than 4096 bytes"},
        {head + "<trans-unit id='MainForm.Caption'><source>Main | \"window\"</source><target>Gr\xFC\xDF" "e</target>"
                "</trans-unit>" + tail,
         "test.xlf is not a UTF-8 file: byte 214 starts no UTF-8 character"},
    };
    const std::vector<std::string> before = Items(project_);
    for (const Case& c : cases) {
        const std::string message = MergeError(c.text);
        // The whole refusal is compared, but a failure prints at most 300 bytes of it, which keeps
        // a message that echoes the huge id short.
        EXPECT_EQ(message, c.message) << message.substr(0, 300);
        EXPECT_EQ(Items(project_), before);
    }
}

// A document in another encoding that its declaration names is read.
TEST_F(Xliff, ADeclaredLatin1FileIsRead) {
    Open();
    ScriptedQuestions none;
    // The same bytes that the UTF-8 check refused are accepted once the declaration names
    // ISO-8859-1, and the translation holds those two bytes.
    Merge("<?xml version='1.0' encoding='ISO-8859-1'?><xliff version='1.2' xmlns='urn:oasis:names:tc:xliff:document:1.2'>"
          "<file original='Main.DFM' source-language='en' datatype='winres'><body><trans-unit id='MainForm.Caption'>"
          "<source>Main | \"window\"</source><target>Gr\xFC\xDF" "e</target></trans-unit></body></file></xliff>",
          none);
    // Split for the same reason: e would join the \xDF escape.
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Gr\xFC\xDF" "e");
}

// Messages show at most the first 256 bytes of a text from a file.
TEST(InterchangeMessages, ALongTextIsCutAtACharacterInMessages) {
    // A text under the limit is returned unchanged.
    EXPECT_EQ(AnsiMessageText("short"), "short");
    // A cut at 256 bytes would fall inside the two-byte sequence at offsets 255 and 256, so the
    // cut comes before it, after 255 bytes, and "..." is appended.
    const std::string longText = std::string(255, 'a') + "\xC3\xBC" + std::string(1000, 'b');
    EXPECT_EQ(AnsiMessageText(longText), std::string(255, 'a') + "...");
}

TEST_F(Xliff, AFileLargerThanTheLimitIsRefusedUnread) {
    Open();
    const std::string name = File("huge.xlf");
    WriteFile(name, "<");
    // uintmax_t{2} << 30 is 2,147,483,648 bytes, the 2048 MB in the message and four times the 512
    // MB limit; resize_file pads the "<" with zero bytes.
    std::filesystem::resize_file(name, uintmax_t{2} << 30);
    ScriptedQuestions none;
    // The size is checked before anything is read, and FAIL marks the test if no exception comes.
    try {
        ReadXliffFile(session_, name, none);
        FAIL() << "no error";
    } catch (const EInterchangeError& e) {
        EXPECT_EQ(e.Message(), name + " is too large: 2048 MB (at most 512 MB can be read)");
    }
}

TEST(XliffFileName, TheExtensionSelectsXliff) {
    // The extension test ignores case, as with .XLIFF, and needs a dot: a bare "xlf" does not
    // count, and neither does a .txt file.
    EXPECT_TRUE(IsXliffFileName("/a/App_DEU.xlf"));
    EXPECT_TRUE(IsXliffFileName("App.XLIFF"));
    EXPECT_FALSE(IsXliffFileName("App_DEU_trx.txt"));
    EXPECT_FALSE(IsXliffFileName("xlf"));
}

}  // namespace
}  // namespace localizer
