/*
 * Checks version-information resources in both directions. WriteVersionResource writes a
 * TVersionInfo as a 32-bit .RES file, which the tests take apart with DWordAt, FirstResourceData
 * and VersionInfoQuery. ReadVersionResource fills a TVersionInfo from a block built by
 * BuildVersionInfo or compiled by MinGW windres. The windres tests skip when that tool is not on
 * the path. The last two tests cover the case-insensitive bookkeeping of version labels and of
 * custom resource files.
 */
#include "model/project/VersionResource.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "env/Exception.h"
#include "restools/VersionInfoBuilder.h"
#include "restools/VersionInfoQuery.h"
#include "model/project/TCustomResources.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Reads the four bytes at offset as a little-endian number, taking the last byte first, so 20 00
// 00 00 gives 32. The caller must leave four bytes after offset, as the size is not checked.
uint32_t DWordAt(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// The data of the first non-empty entry of a 32-bit .RES file.
std::string FirstResourceData(const std::string& res) {
    size_t pos = 0;
    while (pos + 8 <= res.size()) {
        // Each entry starts with its data size and its header size. For the files written here the
        // first entry has data size 0 and a 32-byte header, so pos moves to 32, and the next entry
        // yields the bytes from 64 on.
        uint32_t dataSize = DWordAt(res, pos), headerSize = DWordAt(res, pos + 4);
        if (dataSize > 0) return res.substr(pos + headerSize, dataSize);
        pos += headerSize + ((dataSize + 3) & ~3u);
    }
    return {};
}

TVersionInfo SampleInfo() {
    TVersionInfo info;
    info.Valid = true;
    info.MajorVer = 4;
    info.MinorVer = 1;
    info.Release = 2;
    info.Build = 300;
    info.PreRelease = true;
    info.SpecialBuild = true;
    info.AddLabel("CompanyName", "Vorlane").Translation = "Vorlane GmbH";
    info.AddLabel("FileDescription", "Demo").Translation = "Beispiel\\tmit \\\"Zitat\\\"";
    info.AddLabel("Comments", "dropped").Translation = "";
    info.AddLabel("LegalCopyright", "\xA9 2026");
    return info;
}

class VersionResourceTest : public ::testing::Test {
protected:
    testing::ScopedRegistry registry_;
    TempDir dir_;
};

TEST_F(VersionResourceTest, WrittenResourceHasTheFixedLayoutAndTheTranslatedStrings) {
    WriteVersionResource(SampleInfo(), dir_.File("App.VerRes.res"), 0x0407);
    const std::string res = ReadFile(dir_.File("App.VerRes.res"));
    ASSERT_GE(res.size(), 64u + 92u);
    EXPECT_EQ(res.substr(0, 32), std::string("\0\0\0\0\x20\0\0\0\xFF\xFF\0\0\xFF\xFF\0\0", 16) + std::string(16, '\0'));
    // The version entry's header starts at 32 and its data at 64, and its data size covers
    // everything up to the end of the file.
    EXPECT_EQ(DWordAt(res, 32), res.size() - 64) << "data size";
    EXPECT_EQ(DWordAt(res, 36), 32u);
    EXPECT_EQ(DWordAt(res, 40), 0x0010FFFFu) << "type 16";
    EXPECT_EQ(DWordAt(res, 44), 0x0001FFFFu) << "name 1";
    // Two 16-bit words packed low first: the memory flags 0x0030, then the language 0x0407 passed
    // to the writer.
    EXPECT_EQ(DWordAt(res, 52), 0x04070030u) << "memory flags 0x30, language";

    const std::string data = res.substr(64);
    VersionInfoQuery query(data);
    auto fixed = query.Fixed();
    ASSERT_TRUE(fixed);
    // Parts pack two per dword, the first in the high word: 4.1 gives 0x00040001, and 2.300 gives
    // 0x0002012C since 300 is 0x12C.
    EXPECT_EQ(fixed->fileVersionMS, 0x00040001u);
    EXPECT_EQ(fixed->fileVersionLS, 0x0002012Cu);
    EXPECT_EQ(fixed->productVersionLS, 0x0002012Cu);
    EXPECT_EQ(fixed->fileFlagsMask, 0x3Fu);
    // PreRelease is 2, as the windres test reading FILEFLAGS 0x2 shows, which leaves 32 for
    // SpecialBuild.
    EXPECT_EQ(fixed->fileFlags, 2u | 32u);
    EXPECT_EQ(fixed->fileOS, 4u);
    EXPECT_EQ(fixed->fileType, 2u);
    ASSERT_EQ(query.Translations().size(), 1u);
    EXPECT_EQ(query.Translations()[0].language, 0x0407);
    EXPECT_EQ(query.Translations()[0].codePage, 1252);
    // The table key is the language, then the code page, in hex: 0x0407 with 1252 = 0x04E4 gives
    // 040704E4.
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\040704E4\\CompanyName"), u"Vorlane GmbH");
    // The backslash sequences stored in the translation come out as a real tab and real quotes.
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\040704E4\\FileDescription"), u"Beispiel\tmit \"Zitat\"");
    // An untranslated label is written with its original text, with the byte 0xA9 converted to
    // U+00A9.
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\040704E4\\LegalCopyright"), u"\u00A9 2026");
    EXPECT_FALSE(query.QueryString("\\StringFileInfo\\040704E4\\Comments")) << "empty translations are left out";
    EXPECT_EQ(data.size() % 4, 0u);
    EXPECT_EQ(data.substr(data.size() - 68, 24), std::string("\x44\0\0\0\0\0V\0a\0r\0F\0i\0l\0e\0I\0n\0f\0o\0", 24));
}

