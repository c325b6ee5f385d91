// A compiled module built with binutils is opened as a project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "model/project/ProjectScanning.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// A binary form stream: TForm1 Form1 with Caption = 'Hello'.
const std::string kFormStream = std::string("TPF0\x06TForm1\x05" "Form1\x07" "Caption\x06\x05Hello") + '\0' + '\0';

// A 1x1 icon, 32 bits per pixel.
std::string IconFile() {
    std::string icon("\0\0\1\0\1\0", 6);
    icon += std::string("\1\1\0\0\1\0\x20\0\x30\0\0\0\x16\0\0\0", 16);
    icon += std::string("\x28\0\0\0\1\0\0\0\2\0\0\0\1\0\x20\0", 16) + std::string(24, '\0');
    icon += std::string("\xFF\0\0\xFF", 4) + std::string(4, '\0');
    return icon;
}

// Before each test, builds App.dll in the temporary directory from a resource script. The script
// holds strings, a form, package resources, an icon, a sound and version information. The test is
// skipped when the cross tools are absent.
class ScanModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // std::system returns nonzero when either command -v lookup fails, so machines without the
        // tools skip the test rather than fail it.
        if (std::system("command -v i686-w64-mingw32-windres >/dev/null && command -v i686-w64-mingw32-ld >/dev/null"))
            GTEST_SKIP() << "binutils-mingw-w64-i686 is not installed";
        WriteFile(dir_.File("form.bin"), kFormStream);
        WriteFile(dir_.File("sound.bin"), "RIFF....WAVE");
        WriteFile(dir_.File("app.ico"), IconFile());
        // The string ids 1, 2 and 17 put 17 into a second block of sixteen. Id 2 carries a tab
        // escape and doubled quotes to exercise escaping on the way back out. The two language
        // blocks of the version resource let a test check that only the first is read.
        WriteFile(dir_.File("app.rc"),
                  "STRINGTABLE\nBEGIN\n  1, \"Hello\"\n  2, \"Tab\\there \"\"quoted\"\"\"\n  17, \"Second block\"\nEND\n"
                  "TFORM1 RCDATA \"form.bin\"\n"
                  "DVCLAL RCDATA { 1, 2, 3, 4 }\n"
                  "PACKAGEINFO RCDATA { 0, 0 }\n"
                  "MAINICON ICON \"app.ico\"\n"
                  "SOUND1 WAVE \"sound.bin\"\n"
                  "1 VERSIONINFO\nFILEVERSION 3,1,0,9\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n"
                  "  BLOCK \"040904E4\"\n  BEGIN\n   VALUE \"FileDescription\", \"Sample\\0\"\n  END\n"
                  "  BLOCK \"040704E4\"\n  BEGIN\n   VALUE \"FileDescription\", \"Beispiel\\0\"\n"
                  "   VALUE \"Comments\", \"nur hier\\0\"\n  END\n END\nEND\n");
        // windres preprocesses the script through cpp. ld links the object into a shared library
        // with entry point 0, so the module holds little besides its resources.
        const std::string command = "cd " + dir_.Path().string() +
                                    " && i686-w64-mingw32-windres --preprocessor=cpp app.rc -o app.o"
                                    " && i686-w64-mingw32-ld -shared -e 0 -o App.dll app.o";
        // An ASSERT failing in SetUp stops the test, so no expectation runs against a missing
        // App.dll.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
};

