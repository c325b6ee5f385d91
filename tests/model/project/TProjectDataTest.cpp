/*
 * Exercises TProjectData on a copied sample project. The tests cover finding forms, resource
 * strings, version information and settings when opening program and package sources, and writing
 * the settings back on save. They also cover the path and output directory rules, and how missing
 * files and parse errors are reported. The fixture installs a warning handler that collects
 * warnings in warnings_ and reinstalls the previous handler on destruction. Tests can therefore
 * tell a non-strict open, which warns, from a strict one, which throws; the second argument of
 * Open selects which.
 */
#include "model/project/TProjectData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "env/Format.h"
#include "env/TIniFile.h"
#include "env/TRegistry.h"
#include "env/UserNotices.h"
#include "model/project/ProjectScanning.h"
#include "model/forms/TModuleHelper.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// Every non-empty section with its "key=value" lines.
std::map<std::string, std::vector<std::string>> SettingsOf(const std::string& file) {
    // Sections without values are dropped, so two files compare equal whether an empty section is
    // written or left out.
    TIniFile ini(file);
    std::map<std::string, std::vector<std::string>> settings;
    for (const std::string& section : ini.ReadSections()) {
        auto values = ini.ReadSectionValues(section);
        if (!values.empty()) settings[section] = values;
    }
    return settings;
}

class ProjectTest : public ::testing::Test {
protected:
    ProjectTest() {
        fs::copy(fs::path(LOCALIZER_TEST_DATA) / "project", dir_.Path(), fs::copy_options::recursive);
        // Warnings are recorded instead of reaching the user. The returned handler is kept so the
        // destructor can put it back.
        previousHandler_ = SetWarningHandler([this](const std::string& text) { warnings_.push_back(text); });
    }
    ~ProjectTest() override { SetWarningHandler(previousHandler_); }