TEST_F(VersionResourceTest, TheLanguagesCodePageConvertsTheTexts) {
    TVersionInfo info;
    info.Valid = true;
    info.AddLabel("FileDescription", "x").Translation = "\xCF\xF0\xE8\xEC\xE5\xF0";  // cp1251
    // Language 0x0419 selects code page 1251 = 0x04E3, which is the ending of the key below, and
    // the cp1251 bytes are converted with it.
    WriteVersionResource(info, dir_.File("ru.res"), 0x0419);
    const std::string data = FirstResourceData(ReadFile(dir_.File("ru.res")));
    VersionInfoQuery query(data);
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\041904E3\\FileDescription"), u"\u041F\u0440\u0438\u043C\u0435\u0440");
}

TEST_F(VersionResourceTest, ReadingTakesNumbersFlagsAndTheFirstStringTableOnly) {
    VersionInfoContent content;
    content.fixed.fileVersionMS = 0x00050006;
    content.fixed.fileVersionLS = 0x00070008;
    content.fixed.fileFlags = 1 | 8;
    // Reading narrows UTF-16, so U+00E9 becomes the byte 0xE9. An empty value still gives a label,
    // unlike writing, which drops empty translations.
    content.strings = {{"ProductName", u"Caf\u00E9"}, {"Comments", u""}};
    TVersionInfo info;
    ReadVersionResource(info, BuildVersionInfo(content));
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.MajorVer, 5);
    EXPECT_EQ(info.MinorVer, 6);
    EXPECT_EQ(info.Release, 7);
    EXPECT_EQ(info.Build, 8);
    EXPECT_TRUE(info.Debug);
    EXPECT_TRUE(info.PrivateBuild);
    EXPECT_FALSE(info.PreRelease);
    EXPECT_FALSE(info.SpecialBuild);
    ASSERT_EQ(info.Count(), 2u);
    EXPECT_EQ(info.Label(0).Key, "ProductName");
    EXPECT_EQ(info.Label(0).Value, "Caf\xE9");
    EXPECT_EQ(info.Label(0).Translation, "Caf\xE9");
    EXPECT_EQ(info.Label(1).Value, "");
}

TEST_F(VersionResourceTest, ReadsWhatWindresCompiled) {
    if (std::system("command -v i686-w64-mingw32-windres >/dev/null") != 0)
        GTEST_SKIP() << "binutils-mingw-w64-i686 is not installed";
    // Two string tables, but a Translation entry naming only the first. Each value ends in an
    // explicit NUL that must not reach the labels.
    WriteFile(dir_.File("v.rc"),
              "1 VERSIONINFO\nFILEVERSION 1,2,3,4\nFILEFLAGS 0x2\nBEGIN\n"
              " BLOCK \"StringFileInfo\"\n BEGIN\n"
              "  BLOCK \"040904E4\"\n  BEGIN\n   VALUE \"CompanyName\", \"First\\0\"\n"
              "   VALUE \"FileDescription\", \"Tool\\0\"\n  END\n"
              "  BLOCK \"040704E4\"\n  BEGIN\n   VALUE \"CompanyName\", \"Zweite\\0\"\n   VALUE \"Extra\", \"x\\0\"\n  END\n"
              " END\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x0409, 1252\n END\nEND\n");
    ASSERT_EQ(std::system(("i686-w64-mingw32-windres --preprocessor=cpp -O res " + dir_.File("v.rc") + " " +
                           dir_.File("v.res"))
                              .c_str()),
              0);
    TVersionInfo info;
    ReadVersionResource(info, FirstResourceData(ReadFile(dir_.File("v.res"))));
    EXPECT_EQ(info.MajorVer, 1);
    EXPECT_EQ(info.Build, 4);
    EXPECT_TRUE(info.PreRelease);
    ASSERT_EQ(info.Count(), 2u) << "only the first string table";
    EXPECT_EQ(info.Label(0).Value, "First");
    EXPECT_EQ(info.Label(1).Key, "FileDescription");
}

