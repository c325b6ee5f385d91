/*
 * Tests what generating a language writes into the DEU directories: the library source naming each
 * form, version, string and custom resource, the translated form files, short file names, progress
 * hints, and how failures stop the run. Each test opens a project with Open, sets translations,
 * calls GenerateLanguage(kGerman) and reads the files back; SplitCrLf lets the source be compared
 * line by line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/generation/GenerationTestSupport.h"
#include "env/Exception.h"
#include "env/TranslatorRegistry.h"
#include "model/generation/GenerationMessages.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/generation/WriteTranslatedForm.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::kGerman;
using testing::ReadFile;
using Lines = std::vector<std::string>;

Lines SplitCrLf(const std::string& text) {
    Lines lines;
    size_t start = 0;
    // Splits on CRLF only; text left after the last CRLF is reported as a failure, so every line,
    // the last included, must end in CRLF.
    for (size_t end = text.find("\r\n"); end != std::string::npos; start = end + 2, end = text.find("\r\n", start))
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CRLF";
    return lines;
}

class GenerateLanguageTest : public testing::GenerationProject {
protected:
    std::string German(const std::string& name) const { return File("DEU/" + name); }
};

TEST_F(GenerateLanguageTest, LibrarySourceNamesEveryGeneratedFile) {
    struct Case {
        bool versionInfo;
        const char* versionLine;
    };
    const Case cases[] = {
        {true, nullptr},
        {false, "// Library does not include a version information!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versionInfo);
        Open(c.versionInfo);
        TranslatorRegistry().DirectoriesKey->SetDelphiRootDir(dir_);
        // The macro in a translated name is expanded, a resource whose translated name is empty is
        // left out, and one added without setting a translated name is listed by its own name.
        project_.CustomResources.Add("extra.res").TranslatedFileName = "%DelphiRootDir%\\DEU\\extra.res";
        project_.CustomResources.Add("dropped.res").TranslatedFileName = "";
        project_.CustomResources.Add("kept.res");
        project_.GenerateLanguage(kGerman);

        // Without version info the $R line is replaced by a comment and no version file is
        // written.
        const std::string versionLine = c.versionLine ? c.versionLine : "{$R '" + German("App.VerRes.res") + "'}";
        EXPECT_EQ(SplitCrLf(ReadFile(German("App.dpr"))),
                  (Lines{"//", "// Language module generated using vorlane Translator", "//", "library App;",
                         "//TRN <Marker, please do not modify this line!", "{$E DEU}", "{--- Forms ---}",
                         "{$R '" + German("Unit1.DFM") + "'}", "{$R '" + File("Sub/DEU/Unit2.DFM") + "'}",
                         "{--- Version Info ---}", versionLine, "{--- Resource Strings ---}",
                         "{$R '" + German("App.StringRes.RES") + "'}", "{--- Custom Resources ---}",
                         "{$R '" + dir_ + "\\DEU\\extra.res'}", "{$R 'kept.res'}", "end."}));
        EXPECT_EQ(fs::exists(German("App.VerRes.res")), c.versionInfo);
        EXPECT_TRUE(fs::exists(German("App.StringRes.RES")));
        // The DEU directory is removed so the next case starts without it.
        fs::remove_all(File("DEU"));
    }
}

TEST_F(GenerateLanguageTest, ShortFileNamesWhenConfigured) {
    struct Case {
        bool shortNames;
        const char* stringResource;
        const char* versionResource;
        const char* otherStringResource;
        const char* otherVersionResource;
    };
    const Case cases[] = {
        {false, "App.StringRes.RES", "App.VerRes.res", "App.tsr", "App.tvr"},
        {true, "App.tsr", "App.tvr", "App.StringRes.RES", "App.VerRes.res"},
    };
    Open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortNames);
        // Short names swap App.StringRes.RES for App.tsr and App.VerRes.res for App.tvr, and the
        // other pair is neither written nor named in the source.
        TranslatorRegistry().CompilerKey->SetUseShortFileNames(c.shortNames);
        project_.GenerateLanguage(kGerman);
        const std::string source = ReadFile(German("App.dpr"));
        for (const char* name : {c.stringResource, c.versionResource}) {
            EXPECT_TRUE(fs::exists(German(name))) << name;
            EXPECT_NE(source.find("{$R '" + German(name) + "'}"), std::string::npos) << name;
        }
        for (const char* name : {c.otherStringResource, c.otherVersionResource}) {
            EXPECT_FALSE(fs::exists(German(name))) << name;
            EXPECT_EQ(source.find(name), std::string::npos) << name;
        }
        fs::remove_all(File("DEU"));
    }
}

TEST_F(GenerateLanguageTest, WritesTheTranslatedFormsBesideTheirModules) {
    Open();
    project_.Modules()[0].Module->Root->FindValue("Form1.Caption")->SetTranslation("Schlie\xDF" "en");
    project_.GenerateLanguage(kGerman);

    for (const auto& entry : project_.Modules()) {
        const std::string target = project_.LanguageFileName(entry.Path, kGerman);
        // Each form is written beside its module, byte for byte what TranslatedFormBytes makes of
        // its root.
        EXPECT_EQ(ReadFile(target), TranslatedFormBytes(*entry.Module->Root)) << target;
    }
    const std::string form1 = ReadFile(German("Unit1.DFM"));
    // The upper-cased form name follows the first three bytes, and the translation replaces the
    // source caption.
    EXPECT_EQ(form1.substr(0, 10), std::string("\xFF\x0A\x00TFORM1\x00", 10));
    EXPECT_NE(form1.find("Schlie\xDF" "en"), std::string::npos);
    EXPECT_EQ(form1.find("Close"), std::string::npos);
    EXPECT_EQ(ReadFile(File("Sub/DEU/Unit2.DFM")).substr(3, 7), std::string("TFORM2\0", 7));
    // No .TMP file is left in either language directory after writing.
    for (const std::string& directory : {File("DEU"), File("Sub/DEU")})
        for (const auto& file : fs::directory_iterator(directory))
            EXPECT_NE(file.path().extension(), ".TMP") << file.path();
}

TEST_F(GenerateLanguageTest, RepeatedGenerationReplacesTheFiles) {
    Open(true);
    project_.GenerateLanguage(kGerman);
    project_.VersionInfo.Valid = false;
    project_.Modules()[0].Module->Root->FindValue("Form1.Caption")->SetTranslation("Zu");
    project_.GenerateLanguage(kGerman);
    const std::string source = ReadFile(German("App.dpr"));
    EXPECT_NE(source.find("// Library does not include a version information!"), std::string::npos);
    EXPECT_EQ(source.find("VerRes"), std::string::npos);
    EXPECT_NE(ReadFile(German("Unit1.DFM")).find("Zu"), std::string::npos);
    // 15 lines: the 17 of the first test minus its two custom resources, with the version line now
    // a comment.
    EXPECT_EQ(SplitCrLf(source).size(), 15u);
}

TEST_F(GenerateLanguageTest, ShowsItsProgressAndRestoresTheHint) {
    Open();
    TheApplication().SetHint("Ready");
    RecordHints();
    project_.GenerateLanguage(kGerman);
    // The hint names each file as it is written and goes back to the generating hint, and the last
    // recorded hint is the one in place before.
    ASSERT_GE(hints_.size(), 4u);
    EXPECT_EQ(hints_[0], "Generating Translation...");
    EXPECT_EQ(hints_[1], "Writing Translation File App.StringRes.RES...");
    EXPECT_EQ(hints_[2], "Generating Translation...");
    EXPECT_EQ(hints_.back(), "Ready");
    EXPECT_EQ(TheApplication().Hint(), "Ready");
}

TEST_F(GenerateLanguageTest, AFailureStopsGenerationAndLeavesNoPartialSource) {
    Open();
    project_.GenerateLanguage(kGerman);
    const std::string previous = ReadFile(German("App.dpr"));
    project_.Modules()[1].Module->Root.reset();
    TheApplication().SetHint("Ready");
    try {
        project_.GenerateLanguage(kGerman);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // A module whose form is not loaded fails the whole run with its path in the message.
        EXPECT_EQ(error.Message(), "The form of module " + project_.Modules()[1].Path + " is not loaded");
    }
    // The source is not rewritten in part; the one from the earlier run stays byte for byte.
    EXPECT_EQ(ReadFile(German("App.dpr")), previous) << "the source of the earlier run stays as it was";
    EXPECT_EQ(TheApplication().Hint(), "Ready");
}

TEST_F(GenerateLanguageTest, ANumberTheFormCompilerCannotReadIsNamedWithItsFormBeforeAnythingIsWritten) {
    testing::WriteFile(File("Sub/Unit2.dfm"), "object Form2: TForm2\r\n  Left = 10\r\n  Caption = 'Second'\r\nend\r\n");
    Open();
    project_.Modules()[1].Module->Root->FindValue("Form2.Left")->SetTranslation("10px");
    try {
        project_.GenerateLanguage(kGerman);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // The translation is checked against the form compiler's number syntax before the string
        // resources or the source is written, so neither exists.
        EXPECT_EQ(error.Message(), "Invalid numeric value \"10px\" for Form2.Left in " + project_.Modules()[1].Path);
    }
    EXPECT_FALSE(fs::exists(German("App.StringRes.RES")));
    EXPECT_FALSE(fs::exists(German("App.dpr")));
}

TEST_F(GenerateLanguageTest, AFileThatCannotBeCreatedStopsGeneration) {
    Open();
    testing::WriteFile(File("DEU"), "a file where the language directory belongs");
    // A plain file where the DEU directory belongs makes generation throw.
    EXPECT_ANY_THROW(project_.GenerateLanguage(kGerman));
    fs::remove(File("DEU"));
    fs::create_directory(File("DEU"));
    fs::create_directory(German("App.StringRes.RES"));
    // A directory in place of the string resource file gives EFileError, and the source is never
    // written.
    EXPECT_THROW(project_.GenerateLanguage(kGerman), EFileError);
    EXPECT_FALSE(fs::exists(German("App.dpr")));
}

}  // namespace
}  // namespace localizer