    std::string File(const std::string& name) const { return dir_.File(name); }
    // Only file names are returned, so the expectations don't depend on where the temporary
    // directory lives.
    std::vector<std::string> ModuleNames() {
        std::vector<std::string> names;
        for (auto& entry : project_.Modules()) names.push_back(fs::path(entry.Path).filename().string());
        return names;
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
    std::vector<std::string> warnings_;
    WarningHandler previousHandler_;
};

TEST_F(ProjectTest, OpeningAProgramFindsItsFormsStringsVersionAndSettings) {
    project_.Open(File("App.dpr"), false);
    EXPECT_EQ(project_.FileName(), File("App.dpr"));
    EXPECT_EQ(ModuleNames(), (std::vector<std::string>{"Unit1.DFM", "Unit2.DFM", "UNIT3.DFM", "Unit4.DFM"}))
        << "the commented uses clauses add nothing; Unit4 comes from the settings file";
    EXPECT_EQ(project_.Modules()[1].Path, File("Sub/Unit2.DFM")) << "the unit's name with the form extension";
    EXPECT_FALSE(project_.Modules()[0].Module->Listed) << "found by scanning, so not listed";
    EXPECT_TRUE(project_.Modules()[3].Module->Listed);
    // The ancestor is kept as a bare file name in its own case, Unit1.dfm, not as the module's
    // path.
    EXPECT_EQ(project_.Modules()[2].Module->AncestorFileName, "Unit1.dfm");

    ASSERT_EQ(project_.ResourceStrings.Count(), 1u);
    EXPECT_EQ(project_.ResourceStrings.Item(0).Original(), "Hello");
    // A loaded DRC sets DrcFileTime above zero. The missing-DRC test shows it stays 0 otherwise.
    EXPECT_GT(project_.DrcFileTime, 0.0);

    // The version fields are read even though IncludeVerInfo=0 leaves Valid false.
    EXPECT_FALSE(project_.VersionInfo.Valid) << "IncludeVerInfo=0";
    EXPECT_EQ(project_.VersionInfo.MajorVer, 2);
    EXPECT_EQ(project_.VersionInfo.Build, 77);
    ASSERT_EQ(project_.VersionInfo.Count(), 2u);
    EXPECT_EQ(project_.VersionInfo.FindLabel("CompanyName")->Value, "Vorlane");

    EXPECT_TRUE(project_.UseInternalCompiler());
    EXPECT_FALSE(project_.WriteTRDFiles);
    EXPECT_TRUE(project_.WriteTRSFiles);
    ASSERT_EQ(project_.Languages().size(), 2u);
    // These are Windows language identifiers: 0x0407 is German (Germany) and 0x040C is French
    // (France).
    EXPECT_EQ(project_.Languages()[0].LanguageID, 0x0407u);
    EXPECT_EQ(project_.Languages()[1].LanguageID, 0x040Cu);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ProjectTest, ANameRelativeToTheCurrentDirectoryOpensTheSameProject) {
    project_.Open(File("App.dpr"), false);
    std::vector<std::string> expected = ModuleNames();
    // Three working directories are tried: the project's own folder, its Sub folder with
    // ../App.dpr, and the parent folder with an empty name.
    for (const auto& [directory, name] : {std::pair{dir_.Path(), "App.dpr"}, std::pair{dir_.Path() / "Sub", "../App.dpr"},
                                          std::pair{dir_.Path().parent_path(), ""}}) {
        // An empty name stands for the temporary folder's own name joined with App.dpr, which
        // resolves only from the parent directory.
        const std::string given = *name ? name : (dir_.Path().filename() / "App.dpr").string();
        fs::current_path(directory);
        project_.Open(given, false);
        // FileName comes back absolute whichever relative form was given.
        EXPECT_EQ(project_.FileName(), File("App.dpr")) << given;
        EXPECT_EQ(ModuleNames(), expected) << given;
        EXPECT_EQ(project_.ResourceStrings.Count(), 1u) << given;
    }
}

TEST_F(ProjectTest, LanguageListForms) {
    // A $ marks a hexadecimal id and a bare number is decimal, so 1031 is 0x0407. An empty entry
    // ends the list, so $040C after ;; is never read. Spaces are trimmed, repeats are dropped, and
    // $FFFF is dropped too.
    const std::pair<const char*, std::vector<LangID>> cases[] = {
        {"$0407;;$040C", {0x0407}},
        {"1031", {0x0407}},
        {" $0407 ;$0407;$FFFF", {0x0407}},
        {"", {}},
    };
    for (const auto& [list, expected] : cases) {
        WriteFile(File("App.TRI"), std::string("[vorlane.Translator.Languages]\r\nLanguageList=") + list + "\r\n");
        project_.Open(File("App.dpr"), true);
        std::vector<LangID> ids;
        for (const auto& language : project_.Languages()) ids.push_back(language.LanguageID);
        EXPECT_EQ(ids, expected) << list;
    }
    WriteFile(File("App.TRI"), "[vorlane.Translator.Languages]\r\nLanguageList=$0407;German\r\n");
    // A name that is not a number makes Open throw EConvertError. The failed open clears the
    // project instead of keeping the state of the earlier successful open.
    EXPECT_THROW(project_.Open(File("App.dpr"), true), EConvertError);
    EXPECT_EQ(project_.FileName(), "") << "a failed open leaves the project empty";
    EXPECT_TRUE(project_.Modules().empty());
}

TEST_F(ProjectTest, SaveRewritesTheSettingsInTheirCanonicalForm) {
    project_.Open(File("App.dpr"), false);
    // The path keeps its percent-delimited root placeholder, and the save writes it back
    // unresolved.
    project_.CustomResources.Add("%DelphiRootDir%\\extra.res");
    project_.Save();
    TIniFile saved(File("App.TRI"));
    EXPECT_EQ(saved.ReadString("vorlane.Translator.Languages", "LanguageList", ""), "$0407;$040C");
    // Modules are numbered by position in the whole module list, and only listed modules are
    // written. Unit4, fourth in the list, is therefore saved as Module3 with no Module0 to
    // Module2.
    EXPECT_EQ(saved.ReadSection("vorlane.Translator.Modules"), std::vector<std::string>{"Module3"})
        << "numbers count all modules; unlisted ones leave gaps";
    EXPECT_EQ(saved.ReadString("vorlane.Translator.Modules", "Module3", ""), "Unit4.DFM");
    EXPECT_EQ(saved.ReadString("vorlane.Translator.CustomResources", "Res0", ""), "%DelphiRootDir%\\extra.res");
    EXPECT_EQ(saved.ReadString("Ancestors", "Unit3.dfm", "?"), "Unit1.dfm");
    // A module without an ancestor is written with an empty value, which differs from the "?"
    // default for a missing key.
    EXPECT_EQ(saved.ReadString("Ancestors", "Unit2.dfm", "?"), "");
    EXPECT_EQ(saved.ReadString("Compiler", "UseInternalCompiler", ""), "1");
    // The settings file is written with CRLF line ends.
    EXPECT_NE(ReadFile(File("App.TRI")).find("\r\n"), std::string::npos);
}

TEST_F(ProjectTest, SavingAnUnchangedProjectOnlyNormalisesTheLanguageList) {
    const std::string settings =
        "[Compiler]\r\nUseInternalCompiler=1\r\n"
        "[Directories]\r\nOutputDir=<ProjectOutputDirectory>\r\n"
        "[vorlane.Translator.Languages]\r\nLanguageList=%s\r\n"
        "[Options]\r\nGlobalExclusion=0\r\nWriteTRDFiles=1\r\nWriteTRSFiles=0\r\n"
        "[vorlane.Translator.Modules]\r\nModule3=Unit4.DFM\r\n"
        "[vorlane.Translator.UserDefinedProperties]\r\n"
        "[Ancestors]\r\nUnit1.DFM=\r\nUnit2.DFM=\r\nUNIT3.DFM=Unit1.dfm\r\nUnit4.DFM=\r\n"
        "[vorlane.Translator.CustomResources]\r\nRes0=%%DelphiRootDir%%\\lib\\extra.res\r\n"
        "[Excluded.Modules.Unit1.DFM]\r\n[Excluded.Modules.Unit2.DFM]\r\n[Excluded.Modules.UNIT3.DFM]\r\n"
        "[Excluded.Modules.Unit4.DFM]\r\n[Excluded.ResStrings]\r\n"
        "[Somebody.Else]\r\nKept=yes\r\n";
    // Setting the local-machine root directory to the temporary folder lets the placeholder in
    // Res0 resolve to lib/extra.res, which exists. Without it, the strict open would fail on a
    // missing resource.
    TRegistry machine;
    machine.RootKey = RegistryRoot::LocalMachine;
    ASSERT_TRUE(machine.OpenKey("\\SOFTWARE\\Borland\\Delphi\\5.0", true));
    machine.WriteString("RootDir", dir_.Path().string());
    fs::create_directory(File("lib"));
    WriteFile(File("lib/extra.res"), "");
    // The list is written as "1031; $40C" and must come back as "$0407;$040C"; everything else in
    // the file must survive the save.
    WriteFile(File("App.TRI"), Format(settings, {"1031; $40C"}));
    project_.Open(File("App.dpr"), true);
    project_.Save();
    WriteFile(File("expected.ini"), Format(settings, {"$0407;$040C"}));
    EXPECT_EQ(SettingsOf(File("App.TRI")), SettingsOf(File("expected.ini")))
        << "rewritten sections move to the end and empty ones go, as with the Windows profile functions";
}

TEST_F(ProjectTest, MissingListedFilesAreErrorsWhenStrictAndWarningsOtherwise) {
    // Gone.pas is reported under the form extension as Gone.DFM. The empty Module1 produces no
    // warning.
    WriteFile(File("App.TRI"),
              "[vorlane.Translator.Modules]\r\nModule0=C:\\Proj\\Gone.pas\r\nModule1=\r\n"
              "[vorlane.Translator.CustomResources]\r\nRes0=Missing.res\r\n");
    project_.Open(File("App.dpr"), false);
    EXPECT_EQ(warnings_, (std::vector<std::string>{"File C:\\Proj\\Gone.DFM not found!", "File Missing.res not found!"}));
    EXPECT_EQ(project_.FileName(), File("App.dpr"));
    // A strict open throws on the first missing file, here the module, and leaves the module list
    // empty.
    try {
        project_.Open(File("App.dpr"), true);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "File C:\\Proj\\Gone.DFM not found!");
    }
    EXPECT_TRUE(project_.Modules().empty());
}

