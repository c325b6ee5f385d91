/*
 * Exercises saving and loading one language's translations through TLanguageSession, using a small
 * project written into a temporary directory. The fixture writes a project, a form, a
 * resource-string file and a settings file. Open reads the project and loads German, Save writes
 * every file of the open language, and Records and Pairs read the written files back through the
 * format readers. Other tests plant hand-built files to check how loading matches, filters and
 * ranks records, and where protection, version info and custom resources are kept. A derived
 * fixture attaches a translation memory to check what saves send to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "env/Application.h"
#include "env/TIniFile.h"
#include "env/TranslatorRegistry.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileFormat.h"
#include "env/StreamErrors.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

using testing::kGerman;
using testing::kFrench;

// The form has four string items: Caption, Hint and the two list entries. Width is an integer, so
// it always stays untranslated and is never written.
const char* const kForm =
    "object MainForm: TMainForm\r\n"
    "  Caption = 'Main window'\r\n"
    "  Hint = 'Tip'\r\n"
    "  Width = 300\r\n"
    "  object Box: TListBox\r\n"
    "    Items.Strings = (\r\n"
    "      'One'\r\n"
    "      'Two')\r\n"
    "  end\r\n"
    "end\r\n";

// The Bye string holds a backslash escape in the source text. The memory test later looks it up
// with a real CR LF, so the escape is turned into control characters somewhere between the file
// and the memory.
const char* const kDrc =
    "/* VER130 */\r\n"
    "#define Main_SHello 65500\r\n"
    "#define Main_SBye 65501\r\n"
    "#define Main_SAsk 65502\r\n"
    "STRINGTABLE\r\n"
    "BEGIN\r\n"
    "\tMain_SHello,\t\"Hello\"\r\n"
    "\tMain_SBye,\t\"Bye\\r\\n\"\r\n"
    "\tMain_SAsk,\t\"Sure?\"\r\n"
    "END\r\n";

// Next refills the same record each time, and push_back stores a copy. A malformed file throws
// EReadError out of this helper, so a test using it fails at that point.
std::vector<TTranslationRecord> Records(const std::string& file) {
    const std::string bytes = ReadFile(file);
    TRecordFileReader reader(bytes);
    std::vector<TTranslationRecord> records;
    TTranslationRecord record;
    while (reader.Next(record)) records.push_back(record);
    return records;
}

// Joins each pair as identifier=text, so a whole file can be compared with one vector literal.
std::vector<std::string> Pairs(const std::string& file) {
    const std::string bytes = ReadFile(file);
    TPairFileReader reader(bytes);
    std::vector<std::string> pairs;
    std::string identifier, text;
    while (reader.Next(identifier, text)) pairs.push_back(identifier + "=" + text);
    return pairs;
}

// The constructor only writes source files; nothing is parsed until Open. The settings file lists
// two languages, so the project knows both before any translation file exists.
class TranslationFilesTest : public ::testing::Test {
protected:
    TranslationFilesTest() {
        WriteFile(File("Trans.dpr"), "program Trans;\r\nuses\r\n  Main in 'Main.pas' {MainForm};\r\nbegin\r\nend.\r\n");
        WriteFile(File("Main.dfm"), kForm);
        WriteFile(File("Trans.drc"), kDrc);
        WriteFile(File("Trans.TRI"), "[vorlane.Translator.Languages]\r\nLanguageList=$0407;$040C\r\n");
    }