TEST_F(VersionResourceTest, WindresDecompilesWhatWeWrite) {
    if (std::system("command -v i686-w64-mingw32-windres >/dev/null") != 0)
        GTEST_SKIP() << "binutils-mingw-w64-i686 is not installed";
    WriteVersionResource(SampleInfo(), dir_.File("App.res"), 0x0407);
    ASSERT_EQ(std::system(("i686-w64-mingw32-windres -J res -O rc " + dir_.File("App.res") + " " + dir_.File("App.rc"))
                              .c_str()),
              0);
    const std::string rc = ReadFile(dir_.File("App.rc"));
    // FILEFLAGS 0x22 is 2 | 32 = 34, the two flags SampleInfo sets.
    EXPECT_NE(rc.find("FILEVERSION 4, 1, 2, 300"), std::string::npos) << rc;
    EXPECT_NE(rc.find("FILEFLAGS 0x22"), std::string::npos) << rc;
    EXPECT_NE(rc.find("BLOCK \"040704E4\""), std::string::npos) << rc;
    // windres writes the tab as an escape and doubles each quote, so the data held a real tab and
    // real quotes.
    EXPECT_NE(rc.find("VALUE \"FileDescription\", \"Beispiel\\tmit \"\"Zitat\"\"\""), std::string::npos) << rc;
    EXPECT_NE(rc.find("VALUE \"CompanyName\", \"Vorlane GmbH\""), std::string::npos) << rc;
    EXPECT_NE(rc.find("VALUE \"Translation\", 0x407, 1252"), std::string::npos) << rc;
}

TEST_F(VersionResourceTest, BadHeaderSizeIsRefused) {
    // Setting the byte at offset 2 of the smallest valid block to 51 is rejected with this
    // message. A block cut to 80 bytes throws too.
    std::string data = BuildVersionInfo({});
    data[2] = 51;
    TVersionInfo info;
    try {
        ReadVersionResource(info, data);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid Version Resource Header Size!");
    }
    EXPECT_THROW(ReadVersionResource(info, data.substr(0, 80)), Exception);
}

TEST(TVersionInfo, LabelsKeepTheirFirstValueAndCaseOnlyChangesAreNotTranslations) {
    testing::ScopedRegistry registry;
    TVersionInfo info;
    info.AddLabel("CompanyName", "A");
    // Keys match ignoring case, so this call keeps the first label and its value A. FindLabel
    // matches the same way.
    info.AddLabel("COMPANYNAME", "B");
    ASSERT_EQ(info.Count(), 1u);
    EXPECT_EQ(info.FindLabel("companyname")->Value, "A");
    // IsTranslated ignores case, so a case-only change does not count. Reset copies Value back
    // into Translation.
    info.Label(0).Translation = "a";
    EXPECT_FALSE(info.Label(0).IsTranslated());
    info.Label(0).Translation = "b";
    EXPECT_TRUE(info.Label(0).IsTranslated());
    info.Label(0).Reset();
    EXPECT_EQ(info.Label(0).Translation, "A");
    info.Clear();
    EXPECT_FALSE(info.Valid);
    EXPECT_EQ(info.Count(), 0u);
}

TEST(TCustomResources, OneEntryPerFileIgnoringCase) {
    testing::ScopedRegistry registry;
    TCustomResources resources;
    TCustomResource& first = resources.Add("C:\\Proj\\Extra.res");
    // Add finds the existing entry by name ignoring case and returns the same object.
    EXPECT_EQ(&resources.Add("c:\\proj\\EXTRA.RES"), &first);
    EXPECT_EQ(resources.Count(), 1u);
    first.TranslatedFileName = "C:\\PROJ\\EXTRA.RES";
    EXPECT_FALSE(first.IsTranslated());
    first.TranslatedFileName = "C:\\Proj\\DEU\\Extra.res";
    EXPECT_TRUE(first.IsTranslated());
    first.Reset();
    EXPECT_FALSE(first.IsTranslated());
    resources.Add("other.res");
    // Only a whole path matches, so EXTRA.res removes nothing, while the full path in other case
    // removes the entry.
    resources.Remove("EXTRA.res");
    EXPECT_EQ(resources.Count(), 2u) << "Remove compares whole names";
    resources.Remove("C:\\PROJ\\extra.res");
    ASSERT_EQ(resources.Count(), 1u);
    EXPECT_EQ(resources.Item(0).FileName, "other.res");
    EXPECT_EQ(resources.Find("missing.res"), nullptr);
}

}  // namespace
}  // namespace localizer