TEST_F(ProjectTest, OpenRefusesWhatItCannotOpen) {
    struct Case {
        std::string file;
        std::string message;
    };
    WriteFile(File("notes.txt"), "x");
    // A //TRN marker in a library source marks a generated language module, which Open refuses.
    WriteFile(File("Lib.dpr"), "library Lib; //TRN\n");
    const Case cases[] = {
        {File("Missing.dpr"), "File " + File("Missing.dpr") + " not found!"},
        {File("notes.txt"), "Unknown Project Type!"},
        {File("Lib.dpr"), "This is a generated language-module and can't be translated again!"},
    };
    for (const Case& c : cases) {
        try {
            project_.Open(c.file, true);
            ADD_FAILURE() << c.file;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    project_.Open(File("App.dpr"), true);
    EXPECT_EQ(project_.Modules().size(), 4u) << "an ordinary project opens after the refusal";
}

TEST_F(ProjectTest, MissingDrcIsAnErrorWhenStrict) {
    // A strict open throws with the DRC name spelled App.DRC. A non-strict open instead gives one
    // warning, no strings and a DRC time of 0.
    fs::remove(File("App.drc"));
    try {
        project_.Open(File("App.dpr"), true);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), File("App.DRC") +
                                   " does not exist! Please recompile the project in Delphi with detailed map files "
                                   "enabled!");
    }
    project_.Open(File("App.dpr"), false);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(project_.ResourceStrings.Count(), 0u);
    EXPECT_EQ(project_.DrcFileTime, 0.0);
}