    // Every path the tests touch is built inside the fixture's temporary directory.
    std::string File(const std::string& name) const { return dir_.File(name); }
    // The project with German open, every module read.
    void Open() {
        // Loading German right after opening means every test starts with German as the session
        // language, and Save asserts exactly that.
        project_.Open(File("Trans.dpr"), true);
        Load(kGerman);
    }
    // OpenLoaded is the same as Open; the separate name only marks tests that need every module
    // read.
    void OpenLoaded() { Open(); }
    // Opening a language in the session replaces the values in memory with those read from that
    // language's files. Items with no file entry are reset, as the French loads show.
    void Load(LangID id) { session_.Open(id, TLanguageAccess::laEdit, TModuleLoading::mlAll); }
    // Save writes whatever language the session has open, so the assertion guards against writing
    // German files for the wrong language. On a mismatch ASSERT_EQ returns from this function, and
    // nothing is saved.
    void Save(LangID id) {
        ASSERT_EQ(session_.Language(), id);
        session_.Save();
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Tests plant files before any save has created the language subdirectory, so the
        // directory is made here first.
        fs::create_directories(fs::path(File(name)).parent_path());
        WriteFile(File(name), bytes);
    }
    // The project has one form, so module 0 is Main and its root holds every item path used below.
    TComponentHelper& Root() { return *project_.Modules().at(0).Module->Root; }
    TCHValue& Value(const std::string& path) {
        TCHValue* value = Root().FindValue(path);
        // Throwing turns a wrong path into a test failure with the path in the message, instead of
        // a null dereference.
        if (!value) throw std::runtime_error("no item " + path);
        return *value;
    }
    TResourceStrListItem& String(const std::string& name) { return *project_.ResourceStrings.FindItem(0, name); }
    // LanguageFileName picks the language's subdirectory; swapping the extension gives the pair or
    // record file. For German and Main.dfm with .t5f, the result is DEU/Main.t5f.
    std::string FormFile(LangID id, const std::string& extension) {
        return fs::path(project_.LanguageFileName(File("Main.dfm"), id)).replace_extension(extension).string();
    }
    std::string ProjectFile(LangID id, const std::string& extension) {
        return fs::path(project_.LanguageFileName(File("Trans.dpr"), id)).replace_extension(extension).string();
    }
    // These four wrappers make the same calls as Save and Load: one session save or load covers
    // form and string files together. The names only state which part a test checks.
    void SaveForm(LangID id) { Save(id); }
    void LoadForm(LangID id) { Load(id); }
    void SaveStrings(LangID id) { Save(id); }
    void LoadStrings(LangID id) { Load(id); }

    // Members are built in declaration order. The registry and directory exist before the project
    // opens, and session_ holds project_, so it must come after it.
    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
    TLanguageSession session_{project_};
};

TEST_F(TranslationFilesTest, FormTranslationsComeBackWithTheirStates) {
    Open();
    Value("MainForm.Caption").SetTranslation("Hauptfenster");
    // An empty translation is still a translation: it is written as MainForm.Hint= in the pair
    // file and loads back as translated.
    Value("MainForm.Hint").SetTranslation("");
    // The protected entry has no translation of its own. It still gets a record carrying its
    // original text, but the pair file leaves it out.
    Value("Box.Items.Strings[1]").SetState(tsProtected);
    Value("Box.Items.Strings[0]").SetTranslation("Eins");
    Value("Box.Items.Strings[0]").SetState(tsUnclear);
    SaveForm(kGerman);

    EXPECT_EQ(FormFile(kGerman, ".t5f"), File("DEU/Main.t5f"));
    const auto records = Records(File("DEU/Main.t5f"));
    ASSERT_EQ(records.size(), 4u) << "untranslated items are not written";
    EXPECT_EQ(records[3].Identifier, "Box.Items.Strings[1]");
    EXPECT_EQ(records[3].Text, "Two") << "a protected item carries its original";
    EXPECT_EQ(records[3].State, tsProtected);
    EXPECT_EQ(Pairs(File("DEU/Main.TRD")),
              (std::vector<std::string>{"MainForm.Caption=Hauptfenster", "MainForm.Hint=", "Box.Items.Strings[0]=Eins"}));
    EXPECT_EQ(Value("MainForm.Caption").Modified, 0) << "saving clears the modified flags";

    // Clearing every value first means the load below is the only source of what the checks see.
    Root().ResetAll();
    LoadForm(kGerman);
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Hauptfenster");
    EXPECT_EQ(Value("MainForm.Caption").State, tsTranslated);
    EXPECT_EQ(Value("MainForm.Hint").State, tsTranslated);
    EXPECT_EQ(Value("MainForm.Hint").EffectiveValue(), "") << "an empty translation is a translation";
    EXPECT_EQ(Value("Box.Items.Strings[0]").State, tsUnclear);
    EXPECT_EQ(Value("Box.Items.Strings[1]").State, tsProtected);
    EXPECT_EQ(Value("MainForm.Width").State, tsUntranslated);
    EXPECT_EQ(Value("MainForm.Caption").Modified, 0);

    // Loading French resets German values as well as German protection, because nothing was saved
    // for French.
    LoadForm(kFrench);
    EXPECT_EQ(Value("MainForm.Caption").State, tsUntranslated) << "nothing is saved for French";
    EXPECT_EQ(Value("Box.Items.Strings[1]").State, tsUntranslated) << "protection belongs to German only";
}