TEST_F(ScanModuleTest, ContributesStringsFormsOtherResourcesAndVersion) {
    // A strict open of a module scans its resources and writes App.DRC beside it.
    project_.Open(dir_.File("App.dll"), true);

    // The written DRC uses CRLF lines and tab separators. It writes the tab as \x09 and the
    // doubled quotes as backslash-escaped quotes.
    EXPECT_EQ(ReadFile(dir_.File("App.DRC")),
              "STRINGTABLE\r\nBEGIN\r\n\t1,\t\"Hello\"\r\n\t2,\t\"Tab\\x09here \\\"quoted\\\"\"\r\n"
              "\t17,\t\"Second block\"\r\nEND\r\n");
    ASSERT_EQ(project_.ResourceStrings.Count(), 3u);
    // Strings from a module are named by # plus the id padded to eight digits, so id 1 becomes
    // #00000001.
    EXPECT_EQ(project_.ResourceStrings.Item(0).Name(), "#00000001");
    // Original keeps the \x09 escape but holds the quotes without backslashes.
    EXPECT_EQ(project_.ResourceStrings.Item(1).Original(), "Tab\\x09here \"quoted\"");

    ASSERT_EQ(project_.Modules().size(), 1u);
    // Each form resource becomes a file in the module's folder, named after the resource with a
    // leading tilde and the .DFM extension.
    EXPECT_EQ(project_.Modules()[0].Path, dir_.File("~TFORM1.DFM"));
    const std::string form = ReadFile(dir_.File("~TFORM1.DFM"));
    // The form file starts with a sixteen-byte header carrying the resource name, followed by the
    // form stream exactly as stored in the module.
    EXPECT_EQ(form.substr(0, 10), std::string("\xFF\x0A\x00TFORM1\x00", 10));
    EXPECT_EQ(form.substr(10, 6), std::string("\x30\x10\0\0\0\0", 6));
    EXPECT_EQ(form.substr(16), kFormStream);
    ASSERT_NE(project_.Modules()[0].Module->Root, nullptr);
    EXPECT_EQ(project_.Modules()[0].Module->Root->Name, "Form1");

    EXPECT_TRUE(project_.VersionInfo.Valid);
    EXPECT_EQ(project_.VersionInfo.MajorVer, 3);
    EXPECT_EQ(project_.VersionInfo.Build, 9);
    // Only the first language block is read, so the German FileDescription and its Comments value
    // are not counted.
    ASSERT_EQ(project_.VersionInfo.Count(), 1u) << "the first string table only";
    EXPECT_EQ(project_.VersionInfo.Label(0).Value, "Sample");

    ASSERT_EQ(project_.CustomResources.Count(), 1u);
    // Resources not handled elsewhere are gathered into App.RES beside the module. windres turns
    // that file back into a script so its content can be searched as text.
    EXPECT_EQ(project_.CustomResources.Item(0).FileName, dir_.File("App.RES"));
    ASSERT_EQ(std::system(("cd " + dir_.Path().string() + " && i686-w64-mingw32-windres -J res -O rc App.RES App.out.rc")
                              .c_str()),
              0);
    const std::string rc = ReadFile(dir_.File("App.out.rc"));
    EXPECT_NE(rc.find("\"SOUND1\" \"WAVE\""), std::string::npos) << rc;
    EXPECT_NE(rc.find("\\x4952\\x4646"), std::string::npos) << "the bytes unchanged: " << rc;
    EXPECT_EQ(rc.find("DVCLAL"), std::string::npos) << "package resources stay out";
    EXPECT_EQ(rc.find("TFORM1"), std::string::npos) << "forms stay out";
    EXPECT_EQ(rc.find("VERSIONINFO"), std::string::npos) << "the version is translated separately";
    EXPECT_EQ(rc.find("STRINGTABLE"), std::string::npos);
    EXPECT_EQ(rc.find("PACKAGEINFO"), std::string::npos);
    EXPECT_NE(rc.find("MAINICON"), std::string::npos) << "the icon group goes with the other resources: " << rc;
}

// Opening twice regenerates App.DRC. The file text, the string originals and the single form must
// come out the same, with nothing duplicated.
TEST_F(ScanModuleTest, OpeningAgainRegeneratesTheSameStrings) {
    project_.Open(dir_.File("App.dll"), true);
    const std::string drc = ReadFile(dir_.File("App.DRC"));
    std::vector<std::string> originals;
    for (size_t i = 0; i < project_.ResourceStrings.Count(); ++i)
        originals.push_back(project_.ResourceStrings.Item(i).Original());
    project_.Open(dir_.File("App.dll"), true);
    EXPECT_EQ(ReadFile(dir_.File("App.DRC")), drc);
    ASSERT_EQ(project_.ResourceStrings.Count(), originals.size());
    for (size_t i = 0; i < originals.size(); ++i) EXPECT_EQ(project_.ResourceStrings.Item(i).Original(), originals[i]);
    EXPECT_EQ(project_.Modules().size(), 1u);
}

TEST_F(ScanModuleTest, ResourceNamesNeverLeaveTheModulesDirectory) {
    // One resource name contains ../ parts and the other a backslash. Used unchanged as file
    // names, both would point into other directories.
    WriteFile(dir_.File("evil.rc"), "\"../../EVIL\" RCDATA form.bin\n\"A\\\\B\" RCDATA form.bin\n");
    ASSERT_EQ(std::system(("cd " + dir_.Path().string() +
                           " && i686-w64-mingw32-windres --preprocessor=cpp evil.rc -o evil.o"
                           " && i686-w64-mingw32-ld -shared -e 0 -o Evil.dll evil.o")
                              .c_str()),
              0);
    WriteFile(dir_.File("Evil.drc"), "");
    project_.Open(dir_.File("Evil.dll"), true);
    std::vector<std::string> forms;
    // Only tilde-prefixed .DFM files in the module's own folder are collected. The expected names
    // show each slash and backslash replaced by an underscore: ../../EVIL becomes .._.._EVIL.
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
        if (entry.path().filename().string()[0] == '~' && entry.path().extension() == ".DFM")
            forms.push_back(entry.path().filename().string());
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(forms, (std::vector<std::string>{"~.._.._EVIL.DFM", "~A_B.DFM"}));
    EXPECT_EQ(project_.Modules().size(), 2u);
}

TEST_F(ScanModuleTest, ModuleWithoutVersionResourceLeavesVersionAbsent) {
    // Plain.exe has only a string table with id 5, so the version stays invalid while the one
    // string is still read.
    WriteFile(dir_.File("plain.rc"), "STRINGTABLE\nBEGIN\n  5, \"x\"\nEND\n");
    ASSERT_EQ(std::system(("cd " + dir_.Path().string() +
                           " && i686-w64-mingw32-windres --preprocessor=cpp plain.rc -o plain.o"
                           " && i686-w64-mingw32-ld -shared -e 0 -o Plain.exe plain.o")
                              .c_str()),
              0);
    project_.Open(dir_.File("Plain.exe"), true);
    EXPECT_FALSE(project_.VersionInfo.Valid);
    EXPECT_EQ(project_.ResourceStrings.Count(), 1u);
}

}  // namespace
}  // namespace localizer