TEST_F(ProjectTest, PackageContainsClauseAddsItsForms) {
    // The commented contains clause adds nothing, and Unit3 after the semicolon that ends the
    // clause is not read. Unit2 has no {Form} comment but still gets its form, as does My Unit,
    // whose .dfm is written below. Pack.drc exists so the strict open finds a DRC.
    WriteFile(File("Pack.dpk"),
              "package Pack;\r\n(* contains Unit4 in 'Unit4.pas' *)\r\nrequires\r\n  vcl50;\r\ncontains\r\n"
              "  Unit1 in 'Unit1.pas' {Form1},\r\n  Unit2 in 'Sub\\Unit2.pas',\r\n  Other in 'My Unit.pas';\r\n"
              "  Unit3 in 'Unit3.pas';\r\nend.\r\n");
    WriteFile(File("My Unit.dfm"), "object F: TForm\nend\n");
    WriteFile(File("Pack.drc"), "");
    project_.Open(File("Pack.dpk"), true);
    EXPECT_EQ(ModuleNames(), (std::vector<std::string>{"Unit1.DFM", "Unit2.DFM", "My Unit.DFM"}));
}

TEST_F(ProjectTest, UsesClauseEndsAtAnEntryThatStartsWithAComment) {
    WriteFile(File("App.dpr"),
              "program App;\nuses\n  Unit1 in 'Unit1.pas' {Form1},\n  {Unit2 in 'Sub\\Unit2.pas',}\n"
              "  Unit3 in 'Unit3.pas';\nbegin\nend.\n");
    WriteFile(File("App.TRI"), "");
    project_.Open(File("App.dpr"), true);
    EXPECT_EQ(ModuleNames(), std::vector<std::string>{"Unit1.DFM"});
}

TEST_F(ProjectTest, ReadingErrorsNameTheProjectSource) {
    WriteFile(File("App.dpr"), "program App;\nuses\n  Unit1 in 'Unit1.pas\n");
    try {
        project_.Open(File("App.dpr"), true);
        FAIL();
    } catch (const Exception& e) {
        // rfind with position 0 tests for a prefix. The parse error's own text follows the two
        // carriage returns.
        EXPECT_EQ(e.Message().rfind("Error reading and parsing file(s) " + File("App.dpr") + ":\r\r", 0), 0u)
            << e.Message();
    }
}

TEST_F(ProjectTest, AFormReadingErrorIsPrefixedOnceWithTheFormsFiles) {
    WriteFile(File("Unit1.dfm"), "object Form1: TForm1\r\n  Caption = 'Cut");
    try {
        project_.Open(File("App.dpr"), true);
        FAIL();
    } catch (const Exception& e) {
        const std::string prefix = "Error reading and parsing file(s) ";
        // The prefix names both the form and its .TMP file. Searching again from just past the
        // first prefix checks that no outer layer added a second one.
        EXPECT_EQ(e.Message().rfind(prefix + File("Unit1.dfm") + " / " + File("Unit1.TMP") + ":\r\r", 0), 0u)
            << e.Message();
        EXPECT_EQ(e.Message().find(prefix, prefix.size()), std::string::npos) << e.Message();
    }
}