TEST_F(TranslationFilesTest, ATranslationOfAChangedOriginalLoadsAsUnclear) {
    Open();
    Value("MainForm.Caption").SetTranslation("Hauptfenster");
    Value("MainForm.Hint").SetTranslation("Hinweis");
    SaveForm(kGerman);
    // Clearing the project lets Open reread the changed form from disk.
    project_.Clear();
    // Only the letter case of the caption changes, yet that is enough to change its checksum. The
    // saved caption then loads as unclear while keeping its text, and the untouched hint stays
    // translated.
    WriteFile(File("Main.dfm"), std::string(kForm).replace(std::string(kForm).find("Main window"), 11, "Main Window"));
    Open();
    LoadForm(kGerman);
    EXPECT_EQ(Value("MainForm.Caption").State, tsUnclear);
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Hauptfenster");
    EXPECT_EQ(Value("MainForm.Hint").State, tsTranslated);
}

// With global exclusion, protection is not stored in the language's record file. It goes into the
// project's settings file, one section per module with value 1. Loading French therefore still
// protects the caption, and does not mark it modified.
TEST_F(TranslationFilesTest, GlobalExclusionKeepsProtectionInTheSettingsFileForAllLanguages) {
    Open();
    project_.GlobalExclusion = true;
    Value("MainForm.Caption").SetState(tsProtected);
    Value("MainForm.Hint").SetTranslation("Hinweis");
    SaveForm(kGerman);

    const auto records = Records(File("DEU/Main.t5f"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Identifier, "MainForm.Hint");
    TIniFile settings(File("Trans.TRI"));
    EXPECT_EQ(settings.ReadSection("Excluded.Modules.Main.dfm"), std::vector<std::string>{"MainForm.Caption"});
    EXPECT_EQ(settings.ReadString("Excluded.Modules.Main.dfm", "MainForm.Caption", ""), "1");

    LoadForm(kFrench);
    EXPECT_EQ(Value("MainForm.Caption").State, tsProtected);
    EXPECT_EQ(Value("MainForm.Caption").Modified, 0);
    EXPECT_EQ(Value("MainForm.Hint").State, tsUntranslated);
}

// A record file whose header differs from kFormRecordHeader is ignored entirely, so the pair
// file's values apply and get the translated state. The pair for a component that no longer exists
// is dropped without error.
TEST_F(TranslationFilesTest, ARecordFileWithAnotherHeaderLeavesTheLegacyValues) {
    Open();
    Write("DEU/Main.TRD", [] {
        TPairFileWriter writer(kFormPairHeader);
        writer.Add("MainForm.Caption", "Alt");
        writer.Add("Gone.Caption", "removed component");
        return writer.Finish();
    }());
    Write("DEU/Main.t5f", [] {
        TRecordFileWriter writer("T5F099");
        writer.Add({"MainForm.Caption", "Neu", 0, 1});
        return writer.Finish();
    }());
    LoadForm(kGerman);
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Alt");
    EXPECT_EQ(Value("MainForm.Caption").State, tsTranslated);
}

// Once a valid record file exists, the pair file is not read at all. Its Hint is not applied even
// though the record file has no Hint record.
TEST_F(TranslationFilesTest, AFormsRecordFileReplacesItsPairFile) {
    Open();
    Write("DEU/Main.TRD", [] {
        TPairFileWriter writer(kFormPairHeader);
        writer.Add("MainForm.Caption", "Alt");
        writer.Add("MainForm.Hint", "Alter Tipp");
        return writer.Finish();
    }());
    Write("DEU/Main.t5f", [this] {
        TRecordFileWriter writer(kFormRecordHeader);
        writer.Add({"MainForm.Caption", "Neu", Value("MainForm.Caption").OriginalChecksum(), 1});
        return writer.Finish();
    }());
    LoadForm(kGerman);
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Neu");
    EXPECT_EQ(Value("MainForm.Hint").State, tsUntranslated);
}

// Records are matched by identifier, not by position, and an unknown identifier is skipped. When
// an item appears twice, the later record overwrites the earlier one.
TEST_F(TranslationFilesTest, RecordsInAnotherOrderThanTheFormsFindTheirItems) {
    Open();
    Write("DEU/Main.t5f", [this] {
        TRecordFileWriter writer(kFormRecordHeader);
        writer.Add({"MainForm.Hint", "Tipp", Value("MainForm.Hint").OriginalChecksum(), 1});
        writer.Add({"Gone.Caption", "x", 0, 1});
        writer.Add({"MainForm.Caption", "Fenster", Value("MainForm.Caption").OriginalChecksum(), 1});
        writer.Add({"MainForm.Hint", "Zweiter Tipp", Value("MainForm.Hint").OriginalChecksum(), 1});
        return writer.Finish();
    }());
    LoadForm(kGerman);
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Fenster");
    EXPECT_EQ(Value("MainForm.Hint").EffectiveValue(), "Zweiter Tipp");  // the last record of an item holds
}

// A missing component, an out-of-range list index and a malformed path are all skipped without
// error. The all-capitals identifier shows that matching ignores letter case.
TEST_F(TranslationFilesTest, RecordsOfMissingOrMalformedItemsAreSkipped) {
    Open();
    Write("DEU/Main.t5f", [this] {
        TRecordFileWriter writer(kFormRecordHeader);
        writer.Add({"Gone.Caption", "x", 0, 1});
        writer.Add({"Box.Items.Strings[7]", "x", 0, 1});
        writer.Add({"Box.Items[", "x", 0, 1});
        writer.Add({"MAINFORM.CAPTION", "Fenster", Value("MainForm.Caption").OriginalChecksum(), 1});
        return writer.Finish();
    }());
    LoadForm(kGerman);
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Fenster");
    EXPECT_EQ(Value("MainForm.Caption").State, tsTranslated);
}

// Dropping the last 6 bytes cuts into the second record, so the load throws. The first record,
// applied before the cut was reached, is kept, and the hint stays untranslated.
TEST_F(TranslationFilesTest, AMalformedFileStopsTheLoadAndKeepsWhatWasApplied) {
    Open();
    TRecordFileWriter writer(kFormRecordHeader);
    writer.Add({"MainForm.Caption", "Fenster", Value("MainForm.Caption").OriginalChecksum(), 1});
    writer.Add({"MainForm.Hint", "Tipp", 0, 1});
    const std::string bytes = writer.Finish();
    Write("DEU/Main.t5f", bytes.substr(0, bytes.size() - 6));
    try {
        LoadForm(kGerman);
        FAIL() << "a truncated file loaded";
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Fenster");
    EXPECT_EQ(Value("MainForm.Hint").State, tsUntranslated);
}

// Turning off the legacy flags deletes the existing TRD and TRS files on the next save, rather
// than just leaving them stale. The record files are still written, and the string file holds one
// record because only one string is translated.
TEST_F(TranslationFilesTest, LegacyFilesFollowTheirSettings) {
    OpenLoaded();
    Value("MainForm.Caption").SetTranslation("Fenster");
    String("Main_SHello").SetTranslation("Hallo");
    SaveForm(kGerman);
    SaveStrings(kGerman);
    ASSERT_TRUE(fs::exists(File("DEU/Main.TRD")));
    ASSERT_TRUE(fs::exists(File("DEU/Trans.TRS")));
    EXPECT_EQ(Pairs(File("DEU/Trans.TRS")), std::vector<std::string>{"Main_SHello=Hallo"});

    project_.WriteTRDFiles = false;
    project_.WriteTRSFiles = false;
    SaveForm(kGerman);
    SaveStrings(kGerman);
    EXPECT_FALSE(fs::exists(File("DEU/Main.TRD")));
    EXPECT_FALSE(fs::exists(File("DEU/Trans.TRS")));
    EXPECT_TRUE(fs::exists(File("DEU/Main.t5f")));
    EXPECT_EQ(Records(File("DEU/Trans.t5s")).size(), 1u);
}

TEST_F(TranslationFilesTest, HintsNameTheLegacyFileThenTheRecordFileAndAreRestored) {
    Open();
    std::vector<std::string> hints;
    TheApplication().SetHint("Working");
    // The handler captures the local vector, so it is cleared before the checks. The final SetHint
    // call restores the application's global hint for later tests.
    TheApplication().OnHint = [&](const std::string& hint) { hints.push_back(hint); };
    SaveForm(kGerman);
    LoadForm(kGerman);
    TheApplication().OnHint = nullptr;
    // Saving resource strings shows no hint; the version keys' settings file is named too.
    EXPECT_EQ(hints, (std::vector<std::string>{
                         "Writing Translation File Main.TRD...", "Writing Translation File Main.t5f...", "Working",
                         "Writing Translation File Trans.TRD...", "Working",
                         "Reading Translation File Main.TRD...", "Reading Translation File Main.t5f...", "Working",
                         "Reading Translation File Trans.TRS...", "Reading Translation File Trans.t5s...", "Working",
                         "Reading Translation File Trans.TRD...", "Working"}));
    TheApplication().SetHint("");
}

// Adds a translation memory kept in a db directory under the registry's directory.
class ResourceStringFilesTest : public TranslationFilesTest {
protected:
    // registry_ belongs to the base class, so it already exists when DatabaseDirectory runs in
    // this initializer list. common_ is declared before memory_, so it is built first and can be
    // handed to it.
    ResourceStringFilesTest() : common_(DatabaseDirectory()), memory_(common_) {
        project_.TranslationMemory = &memory_;
    }

    std::string DatabaseDirectory() {
        fs::create_directories(registry_.Dir().File("db"));
        return registry_.Dir().File("db");
    }

    TdatCommon common_;
    TdatTranslationHistory memory_;
};

// Resource strings are also matched by name regardless of record order and letter case. A string
// that is no longer in the project is skipped.
TEST_F(ResourceStringFilesTest, RecordsInAnotherOrderOrCaseFindTheirStrings) {
    OpenLoaded();
    Write("DEU/Trans.t5s", [this] {
        TRecordFileWriter writer(kResStringRecordHeader);
        writer.Add({"Main_SHello", "Hallo", String("Main_SHello").OriginalChecksum(), tsTranslated});
        writer.Add({"Main_SGone", "Weg", 0, tsTranslated});
        writer.Add({"MAIN_SASK", "Frage", String("Main_SAsk").OriginalChecksum(), tsTranslated});
        writer.Add({"Main_SBye", "Tschau", String("Main_SBye").OriginalChecksum(), tsTranslated});
        return writer.Finish();
    }());
    LoadStrings(kGerman);
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");
    EXPECT_EQ(String("Main_SAsk").EffectiveValue(), "Frage");
    EXPECT_EQ(String("Main_SBye").EffectiveValue(), "Tschau");
}

TEST_F(ResourceStringFilesTest, StringTranslationsComeBackAndChangedOriginalsBecomeUnclear) {
    OpenLoaded();
    String("Main_SHello").SetTranslation("Hallo");
    String("Main_SBye").SetTranslation("Tsch\xFC\\r\\n");
    String("Main_SAsk").SetState(tsProtected);
    SaveStrings(kGerman);
    // The first record is Main_SAsk even though it comes last in the source file, so record order
    // does not follow the source order.
    const auto records = Records(File("DEU/Trans.t5s"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Identifier, "Main_SAsk");
    EXPECT_EQ(records[0].State, tsProtected);

    project_.Clear();
    std::string drc = kDrc;
    // Changing the original changes Main_SHello's checksum, so it loads as unclear. Main_SBye
    // keeps its non-ASCII byte and its escapes as saved.
    drc.replace(drc.find("\"Hello\""), 7, "\"Hello!\"");
    WriteFile(File("Trans.drc"), drc);
    Open();
    LoadStrings(kGerman);
    EXPECT_EQ(String("Main_SHello").State(), tsUnclear);
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");
    EXPECT_EQ(String("Main_SBye").State(), tsTranslated);
    EXPECT_EQ(String("Main_SBye").EffectiveValue(), "Tsch\xFC\\r\\n");
    EXPECT_EQ(String("Main_SAsk").State(), tsProtected);
    EXPECT_FALSE(String("Main_SHello").Modified());
}

// Both records carry a checksum that matches no current original. Main_SHello still loads as
// translated and as a dictionary entry because its text equals the memory's entry for that name.
// Main_SBye has no entry in the memory, so it becomes unclear.
TEST_F(ResourceStringFilesTest, TranslationsFromTheMemoryByNameStayTranslatedWhenTheOriginalChanges) {
    Open();
    memory_.StoreResStrTranslation("Main_SHello", kGerman, "Hallo");
    Write("DEU/Trans.t5s", [] {
        TRecordFileWriter writer(kResStringRecordHeader);
        writer.Add({"Main_SHello", "Hallo", 0x1234, 1});  // written for another original
        writer.Add({"Main_SBye", "Tschau", 0x1234, 1});
        return writer.Finish();
    }());
    LoadStrings(kGerman);
    EXPECT_TRUE(String("Main_SHello").Dictionary()) << "the file holds the memory's text";
    EXPECT_EQ(String("Main_SHello").State(), tsTranslated);
    EXPECT_EQ(String("Main_SBye").State(), tsUnclear);
    EXPECT_FALSE(String("Main_SBye").Dictionary());

    memory_.StoreResStrTranslation("Main_SAsk", kGerman, "Sicher?");
    // This time the file's text differs from the memory's entry, so the mismatch counts and the
    // string is unclear. Main_SAsk has no record but has a memory entry by name, so the load fills
    // it in as translated.
    Write("DEU/Trans.t5s", [] {
        TRecordFileWriter writer(kResStringRecordHeader);
        writer.Add({"Main_SHello", "Servus", 0x1234, 1});
        return writer.Finish();
    }());
    LoadStrings(kGerman);
    EXPECT_FALSE(String("Main_SHello").Dictionary()) << "the file's own text replaces the memory's";
    EXPECT_EQ(String("Main_SHello").State(), tsUnclear);
    EXPECT_EQ(String("Main_SAsk").EffectiveValue(), "Sicher?") << "untranslated strings are filled from the memory";
    EXPECT_EQ(String("Main_SAsk").State(), tsTranslated);
}

// A save sends modified items to the memory as original and translation pairs, covering form items
// as well as strings. A later lookup by original text finds them.
TEST_F(ResourceStringFilesTest, SavingFeedsTheMemoryWithModifiedItemsUnlessQuickSaveIsOff) {
    OpenLoaded();
    String("Main_SHello").SetTranslation("Hallo");
    SaveStrings(kGerman);
    Value("MainForm.Caption").SetTranslation("Fenster");
    SaveForm(kGerman);
    std::vector<std::string> found;
    memory_.GetTranslations("Hello", kGerman, found);
    EXPECT_EQ(found, std::vector<std::string>{"Hallo"});
    memory_.GetTranslations("Main window", kGerman, found);
    EXPECT_EQ(found, std::vector<std::string>{"Fenster"});

    String("Main_SBye").SetTranslation("Tschau");
    // With QuickSave on, only modified items are sent, so clearing the flag keeps this translation
    // out of the memory. Turning QuickSave off sends every translated item.
    String("Main_SBye").SetModified(false);
    SaveStrings(kGerman);
    memory_.GetTranslations("Bye\r\n", kGerman, found);  // the memory holds the text a user reads
    EXPECT_TRUE(found.empty()) << "unmodified items are not sent with QuickSave";

    session_.QuickSave = false;
    SaveStrings(kGerman);
    memory_.GetTranslations("Bye\r\n", kGerman, found);
    EXPECT_EQ(found, std::vector<std::string>{"Tschau"});
}

// Dictionary strings are also stored under their name, which lets a later load match them by name.
// Strings without the flag get no entry by name.
TEST_F(ResourceStringFilesTest, DictionaryStringsAreStoredByName) {
    OpenLoaded();
    String("Main_SHello").SetTranslation("Hallo");
    String("Main_SHello").SetDictionary(true);
    SaveStrings(kGerman);
    EXPECT_TRUE(memory_.HasResStrTranslation("Main_SHello", kGerman));
    EXPECT_EQ(memory_.GetResStrTranslation("Main_SHello", kGerman), "Hallo");
    EXPECT_FALSE(memory_.HasResStrTranslation("Main_SBye", kGerman));
}

// A globally excluded string is left out of the record file and listed in the project's settings
// file, so French loads it as protected too.
TEST_F(ResourceStringFilesTest, GlobalExclusionProtectsStringsInEveryLanguage) {
    OpenLoaded();
    project_.GlobalExclusion = true;
    String("Main_SAsk").SetState(tsProtected);
    SaveStrings(kGerman);
    EXPECT_TRUE(Records(File("DEU/Trans.t5s")).empty());
    EXPECT_EQ(TIniFile(File("Trans.TRI")).ReadSection("Excluded.ResStrings"), std::vector<std::string>{"Main_SAsk"});
    LoadStrings(kFrench);
    EXPECT_EQ(String("Main_SAsk").State(), tsProtected);
}

TEST_F(TranslationFilesTest, VersionTranslationsKeepEscapesAndQuotes) {
    // The version keys are read from the project's options file: three keys, the first holding a
    // literal backslash-n.
    WriteFile(File("Trans.dof"), "[Version Info]\r\nIncludeVerInfo=1\r\n[Version Info Keys]\r\nComments=Line\\none\r\n"
                                 "ProductName=Demo\r\nCompanyName=Example\r\n");
    Open();
    ASSERT_EQ(project_.VersionInfo.Count(), 3u);
    project_.VersionInfo.FindLabel("Comments")->Translation = "Zeile\\neins";
    project_.VersionInfo.FindLabel("ProductName")->Translation = "\"Demo\" Deutsch";
    Save(kGerman);
    // Version translations are stored in the language's TRD file as settings entries. Backslash
    // escapes are kept exactly as typed, while double quotes are escaped with a backslash and
    // restored on load.
    TIniFile settings(File("DEU/Trans.TRD"));
    EXPECT_EQ(settings.ReadSectionValues("VersionInfo.DEU"),
              (std::vector<std::string>{"Comments=Zeile\\neins", "ProductName=\\\"Demo\\\" Deutsch"}));

    Load(kFrench);
    EXPECT_EQ(project_.VersionInfo.FindLabel("Comments")->Translation, "Line\\none");
    Load(kGerman);
    EXPECT_EQ(project_.VersionInfo.FindLabel("Comments")->Translation, "Zeile\\neins");
    EXPECT_EQ(project_.VersionInfo.FindLabel("ProductName")->Translation, "\"Demo\" Deutsch");
    EXPECT_FALSE(project_.VersionInfo.FindLabel("CompanyName")->IsTranslated());

    // After a reset the next save removes the key, so that item loads as untranslated again.
    project_.VersionInfo.FindLabel("ProductName")->Reset();
    Save(kGerman);
    EXPECT_FALSE(TIniFile(File("DEU/Trans.TRD")).ValueExists("VersionInfo.DEU", "ProductName"));
}

TEST_F(TranslationFilesTest, CustomResourcesNameTheirReplacementPerLanguageBesideTheResourceFile) {
    WriteFile(File("Images.res"), std::string(32, '\0'));
    WriteFile(File("Trans.TRI"), "[vorlane.Translator.Languages]\r\nLanguageList=$0407\r\n"
                                 "[vorlane.Translator.CustomResources]\r\nRes0=" + File("Images.res") + "\r\n");
    Open();
    ASSERT_EQ(project_.CustomResources.Count(), 1u);
    project_.CustomResources.Item(0).TranslatedFileName = File("Images.DEU.res");
    Save(kGerman);
    // The replacement file name is stored in a TRR settings file next to the resource file, with
    // one section per language. A language without an entry falls back to the original file name.
    EXPECT_EQ(TIniFile(File("Images.TRR")).ReadString("Language.DEU", "TranslatedFile", ""), File("Images.DEU.res"));

    Load(kFrench);
    EXPECT_EQ(project_.CustomResources.Item(0).TranslatedFileName, File("Images.res"));
    Load(kGerman);
    EXPECT_EQ(project_.CustomResources.Item(0).TranslatedFileName, File("Images.DEU.res"));

    project_.CustomResources.Item(0).Reset();
    Save(kGerman);
    EXPECT_FALSE(TIniFile(File("Images.TRR")).ValueExists("Language.DEU", "TranslatedFile"));
}

// After the project is cleared, one German load brings back both the form translation and the
// string translation. Switching to French resets both.
TEST_F(ResourceStringFilesTest, OpeningALanguageReadsEveryFileOfIt) {
    OpenLoaded();
    Value("MainForm.Caption").SetTranslation("Fenster");
    String("Main_SHello").SetTranslation("Hallo");
    SaveForm(kGerman);
    SaveStrings(kGerman);
    project_.Clear();
    Open();
    EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), "Fenster");
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");
    Load(kFrench);
    EXPECT_EQ(Value("MainForm.Caption").State, tsUntranslated);
    EXPECT_EQ(String("Main_SHello").State(), tsUntranslated);
}

// The memory gets a save's pairs only with the save: a save that fails adds none, and the next
// one, which finds the items still modified, adds them.
TEST_F(ResourceStringFilesTest, ASaveThatFailsAddsNothingToTheMemory) {
    OpenLoaded();
    Value("MainForm.Caption").SetTranslation("Fenster");
    String("Main_SHello").SetTranslation("Hallo");
    String("Main_SBye").SetTranslation("Tschau");
    String("Main_SBye").SetDictionary(true);
    // Directories are created where the record files should go, so writing them fails and each
    // save throws.
    fs::create_directories(FormFile(kGerman, ".t5f"));  // the record files cannot be written
    fs::create_directories(ProjectFile(kGerman, ".t5s"));
    EXPECT_THROW(SaveForm(kGerman), Exception);
    EXPECT_THROW(SaveStrings(kGerman), Exception);
    std::vector<std::string> found;
    memory_.GetTranslations("Main window", kGerman, found);
    // Neither the form item, nor the modified string, nor the dictionary string by name reaches
    // the memory when its save fails.
    EXPECT_TRUE(found.empty());
    memory_.GetTranslations("Hello", kGerman, found);
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(memory_.HasResStrTranslation("Main_SBye", kGerman));

    fs::remove(FormFile(kGerman, ".t5f"));
    fs::remove(ProjectFile(kGerman, ".t5s"));
    // Once the directories are gone, the items are still marked modified, so even with QuickSave
    // on these saves send all three.
    SaveForm(kGerman);
    SaveStrings(kGerman);
    memory_.GetTranslations("Main window", kGerman, found);
    EXPECT_EQ(found, std::vector<std::string>{"Fenster"});
    memory_.GetTranslations("Hello", kGerman, found);
    EXPECT_EQ(found, std::vector<std::string>{"Hallo"});
    EXPECT_EQ(memory_.GetResStrTranslation("Main_SBye", kGerman), "Tschau");
}

// The form's files are written before the resource strings fail; its change still goes to the
// memory with the next save.
TEST_F(ResourceStringFilesTest, ChangesOfAFailedSaveReachTheMemoryWithTheNextSave) {
    OpenLoaded();
    Value("MainForm.Caption").SetTranslation("Fenster");
    fs::create_directories(ProjectFile(kGerman, ".t5s"));
    // The form's record file is written before the string file fails, yet the memory gets nothing
    // and the caption keeps its modified flag. The flag is cleared only after a full save
    // succeeds, and that is when the pair is sent.
    EXPECT_THROW(Save(kGerman), Exception);
    EXPECT_TRUE(fs::is_regular_file(FormFile(kGerman, ".t5f")));
    std::vector<std::string> found;
    memory_.GetTranslations("Main window", kGerman, found);
    EXPECT_TRUE(found.empty());
    EXPECT_NE(Value("MainForm.Caption").Modified, 0) << "the change is not saved yet";

    fs::remove(ProjectFile(kGerman, ".t5s"));
    Save(kGerman);
    memory_.GetTranslations("Main window", kGerman, found);
    EXPECT_EQ(found, std::vector<std::string>{"Fenster"});
    EXPECT_EQ(Value("MainForm.Caption").Modified, 0);
}

}  // namespace
}  // namespace localizer
