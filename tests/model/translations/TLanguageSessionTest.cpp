/*
 * Drives TLanguageSession over a fresh copy of the demo project in each test. The fixture opens
 * the project; each test opens a language, selects or loads modules, edits TCHValue translations,
 * then saves or closes and checks the translation files on disk. It covers several rules: saving
 * reproduces the files byte for byte, and form modules are read only when selected or loaded, with
 * only those written. Close drops the translations and the language lock, and only editing access
 * saves. It also covers the progress hints and the naming of translation files by
 * TranslationFileNames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "env/Application.h"
#include "env/Exception.h"
#include "env/FileNames.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileMessages.h"
#include "model/translations/TranslationFileNames.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

using testing::kFrench;
using testing::kGerman;

namespace fs = std::filesystem;
using testing::ReadFile;

// The demo project's translation files were written by the programs' save before the session
// held it; reading and saving them again must give the same bytes.
const fs::path kDemo = fs::path(LOCALIZER_SOURCE_DIR) / "examples" / "DemoApp";

// Every file below a directory with its bytes, by path relative to it.
std::map<std::string, std::string> FilesBelow(const fs::path& root) {
    // Maps each regular file's path, relative to root, to its bytes. Files whose extension is
    // exactly .TMP are left out of the comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() != ".TMP")
            files[fs::relative(entry.path(), root).string()] = ReadFile(entry.path().string());
    return files;
}

class TLanguageSessionTest : public ::testing::Test {
protected:
    TLanguageSessionTest() {
        // Each test starts from an unchanged copy, so files rewritten by one test never reach
        // another.
        fs::copy(kDemo, dir_.Path(), fs::copy_options::recursive);
        project_.Open(File("DemoApp.dpr"), true);
    }
    // The body runs before the members are destroyed, so the working directory has left the copied
    // project before dir_ and the session go away.
    ~TLanguageSessionTest() override { fs::current_path(fs::temp_directory_path()); }

    std::string File(const std::string& name) const { return dir_.File(name); }
    TModuleHelper& Module(const std::string& name) { return *project_.FindModule(name); }
    TCHValue& Value(const std::string& module, const std::string& path) {
        // A missing path throws with the path in the message instead of dereferencing null.
        TCHValue* value = Module(module).Root->FindValue(path);
        if (!value) throw Exception("no item " + path);
        return *value;
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
    // Declared after project_, which it refers to, so it is built after the project and destroyed
    // before it.
    TLanguageSession session_{project_};
};

TEST_F(TLanguageSessionTest, SavingWhatWasReadWritesTheSameBytesForEveryLanguage) {
    const auto before = FilesBelow(dir_.Path());
    // Both languages are opened in one session with all modules read and then saved, so any change
    // to the bytes shows in the final comparison.
    for (const LangID language : {kGerman, kFrench}) {
        session_.Open(language, TLanguageAccess::laEdit, TModuleLoading::mlAll);
        session_.Save();
    }
    session_.Close();
    EXPECT_EQ(FilesBelow(dir_.Path()), before);
}

TEST_F(TLanguageSessionTest, AModuleIsReadWhenFirstSelectedAndOnlyModulesReadAreWritten) {
    // Opening with only a language reads no form module yet.
    session_.Open(kGerman);
    for (const TModuleListEntry& entry : project_.Modules())
        EXPECT_FALSE(session_.ModuleLoaded(*entry.Module)) << entry.Path;
    EXPECT_EQ(Value("Main.dfm", "MainForm.Caption").State, tsUntranslated) << "not read yet";

    // SelectModule reads the module's translations and makes it the current module.
    session_.SelectModule("Main.dfm");
    EXPECT_EQ(session_.Module(), &Module("Main.dfm"));
    EXPECT_TRUE(session_.ModuleLoaded(Module("Main.dfm")));
    EXPECT_FALSE(session_.ModuleLoaded(Module("AboutDlg.dfm")));
    EXPECT_EQ(Value("Main.dfm", "MainForm.Caption").State, tsTranslated);

    // The files of modules never read are left alone, even when they would not read back.
    const std::string about = File("DEU/AboutDlg.t5f");
    testing::WriteFile(about, "not a translation file");
    session_.Save();
    EXPECT_EQ(ReadFile(about), "not a translation file");
}

TEST_F(TLanguageSessionTest, ChangesOfEveryModuleVisitedSurviveSelectingOthersAndSwitchingLanguages) {
    session_.Open(kGerman);
    session_.SelectModule("Main.dfm");
    Value("Main.dfm", "MainForm.Caption").SetTranslation("Bestellungen (neu)");
    session_.SelectModule("AboutDlg.dfm");
    TCHValue& about = Value("AboutDlg.dfm", "AboutDialog.Caption");
    about.SetTranslation("Info (neu)");
    session_.SelectModule("Main.dfm");
    EXPECT_EQ(Value("Main.dfm", "MainForm.Caption").Translation(), "Bestellungen (neu)") << "selecting again keeps it";
    // Save writes both visited modules for German.
    session_.Save();

    session_.Open(kFrench);
    session_.SelectModule("Main.dfm");
    EXPECT_NE(Value("Main.dfm", "MainForm.Caption").Translation(), "Bestellungen (neu)");
    EXPECT_NE(Value("AboutDlg.dfm", "AboutDialog.Caption").Translation(), "Info (neu)") << "closed, not read for French";

    // A second project opened for reading with all modules shows that the German edits of both
    // modules reached the files.
    TProjectData reopened;
    reopened.Open(File("DemoApp.dpr"), true);
    TLanguageSession(reopened).Open(kGerman, TLanguageAccess::laRead, TModuleLoading::mlAll);
    EXPECT_EQ(reopened.FindModule("Main.dfm")->Root->FindValue("MainForm.Caption")->Translation(), "Bestellungen (neu)");
    EXPECT_EQ(reopened.FindModule("AboutDlg.dfm")->Root->FindValue("AboutDialog.Caption")->Translation(), "Info (neu)");
}

// A form read again holds no translations: saving must not write its empty tree over the files.
TEST_F(TLanguageSessionTest, AModuleReadAgainFromItsFormIsNotSavedUntilItsTranslationsAreRead) {
    session_.Open(kGerman, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    const std::string main = ReadFile(File("DEU/Main.t5f"));
    // Reload reads the form again, which leaves the module unloaded for the session.
    Module("Main.dfm").Reload();
    EXPECT_FALSE(session_.ModuleLoaded(Module("Main.dfm")));
    // Save skips the unloaded module, so its file keeps the bytes captured before.
    session_.Save();
    EXPECT_EQ(ReadFile(File("DEU/Main.t5f")), main);
    // LoadModule reads the translations again, after which the caption is translated.
    session_.LoadModule(Module("Main.dfm"));
    EXPECT_EQ(Value("Main.dfm", "MainForm.Caption").State, tsTranslated);
}

TEST_F(TLanguageSessionTest, ClosingForgetsTheTranslationsAndGivesTheLockBack) {
    session_.Open(kGerman, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    // Opening for editing creates the language's lock file.
    EXPECT_TRUE(fs::exists(project_.LanguageLockFileName(kGerman)));
    Value("Main.dfm", "MainForm.Caption").SetTranslation("verworfen");
    // Close discards the unsaved edit: the caption is untranslated again with no Modified count,
    // and every resource string is reset too.
    session_.Close();
    EXPECT_FALSE(session_.IsOpen());
    EXPECT_EQ(session_.ModuleName(), "");
    EXPECT_EQ(Value("Main.dfm", "MainForm.Caption").State, tsUntranslated);
    EXPECT_EQ(Value("Main.dfm", "MainForm.Caption").Modified, 0);
    for (size_t i = 0; i < project_.ResourceStrings.Count(); ++i)
        EXPECT_EQ(project_.ResourceStrings.Item(i).State(), tsUntranslated);
    // Another holder gets the language at once.
    TProjectData other;
    other.Open(File("DemoApp.dpr"), true);
    TLanguageSession second(other);
    EXPECT_NO_THROW(second.Open(kGerman));
}

TEST_F(TLanguageSessionTest, OnlyALanguageOpenForEditingIsSaved) {
    // Returns "saved" when Save does not throw, so an unexpected save fails the comparison with a
    // readable value.
    const auto saveRefused = [this] {
        try {
            session_.Save();
            return std::string("saved");
        } catch (const Exception& e) {
            return e.Message();
        }
    };
    EXPECT_EQ(saveRefused(), SLanguageNotOpenForEditing);
    // Read access is refused for saving, just as no language at all is.
    session_.Open(kGerman, TLanguageAccess::laRead);
    EXPECT_EQ(saveRefused(), SLanguageNotOpenForEditing);
    EXPECT_FALSE(fs::exists(project_.LanguageLockFileName(kGerman))) << "reading takes no lock";
}

TEST_F(TLanguageSessionTest, ProgressNamesEveryFileRead) {
    std::vector<std::string> hints;
    // Empty hints are skipped; only the file names are compared.
    TheApplication().OnHint = [&](const std::string& hint) {
        if (!hint.empty()) hints.push_back(hint);
    };
    session_.Open(kGerman);
    session_.SelectModule("AboutDlg.dfm");
    // Cleared before hints goes out of scope, since the handler holds a reference to it.
    TheApplication().OnHint = nullptr;
    // Open reads the files named after the project and Help.TRR; selecting AboutDlg adds its TRD,
    // then its t5f.
    EXPECT_EQ(hints, (std::vector<std::string>{
                         "Reading Translation File DemoApp.TRS...", "Reading Translation File DemoApp.t5s...",
                         "Reading Translation File Help.TRR...", "Reading Translation File DemoApp.TRD...",
                         "Reading Translation File AboutDlg.TRD...", "Reading Translation File AboutDlg.t5f..."}));
}

TEST_F(TLanguageSessionTest, OneFunctionNamesEveryTranslationFile) {
    struct Case {
        TTranslatedFile what;
        const char* module;
        LangID language;
        const char* pairs;
        const char* records;
    };
    // Form files are named after the form under the language folder, TRD for pairs and t5f for
    // records, and a path through sub/.. is normalised away. Resource strings use the project name
    // with TRS and t5s. Version info shares the project's TRD and has no records file.
    const Case cases[] = {
        {TTranslatedFile::tfForm, "Main.dfm", kGerman, "DEU/Main.TRD", "DEU/Main.t5f"},
        {TTranslatedFile::tfForm, "sub/../OrderDlg.dfm", kFrench, "FRA/OrderDlg.TRD", "FRA/OrderDlg.t5f"},
        {TTranslatedFile::tfResourceStrings, "", kGerman, "DEU/DemoApp.TRS", "DEU/DemoApp.t5s"},
        {TTranslatedFile::tfVersion, "", kFrench, "FRA/DemoApp.TRD", ""},
    };
    for (const Case& test : cases) {
        // An empty module name stays empty; otherwise it becomes a full path under the copy, as
        // the expected names do.
        const std::string module = *test.module ? File(test.module) : std::string();
        const TTranslationFileNames names = TranslationFileNames(project_, test.language, test.what, module);
        EXPECT_EQ(names.Pairs, File(test.pairs)) << test.module;
        EXPECT_EQ(names.Records, *test.records ? File(test.records) : std::string()) << test.module;
    }
}

}  // namespace
}  // namespace localizer