TEST_F(ProjectTest, PathRules) {
    project_.Open(File("App.dpr"), true);
    // A language directory sits beside the file and takes its three-letter abbreviation, such as
    // DEU. The neutral 0x0007 gets a two-letter one, DE. Sub/.. is collapsed, so the French file
    // lands in FRA beside the project.
    EXPECT_EQ(project_.LanguageDirectory(File("Sub/Unit2.dfm"), 0x0407), File("Sub/DEU"));
    EXPECT_EQ(project_.LanguageDirectory(File("Main.dfm"), 0x0007), File("DE"));
    EXPECT_EQ(project_.LanguageFileName(File("Sub/../Main.dfm"), 0x040C), File("FRA/Main.dfm"));
    EXPECT_EQ(project_.OutputDirectory(0x0407, false), File("DEU"));
    // With true, the placeholder <TranslationDirectory> is returned unresolved.
    EXPECT_EQ(project_.OutputDirectory(0x0407, true), "<TranslationDirectory>");
    // The placeholder is matched regardless of case and resolves to ProjectOutputDir.
    project_.SetOutputDir("<projectoutputdirectory>");
    EXPECT_EQ(project_.OutputDirectory(0x0407, false), File("../bin")) << "the .DOF OutputDir is ..\\bin";
    project_.ProjectOutputDir = "";
    // An empty ProjectOutputDir falls back to the project's folder.
    EXPECT_EQ(project_.OutputDirectory(0x0407, false), dir_.Path().string());
    project_.SetOutputDir("/opt/out");
    EXPECT_EQ(project_.OutputDirectory(0x0407, false), "/opt/out");
}

TEST_F(ProjectTest, ForceFileDirectoryRaisesTheToolsErrorWithTheFileSystemsText) {
    // A plain file named DEU blocks the directory. The file system's own error text is captured
    // first to serve as the expected message.
    WriteFile(File("DEU"), "a file where the language directory belongs");
    std::string fileSystemText;
    try {
        fs::create_directories(File("DEU/Sub"));
    } catch (const fs::filesystem_error& error) {
        fileSystemText = error.what();
    }
    ASSERT_FALSE(fileSystemText.empty());
    try {
        project_.ForceFileDirectory(File("DEU/Sub/Main.dfm"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), fileSystemText);
    }
    // ForceFileDirectory creates the missing parent folders of the file, not the file itself.
    project_.ForceFileDirectory(File("FRA/Sub/Main.dfm"));
    EXPECT_TRUE(fs::is_directory(File("FRA/Sub")));
}

TEST_F(ProjectTest, LanguagesAndModules) {
    project_.Open(File("App.dpr"), true);
    project_.AddLanguage(0x0407);
    // 0x7FFF is unknown and is ignored, as is the repeated 0x0407. The neutral 0x0007 display name
    // ends with the space where a country would follow.
    project_.AddLanguage(0x7FFF);
    project_.AddLanguage(0x0007);
    ASSERT_EQ(project_.Languages().size(), 3u) << "duplicates and unknown identifiers are ignored";
    EXPECT_EQ(project_.Languages()[2].DisplayName.back(), ' ') << "a neutral language has no country";
    EXPECT_NE(project_.Languages()[0].DisplayName.find("(Germany)"), std::string::npos);
    project_.RemoveLanguage(0x0407);
    EXPECT_FALSE(project_.HasLanguage(0x0407));

    WriteFile(File("Sub/Unit1.dfm"), "object Other: TForm\nend\n");
    // A module whose file name matches one already present, in any folder, is not added.
    // FindModule matches names regardless of case and returns the first.
    project_.AddModule(File("Sub/Unit1.dfm"), true);
    EXPECT_EQ(project_.Modules().size(), 4u) << "a second Unit1.dfm is taken for the first";
    EXPECT_EQ(project_.FindModule("UNIT1.DFM"), project_.Modules()[0].Module.get());
    // A .RES given to AddProjectFile goes to CustomResources, not to the module list.
    project_.AddProjectFile(File("x.RES"), true);
    EXPECT_EQ(project_.CustomResources.Count(), 1u);
    // A bare name matches no module, but the full path does, even written in lower case.
    project_.RemoveModule("UNIT3.DFM");
    EXPECT_EQ(project_.Modules().size(), 4u) << "removing compares whole paths";
    project_.RemoveModule(File("unit3.dfm"));
    EXPECT_EQ(project_.Modules().size(), 3u);
}

}  // namespace
}  // namespace localizer
