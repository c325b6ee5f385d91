/*
 * Tests spell checking from the dictionary files up to the item commands of the main window.
 * TSpellingTree lays out a temporary program directory and per-language spelling directories
 * holding spell.cfg files. The tests cover directory lookup, accelerator-mark handling, and
 * THunspellDictionary loading, encodings and user dictionaries. They also cover a
 * TSpellCheckSession over one text, TSpellCheckerModule::CheckControl and the spell-check item
 * commands over a project's resource strings. Spell dialogs are answered in turn by handlers
 * queued in ScriptedQuestions.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "env/UserNotices.h"
#include "tests/support/TestLanguages.h"
#include "ui/app/InstallItemTools.h"
#include "ui/dialogs/TfrmSpellCheck.h"
#include "ui/itemtools/SpellCheckCommands.h"
#include "ui/spelling/SpellingDirectory.h"
#include "ui/spelling/TAcceleratorMarks.h"
#include "ui/spelling/THunspellDictionary.h"
#include "ui/spelling/TSpellCheckSession.h"
#include "ui/spelling/TSpellCheckerModule.h"
#include "ui/spelling/TSpellConfig.h"

namespace localizer::testing {
namespace {

// Missing parent directories are created first, so a file can go into a language directory that
// does not exist yet. The bytes are written unchanged in binary mode.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program file in <dir>/bin with spelling directories in <dir>/spelling.
struct TSpellingTree {
    // Only bin is created up front. Spelling directories appear only when a test makes them,
    // because their presence alone decides the lookup.
    TSpellingTree() { std::filesystem::create_directories(dir.File("bin")); }
    TempDir dir;
    std::string Program() const { return dir.File("bin/localizer"); }
    std::string Language(const std::string& name) const { return dir.File("spelling/" + name); }
    // Writes spell.cfg naming the affix file, the dictionary file and a user dictionary user.dic.
    // It overwrites any earlier configuration for that language.
    void Config(const std::string& language, const std::string& aff, const std::string& dic) const {
        WriteFile(Language(language) + "/spell.cfg", "# test\nAffix=" + aff + "\nDictionary=" + dic +
                                                         "\nUserDictionary=user.dic\n");
    }
    void GermanConfig(const std::string& language) const {
        Config(language, "/usr/share/hunspell/de_DE.aff", "/usr/share/hunspell/de_DE.dic");
    }
    // A small dictionary in ISO 8859-1.
    void Latin1Config(const std::string& language) const {
        // The affix file declares its character set, so the words in small.dic are stored in that
        // encoding. Relative file names in spell.cfg are found in the language directory.
        WriteFile(Language(language) + "/small.aff", "SET ISO8859-1\nTRY eaicfbn\n");
        WriteFile(Language(language) + "/small.dic", "3\nbanane\ncaf\xE9\nthé\n");
        Config(language, "small.aff", "small.dic");
    }
};

// Lookup tries the three-letter directory before the two-letter one. So kGermanAustria falls back
// to DE, and kGerman moves from DE to DEU once DEU exists. The path comes back as
// bin/../spelling/..., not normalised. An existing directory alone makes HasSpellChecker true,
// even with no spell.cfg in it.
TEST(SpellingDirectory, ThreeLettersThenTwo) {
    TSpellingTree tree;
    EXPECT_EQ(SpellingDirectoryOf(tree.Program(), kGerman), "");
    std::filesystem::create_directories(tree.Language("DE"));
    const std::string two = tree.dir.File("bin/../spelling/DE");
    EXPECT_EQ(SpellingDirectoryOf(tree.Program(), kGermanAustria), two) << "DEA falls back to DE";
    EXPECT_EQ(SpellingDirectoryOf(tree.Program(), kGerman), two);
    std::filesystem::create_directories(tree.Language("DEU"));
    EXPECT_EQ(SpellingDirectoryOf(tree.Program(), kGerman), tree.dir.File("bin/../spelling/DEU"));
    EXPECT_EQ(SpellingDirectoryOf(tree.Program(), kItalian), "");
    EXPECT_TRUE(TSpellCheckerModule(tree.Program()).HasSpellChecker(kGermanAustria));
    EXPECT_FALSE(TSpellCheckerModule(tree.Program()).HasSpellChecker(kItalian));
}

// Plain drops single ampersands and turns && into one ampersand. A lone or trailing ampersand is
// kept, so End& and & are unchanged. Restore on the unchanged plain text gives back the original.
// With the second argument false, Plain leaves the text as is.
TEST(TAcceleratorMarks, DeletesSingleAmpersandsAndPutsThemBack) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"&Open", u"Open"}, {u"A&&B", u"A&B"}, {u"End&", u"End&"}, {u"&&&File", u"&&File"}, {u"a&b&c", u"abc"}, {u"", u""}, {u"&", u"&"},
    };
    for (const auto& [text, expected] : cases) {
        const TAcceleratorMarks marks(text, true);
        EXPECT_EQ(marks.Plain(), expected);
        EXPECT_EQ(marks.Restore(marks.Plain()), text) << "nothing corrected, nothing moved";
        EXPECT_EQ(TAcceleratorMarks(text, false).Plain(), text);
    }
}

TEST(TAcceleratorMarks, MarksFollowTheCorrections) {
    struct Case {
        const char16_t* text;
        std::u16string word, replacement;
        const char16_t* expected;
    };
    // After Follow, each mark keeps to its letter. In Dat&tei the mark sits before the second t of
    // Dattei and lands before the t of Datei, giving Da&tei; Beste&lungen becomes Beste&llungen. A
    // mark at the start of the word stays at the start even when the whole word is replaced. Later
    // marks, including an escaped &&, shift by the length difference, which is 3 for Xyz to
    // Abcdef.
    const Case cases[] = {
        {u"\u00DC&ber Demo-Bestelungen...", u"Demo-Bestelungen", u"Demo-Bestellungen", u"\u00DC&ber Demo-Bestellungen..."},
        {u"&Dattei &\u00F6ffnen", u"Dattei", u"Datei", u"&Datei &\u00F6ffnen"},
        {u"Beste&lungen", u"Bestelungen", u"Bestellungen", u"Beste&llungen"},
        {u"Dat&tei", u"Dattei", u"Datei", u"Da&tei"},
        {u"&tesst", u"tesst", u"Test", u"&Test"},
        {u"&Xyz &Ende", u"Xyz", u"Abcdef", u"&Abcdef &Ende"},
        {u"Tesst &&Co", u"Tesst", u"Test", u"Test &&Co"},
    };
    for (const Case& c : cases) {
        TAcceleratorMarks marks(c.text, true);
        std::u16string plain = marks.Plain();
        const size_t start = plain.find(c.word);
        ASSERT_NE(start, std::u16string::npos);
        marks.Follow({start, c.word, c.replacement});
        EXPECT_EQ(marks.Restore(plain.replace(start, c.word.size(), c.replacement)), c.expected)
            << QString::fromStdU16String(c.text).toStdString();
    }
}

TEST(THunspellDictionary, RealGermanDictionary) {
    TSpellingTree tree;
    tree.GermanConfig("DE");
    // The result of ReadSpellConfig is dereferenced. It tests false when spell.cfg is absent or
    // names no dictionary, as checked further down.
    THunspellDictionary german(*ReadSpellConfig(tree.Language("DE")));
    EXPECT_EQ(german.Encoding(), "UTF-8");
    EXPECT_TRUE(german.Check(u"Datei"));
    EXPECT_TRUE(german.Check(u"Übersetzung"));
    EXPECT_FALSE(german.Check(u"Dattei"));
    const auto suggestions = german.Suggest(u"Dattei");
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"Datei"), suggestions.end());
    // Add writes the word to user.dic, so a second dictionary loaded from the same configuration
    // accepts it too.
    german.Add(u"Quagganese");
    EXPECT_TRUE(german.Check(u"Quagganese"));
    THunspellDictionary again(*ReadSpellConfig(tree.Language("DE")));
    EXPECT_TRUE(again.Check(u"Quagganese")) << "the user dictionary keeps added words";
}

// The user dictionary is rewritten as a whole; a link in its place is refused with a warning, and
// the word is still accepted for the session.
TEST(THunspellDictionary, AUserDictionaryThatIsALinkIsNotWrittenThrough) {
    TSpellingTree tree;
    tree.Latin1Config("FR");
    const std::string victim = tree.dir.File("victim.txt");
    WriteFile(victim, "the user's own file\n");
    // user.dic is made a symbolic link to a file outside the spelling tree before the dictionary
    // is loaded.
    std::filesystem::create_symlink(victim, tree.Language("FR") + "/user.dic");
    std::vector<std::string> warnings;
    const WarningHandler previous = SetWarningHandler([&](const std::string& w) { warnings.push_back(w); });
    THunspellDictionary small(*ReadSpellConfig(tree.Language("FR")));
    small.Add(u"Quagganese");
    // The previous handler is restored before any assertion can end the test early.
    SetWarningHandler(previous);
    EXPECT_TRUE(small.Check(u"Quagganese"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("user.dic is a symbolic link and is not written through"), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadFile(victim), "the user's own file\n");
}

TEST(THunspellDictionary, ConvertsToAndFromTheDeclaredEncoding) {
    TSpellingTree tree;
    tree.Latin1Config("FR");
    THunspellDictionary small(*ReadSpellConfig(tree.Language("FR")));
    EXPECT_EQ(small.Encoding(), "ISO8859-1");
    // The UTF-16 word is converted to the declared encoding for the lookup, and suggestions are
    // converted back. A word with characters that encoding cannot hold throws ESpellEncoding
    // rather than being reported as misspelled.
    EXPECT_TRUE(small.Check(u"café"));
    EXPECT_FALSE(small.Check(u"cafe"));
    const auto suggestions = small.Suggest(u"cafe");
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"café"), suggestions.end());
    EXPECT_THROW(small.Check(u"слово"), ESpellEncoding);
}

TEST(THunspellDictionary, UnusableDictionaries) {
    TSpellingTree tree;
    WriteFile(tree.Language("A") + "/bad.dic", "this is no dictionary\n");
    WriteFile(tree.Language("A") + "/ok.aff", "SET UTF-8\n");
    WriteFile(tree.Language("A") + "/odd.aff", "SET X-NO-SUCH-ENCODING\n");
    WriteFile(tree.Language("A") + "/ok.dic", "1\nwort\n");
    struct Case {
        const char* aff;
        const char* dic;
        ESpellDictionary::Kind kind;
    };
    // A malformed or missing affix or dictionary file raises ESpellDictionary with Unloadable. An
    // affix file whose SET names an unknown encoding gives UnknownEncoding. Each case rewrites
    // spell.cfg in the same directory A.
    const Case cases[] = {{"ok.aff", "bad.dic", ESpellDictionary::Unloadable},
                          {"missing.aff", "ok.dic", ESpellDictionary::Unloadable},
                          {"ok.aff", "missing.dic", ESpellDictionary::Unloadable},
                          {"odd.aff", "ok.dic", ESpellDictionary::UnknownEncoding}};
    for (const Case& c : cases) {
        tree.Config("A", c.aff, c.dic);
        try {
            THunspellDictionary dictionary(*ReadSpellConfig(tree.Language("A")));
            ADD_FAILURE() << c.aff << " " << c.dic << " loaded";
        } catch (const ESpellDictionary& error) {
            EXPECT_EQ(error.What, c.kind) << c.aff << " " << c.dic;
        }
    }
    WriteFile(tree.Language("B") + "/spell.cfg", "Affix=x.aff\n");
    EXPECT_FALSE(ReadSpellConfig(tree.Language("B"))) << "no dictionary named";
    EXPECT_FALSE(ReadSpellConfig(tree.Language("C"))) << "no spell.cfg";
}

TEST(TSpellCheckSession, AnswersApplyToTheText) {
    TSpellingTree tree;
    tree.GermanConfig("DE");
    THunspellDictionary german(*ReadSpellConfig(tree.Language("DE")));
    // This sample, with an apostrophe, a hyphen and a digit, splits into exactly three words.
    EXPECT_EQ(SplitWords(u"l'eau, Tür-Öffner 3D").size(), 3u);
    // Next yields the span of the next word the dictionary rejects. ChangeAll replaces this
    // occurrence and each later one, and IgnoreAll lets later occurrences pass. So the second
    // Tesst and Zwibel are never offered, and 3Dx is skipped because it holds a digit.
    TSpellCheckSession session(german, u"Ein Tesst mit 3Dx und Zwibel, noch ein Tesst und Zwibel.");
    auto span = session.Next();
    ASSERT_TRUE(span);
    EXPECT_EQ(session.Word(*span), u"Tesst");
    session.ChangeAll(*span, u"Test");
    span = session.Next();
    ASSERT_TRUE(span) << "the word with a digit is passed over";
    EXPECT_EQ(session.Word(*span), u"Zwibel");
    session.IgnoreAll(*span);
    EXPECT_FALSE(session.Next()) << "changed and ignored on the way";
    EXPECT_EQ(session.Text(), u"Ein Test mit 3Dx und Zwibel, noch ein Test und Zwibel.");
}

class CheckControlTest : public ::testing::Test {
protected:
    // Checks a line edit holding the text; each handler answers one word.
    QString Check(LangID language, const QString& text) {
        QLineEdit edit(text);
        TSpellCheckerModule module(tree.Program());
        module.CheckControl(language, true, edit);
        canceled = module.Canceled();
        return edit.text();
    }
    // Queues a handler for the next spell dialog. It records the context text the dialog shows
    // and, if given, overrides the change-to text. It then clicks the answer's button and reports
    // whether the dialog was accepted. Without a replacement, Change uses whatever the dialog
    // already offers.
    void Answer(TSpellAnswer answer, const QString& replacement = {}) {
        questions.DialogHandlers.push_back([=, this](QDialog& dialog) {
            auto& spell = dynamic_cast<TfrmSpellCheck&>(dialog);
            shownWords << spell.ctlContext->toPlainText();
            if (!replacement.isEmpty()) spell.ctlChangeTo->setText(replacement);
            const std::map<TSpellAnswer, QPushButton*> buttons = {
                {TSpellAnswer::Change, spell.btnChange}, {TSpellAnswer::Ignore, spell.btnIgnore},
                {TSpellAnswer::Cancel, spell.btnCancel}};
            buttons.at(answer)->click();
            return spell.result() == QDialog::Accepted;
        });
    }

    ScopedRegistry registry;
    ScriptedQuestions questions;
    TSpellingTree tree;
    QStringList shownWords;
    bool canceled = false;
};

TEST_F(CheckControlTest, AcceleratorsStayWhetherOrNotSomethingWasCorrected) {
    tree.GermanConfig("DE");
    // Austrian German is checked with the DE dictionary. A correct word opens no dialog and keeps
    // its accelerator.
    EXPECT_EQ(Check(kGermanAustria, "&Datei"), "&Datei");
    EXPECT_TRUE(questions.Dialogs.empty());
    Answer(TSpellAnswer::Ignore);
    EXPECT_EQ(Check(kGerman, "&Dattei &öffnen"), "&Dattei &öffnen");
    Answer(TSpellAnswer::Change);
    // Change with no replacement takes the dialog's own change-to text, Datei here. The
    // accelerators of both words come back, although the dialog showed the text without them.
    EXPECT_EQ(Check(kGerman, "&Dattei &öffnen"), "&Datei &öffnen");
    EXPECT_EQ(shownWords.back(), "Dattei öffnen");
    Answer(TSpellAnswer::Change, "Demo-Bestellungen");
    EXPECT_EQ(Check(kGerman, "Ü&ber Demo-Bestelungen..."), "Ü&ber Demo-Bestellungen...");
    Answer(TSpellAnswer::Cancel);
    // Cancel leaves the text alone and is reported through Canceled, not as a message.
    EXPECT_EQ(Check(kGerman, "&Dattei"), "&Dattei");
    EXPECT_TRUE(canceled);
    EXPECT_TRUE(questions.Messages.empty());
}

TEST_F(CheckControlTest, BadConfigurationsLeaveTheTextAndSaySo) {
    struct Case {
        std::function<void()> prepare;
        const char* message;
    };
    // The cases build on one another: first a directory without spell.cfg, then a configuration
    // whose dictionary is missing, then a Latin-1 dictionary that cannot hold the Cyrillic word.
    // Each must leave the text unchanged and show exactly one message ending with the same
    // sentence.
    const Case cases[] = {
        {[&] { std::filesystem::create_directories(tree.Language("DE")); }, "The spelling configuration "},
        {[&] { tree.Config("DE", "/usr/share/hunspell/de_DE.aff", "missing.dic"); }, "The dictionary file "},
        {[&] { tree.Latin1Config("DE"); }, "The word \"Вулиця\" cannot be checked: the encoding ISO8859-1"},
    };
    for (const Case& c : cases) {
        c.prepare();
        questions.Messages.clear();
        EXPECT_EQ(Check(kGerman, QString::fromUtf8("&Вулиця in Kyiv")), QString::fromUtf8("&Вулиця in Kyiv"));
        ASSERT_EQ(questions.Messages.size(), 1u) << c.message;
        EXPECT_TRUE(questions.LastMessage().startsWith(QString::fromUtf8(c.message))) << questions.LastMessage().toStdString();
        EXPECT_TRUE(questions.LastMessage().endsWith("The text was not changed."));
    }
}

class SpellCheckCommandsTest : public MainWindowFixture {
protected:
    // Item tools are installed before the project is opened. The German translation and the
    // resource strings page are then selected, so the commands have a current grid.
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        window->ShowPage(TMainPage::ResourceStrings);
    }
    TZRStringGrid& Strings() const { return window->ResourceStringGrid(); }
    // Types the text into the row whose column 1 holds the name, and fails the test if Type
    // reports failure.
    void Translate(const std::string& name, const QString& text) { ASSERT_TRUE(Type(Strings(), FindRow(Strings(), name, 1), text)); }
    std::string Translation(const std::string& name) {
        return window->Project().ResourceStrings.FindItem(-1, name)->Translation();
    }
};

TEST_F(SpellCheckCommandsTest, AllItemsSkipsUntranslatedAndProtectedAndStopsOnCancel) {
    // Every item gets the same misspelling, and one of them is then protected.
    const std::vector<std::string> names = {"Main_STotal", "Main_SSaved", "Main_SUntitled", "Orders_SStatusOpen"};
    for (const std::string& name : names) Translate(name, "Dattei");
    Strings().SetCurrentRow(FindRow(Strings(), "Main_SSaved", 1));
    window->Action("SetProtectedAction")->trigger();
    std::vector<int> rows;
    for (const std::string& name : names)
        if (name != "Main_SSaved") rows.push_back(FindRow(Strings(), name, 1));
    // The walk goes in grid order, so the sorted rows give the order in which the three
    // unprotected items are met.
    std::sort(rows.begin(), rows.end());
    const std::string protectedText = Translation("Main_SSaved");
    // Words of the demo's own translations are ignored; the third "Dattei" cancels.
    int datteis = 0;
    // One hundred handlers are queued so that any number of other words can be ignored. The first
    // two Datteis are changed. The third is canceled, and its handler reports the dialog as not
    // accepted.
    for (int i = 0; i < 100; ++i)
        questions.DialogHandlers.push_back([&datteis](QDialog& dialog) {
            auto& spell = dynamic_cast<TfrmSpellCheck&>(dialog);
            if (spell.ctlContext->toPlainText() != "Dattei") return spell.btnIgnore->click(), true;
            spell.ctlChangeTo->setText("Datei");
            (++datteis < 3 ? spell.btnChange : spell.btnCancel)->click();
            return datteis < 3;
        });
    window->Hooks.SpellCheckAll();
    EXPECT_EQ(datteis, 3) << "untranslated originals and the protected item are never checked";
    // After a cancel the grid is left on the row that was being checked.
    EXPECT_EQ(Strings().CurrentRow(), rows[2]) << "the row of the cancel";
    // Column 5 of the grid shows the translation.
    const auto translationAt = [&](int row) { return Strings().Row(static_cast<size_t>(row)).Cells[5]; };
    EXPECT_EQ(translationAt(rows[0]), "Datei");
    EXPECT_EQ(translationAt(rows[1]), "Datei");
    EXPECT_EQ(translationAt(rows[2]), "Dattei");
    EXPECT_EQ(Translation("Main_SSaved"), protectedText);
}

TEST_F(SpellCheckCommandsTest, OneItemAndTheMissingSpellChecker) {
    Translate("Main_STotal", "&Dattei");
    Strings().SetCurrentRow(FindRow(Strings(), "Main_STotal", 1));
    questions.DialogHandlers.push_back([](QDialog& dialog) {
        auto& spell = dynamic_cast<TfrmSpellCheck&>(dialog);
        spell.ctlChangeTo->setText("Datei");
        spell.btnChange->click();
        return true;
    });
    window->Hooks.SpellCheckItem();
    EXPECT_EQ(Translation("Main_STotal"), "&Datei") << "corrected, with its accelerator";

    TempDir empty;
    // An empty temporary directory has no spelling tree, so this module has no spell checker for
    // any language.
    TSpellCheckerModule none(empty.File("bin/localizer"));
    // The first missing-checker question is answered No and shows no document. The second is
    // answered Yes and shows one.
    questions.Answers = {TModalResult::mrNo, TModalResult::mrYes};
    SpellCheckItemCommand(*window, none);
    EXPECT_TRUE(questions.Documents.empty());
    SpellCheckItemCommand(*window, none);
    ASSERT_EQ(questions.Documents.size(), 1u);
    EXPECT_TRUE(questions.LastMessage().startsWith("There is no spell checker available for this language. Du you"));
    // On the Version Resource page both hooks do nothing, so the dialog count stays the same.
    window->ShowPage(TMainPage::Version);
    const size_t dialogs = questions.Dialogs.size();
    window->Hooks.SpellCheckAll();
    window->Hooks.SpellCheckItem();
    EXPECT_EQ(questions.Dialogs.size(), dialogs) << "nothing to check on the Version Resource page";
}

}  // namespace
}  // namespace localizer::testing
