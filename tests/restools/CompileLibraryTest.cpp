/*
 * Drives CompileLibrary end to end. Each test writes resource files and a library source with $R
 * and $E directives into a scoped registry directory, compiles it, and checks the report lines,
 * the output name and the resources read back from the built library. The fixture's Compile
 * gathers every callback line and appends the ECompilerError message on failure, so lines_ holds
 * the whole report either way. Some checks read the image through TExefile or raw PE offsets;
 * others compare with binutils and pefile and skip when those are absent. CompileWithTemplate
 * reruns this test binary as a child so that another template can sit beside it.
 */
#include "restools/CompileLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "PeerTools.h"
#include "ResFileBuilder.h"
#include "env/CodePage.h"
#include "env/ProgramPath.h"
#include "restools/ResourceKey.h"
#include "env/LittleEndian.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/TExefile.h"
#include "restools/TPESection.h"
#include "restools/TZRResResourceImage.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ResFileBuilder;
using Lines = std::vector<std::string>;

class CompileLibraryTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return registry_.Dir().File(name); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        testing::WriteFile(File(name), bytes);
        return File(name);
    }
    // A library source with the given directive lines.
    std::string Source(const std::string& directives, const std::string& name = "Main.dpr") const {
        // The header comments and the marker line come before the directives, every line ends in
        // CR LF, and the source closes with end.
        return Write(name, "//\r\n// Language module generated using vorlane Translator\r\n//\r\nlibrary Main;\r\n"
                           "//TRN <Marker, please do not modify this line!\r\n" +
                               directives + "end.\r\n");
    }
    // The report's lines, the error's message the last of them after a failure.
    bool Compile(const std::string& source, const std::string& outputDir) {
        lines_.clear();
        try {
            // Lines are kept in the order the callback receives them; only ECompilerError is
            // caught, so any other exception reaches the test.
            CompileLibrary(source, outputDir, [this](const std::string& text) { lines_.push_back(text); });
            return true;
        } catch (const ECompilerError& error) {
            lines_.push_back(error.Message());
            return false;
        }
    }

    testing::ScopedRegistry registry_;
    Lines lines_;
};

// Pads data that starts with the TPF0 signature up to size bytes with a repeating a to z run, so
// size 300 gives TPF0 plus 296 letters.
std::string FormFile(const std::string& name, size_t size) {
    std::string data = "TPF0";
    for (size_t i = 0; data.size() < size; ++i) data += static_cast<char>('a' + i % 26);
    return ResFileBuilder::FormFile(name, data);
}

TEST_F(CompileLibraryTest, LinksEveryResourceAndReportsEachStep) {
    // A string table resource holds blocks of 16 strings; this block gets an empty string 0, then
    // Datei and Ende, and 13 more empty strings.
    const std::u16string strings[16] = {u"", u"Datei", u"Ende"};
    const std::string forms = File("forms");
    std::filesystem::create_directory(forms);
    Write("forms/TFORM1.dfm", FormFile("TFORM1", 300));
    Write("forms/TABOUT.dfm", FormFile("TABOUTBOX", 301));
    // Type 6 is the string table type, and the block has ID 1 and language 0.
    Write("Main.StringRes.RES", ResFileBuilder().Entry(uint16_t{6}, uint16_t{1}, 0, ResFileBuilder::StringBlock(strings)).Bytes());
    // A named AVI type with language 1031, plus a type 10 TFORM1 entry that collides with the form
    // file listed before it in the source.
    Write("custom.res", ResFileBuilder().Entry(u"AVI", u"CLIP", 1031, "RIFF").Entry(uint16_t{10}, u"TFORM1", 0, "override").Bytes());
    const std::string source = Source("{$E DEU}\r\n{--- Forms ---}\r\n{$R '" + forms + "/TFORM1.dfm'}\r\n{$R '" + forms +
                                      "/TABOUT.dfm'}\r\n{--- Resource Strings ---}\r\n{$R '" + File("Main.StringRes.RES") +
                                      "'}\r\n{$R '" + File("custom.res") + "'}\r\n");
    const std::string out = File("out");
    std::filesystem::create_directory(out);

    // The report has exactly four steps, and no Main.TMP is left beside the output.
    ASSERT_TRUE(Compile(source, out));
    const std::string library = out + "/Main.DEU";
    EXPECT_EQ(lines_, (Lines{"Parsing " + source + "...", "Linking resources", "Writing " + library + "...", "Done"}));
    EXPECT_EQ(LoadLibraryAsDataFile(library), 0u);
    EXPECT_FALSE(std::filesystem::exists(out + "/Main.TMP"));

    // What the image holds, read back through the module model.
    TZRResResourceImage image({forms + "/TFORM1.dfm", forms + "/TABOUT.dfm", File("Main.StringRes.RES"), File("custom.res")});
    const TExefile module(library);
    int leaves = 0;
    const TPEResourceDirectory& root = module.ResourceSection().Root();
    // Walks the type, name and language levels of the resource tree and checks every leaf it
    // reaches.
    for (int t = 0; t < root.DirectoryCount(); ++t)
        for (int n = 0; n < root.Directories(t).DirectoryCount(); ++n)
            for (int l = 0; l < root.Directories(t).Directories(n).DataEntryCount(); ++l) {
                const TPEResourceDataEntry& leaf = root.Directories(t).Directories(n).DataEntries(l);
                // A TypeName or Name starting with '#' marks a numeric ID, which is looked up as
                // decimal text; the only named type here is AVI, so it is used as it stands.
                const auto* item = image.Items().Find(
                    leaf.TypeName()[0] == '#' ? DecimalText(static_cast<uint32_t>(leaf.TypeID())) : u"AVI",
                    leaf.Name()[0] == '#' ? DecimalText(static_cast<uint32_t>(leaf.NameID())) : AnsiToWide(0, leaf.Name()),
                    DecimalText(static_cast<uint32_t>(leaf.Language())));
                ASSERT_TRUE(item) << leaf.TypeName() << " " << leaf.Name();
                EXPECT_EQ(leaf.Bytes(), item->Bytes());
                ++leaves;
            }
    // Five entries go in and one key repeats, so four leaves remain.
    EXPECT_EQ(leaves, 4) << "TFORM1 once, with the data of the later file";

    // Runs after the in-process checks, so those still run when the peer tools are missing.
    if (!testing::HaveBinutils() || !testing::HavePefile()) GTEST_SKIP() << "needs binutils-mingw-w64-i686 and python3-pefile";
    const testing::PeDump dump = testing::PefileDump(library);
    // The TABOUTBOX form has no fixed literal here, so its expected bytes come from the image;
    // TFORM1 carries the bytes from custom.res.
    EXPECT_EQ(dump.resources, (std::vector<testing::PeResource>{
                                  {"10", "TABOUTBOX", 0, std::string(image.Items().Find(u"10", u"TABOUTBOX", u"0")->Bytes())},
                                  {"10", "TFORM1", 0, "override"},
                                  {"6", "1", 0, ResFileBuilder::StringBlock(strings)},
                                  {"AVI", "CLIP", 1031, "RIFF"}}));
    const testing::PeSection& rsrc = dump.sections.back();
    EXPECT_EQ(rsrc.name, ".rsrc");
    // All the resource data fits in one 4096-byte page at 0x10000, so SizeOfImage ends at 0x11000.
    EXPECT_EQ(rsrc.virtualAddress, 0x10000u);
    EXPECT_EQ(rsrc.virtualSize, 4096u);
    EXPECT_EQ(rsrc.rawSize, 4096u);
    EXPECT_EQ(rsrc.rawPointer % 4096, 0u);
    EXPECT_EQ(rsrc.characteristics, 0x50000040u);
    EXPECT_EQ(dump.sizeOfImage, 0x11000u);
    EXPECT_EQ(dump.resourceRva, 0x10000u);
    EXPECT_EQ(dump.resourceSize, 4096u);
    EXPECT_EQ(dump.checkSum, 0u);
    const std::string headers = testing::ObjdumpHeaders(library);
    // objdump must parse the resource directory without reporting anything corrupt.
    EXPECT_NE(headers.find("The .rsrc Resource Directory section"), std::string::npos);
    EXPECT_EQ(headers.find("Corrupt"), std::string::npos);
}

TEST_F(CompileLibraryTest, SameResourcesAsTheBinutilsToolchain) {
    if (!testing::HaveBinutils() || !testing::HavePefile()) GTEST_SKIP() << "needs binutils-mingw-w64-i686 and python3-pefile";
    const std::string res = File("fixture.res");
    // windres compiles the script, and the reference DLL is linked from the same .res that the
    // source names.
    testing::CompileRc(LOCALIZER_TEST_DATA "/fixture.rc", res);
    testing::LinkResourceLibrary(res, File("binutils.dll"));
    // With no $E directive the output is fixture.DLL in the registry directory.
    ASSERT_TRUE(Compile(Source("{$R '" + res + "'}\r\n", "fixture.dpr"), registry_.Dir().Path().string()));
    EXPECT_EQ(LoadLibraryAsDataFile(File("binutils.dll")), 0u);
    const auto dumps = testing::PefileDumps({File("fixture.DLL"), File("binutils.dll")});
    // Both libraries must give the same 13 resources in the order pefile lists them.
    EXPECT_EQ(dumps[0].resources.size(), 13u);
    EXPECT_EQ(dumps[0].resources, dumps[1].resources);
}

TEST_F(CompileLibraryTest, QuotedNamesKeepTheirBlanks) {
    Write("My Forms.res", ResFileBuilder().Entry(uint16_t{10}, u"TFORM1", 0, "x").Bytes());
    const std::string source = Source("{$R '" + File("My Forms.res") + "'}\r\n");
    EXPECT_TRUE(Compile(source, registry_.Dir().Path().string())) << ::testing::PrintToString(lines_);
}

TEST_F(CompileLibraryTest, QuotedNamesAreDelphiStringLiterals) {
    std::filesystem::create_directory(File("O'Brien"));
    Write("O'Brien/it's.res", ResFileBuilder().Entry(uint16_t{10}, u"TFORM1", 0, "x").Bytes());
    // Inside a Delphi string literal a doubled apostrophe stands for one, so this names the file
    // written above.
    const std::string doubled = File("O''Brien/it''s.res");
    EXPECT_TRUE(Compile(Source("{$R '" + doubled + "'}\r\n"), registry_.Dir().Path().string()))
        << ::testing::PrintToString(lines_);
    // A blank before the closing brace and the (* *) comment form must both work.
    EXPECT_TRUE(Compile(Source("{$R '" + doubled + "' }\r\n(*$R '" + doubled + "'*)\r\n"),
                        registry_.Dir().Path().string()))
        << ::testing::PrintToString(lines_);
}

TEST_F(CompileLibraryTest, FindsDirectivesInBothCommentKindsAndCases) {
    Write("a.res", ResFileBuilder().Entry(uint16_t{10}, u"A", 0, "a").Bytes());
    Write("b.res", ResFileBuilder().Entry(uint16_t{10}, u"B", 0, "b").Bytes());
    // "//" starts no comment here, and an unquoted name ends at the dot.
    const std::string source = Source("(*$r '" + File("a.res") + "' *) // {$R comment.res}\r\n"
                                      "{$e fra}{$X+}{$R '" + File("b.res") + "'}\r\n");
    // The report is Parsing, the missing file, then Errors found; three lines show that a.res,
    // b.res and {$X+} raised nothing else.
    ASSERT_FALSE(Compile(source, registry_.Dir().Path().string()));
    // An unquoted name is resolved against the current directory, not against the source's
    // directory.
    EXPECT_EQ(lines_[1], "Error: File " + std::filesystem::current_path().string() + "/comment not found");
    EXPECT_EQ(lines_.size(), 3u);

    // Without the stray directive, {$e fra} in lower case gives the extension fra.
    const std::string clean = Source("(*$r '" + File("a.res") + "' *)\r\n{$e fra}{$X+}{$R '" + File("b.res") + "'}\r\n");
    ASSERT_TRUE(Compile(clean, registry_.Dir().Path().string())) << ::testing::PrintToString(lines_);
    const TExefile module(File("Main.fra"));
    // The first type directory holds the two type 10 names, A and B.
    EXPECT_EQ(module.ResourceSection().Root().Directories(0).DirectoryCount(), 2);
}

TEST_F(CompileLibraryTest, OutputIsTheSourceNameWithTheExtension) {
    Write("a.res", ResFileBuilder().Bytes());
    const std::string out = File("Out");
    std::filesystem::create_directory(out);
    ASSERT_TRUE(Compile(Source("{$R '" + File("a.res") + "'}\r\n", "Main.dpr"), out));
    // With no $E directive the extension is DLL.
    EXPECT_TRUE(std::filesystem::exists(out + "/Main.DLL")) << "DLL without an extension directive";
    // A trailing slash on the output directory is accepted.
    ASSERT_TRUE(Compile(Source("{$E DEU}{$R '" + File("a.res") + "'}\r\n", "Main.dpr"), out + "/"));
    EXPECT_TRUE(std::filesystem::exists(out + "/Main.DEU"));
    ASSERT_TRUE(Compile(Source("{$E DEU}{$R '" + File("a.res") + "'}\r\n", "Main.dpr"), File("out")));
    // The directory was created as Out but is named here as out; the report uses the case found on
    // disk.
    EXPECT_EQ(lines_[2], "Writing " + out + "/Main.DEU...") << "directories are found without regard to case";
}

TEST_F(CompileLibraryTest, ReportsEveryMissingFileBeforeGivingUp) {
    Write("there.res", ResFileBuilder().Bytes());
    // A missing absolute name, a present file, and a relative name written with a backslash.
    const std::string source = Source("{$R '" + File("gone1.res") + "'}{$R '" + File("there.res") + "'}{$R 'relative\\gone2.res'}\r\n");
    EXPECT_FALSE(Compile(source, registry_.Dir().Path().string()));
    EXPECT_EQ(lines_, (Lines{"Parsing " + source + "...", "Error: File " + File("gone1.res") + " not found",
                             "Error: File " + std::filesystem::current_path().string() + "/relative/gone2.res not found",
                             "Errors found"}));
    // No library is written when any file is missing.
    EXPECT_FALSE(std::filesystem::exists(File("Main.DLL")));
}

// A library not built is a compiler error whose message is the report's last line; the lines
// before it went to the report.
TEST_F(CompileLibraryTest, AFailureIsACompilerErrorCarryingItsMessage) {
    // reported counts the lines passed to the callback before the throw; the error's message is
    // not among them.
    struct Case {
        std::string source;
        std::string message;
        size_t reported;
    };
    // A missing resource file reports Parsing and the file error, then throws Errors found; a
    // missing source reports only Parsing.
    const Case cases[] = {
        {Source("{$R '" + File("gone.res") + "'}\r\n"), "Errors found", 2},
        {File("missing.dpr"), "Error: Cannot open file " + File("missing.dpr"), 1},
    };
    for (const Case& test : cases) {
        Lines reported;
        try {
            CompileLibrary(test.source, registry_.Dir().Path().string(),
                           [&](const std::string& text) { reported.push_back(text); });
            ADD_FAILURE() << "built from " << test.source;
        } catch (const ECompilerError& error) {
            EXPECT_EQ(error.Message(), test.message);
            EXPECT_EQ(reported.size(), test.reported) << ::testing::PrintToString(reported);
        }
    }
}

TEST_F(CompileLibraryTest, ReportsErrorsOfTheFilesOnce) {
    // 32 bytes of 0x01 do not parse as a resource file.
    Write("bad.res", std::string(32, '\x01'));
    EXPECT_FALSE(Compile(Source("{$R '" + File("bad.res") + "'}\r\n"), registry_.Dir().Path().string()));
    EXPECT_EQ(lines_.back(), "Error: Invalid resource file " + File("bad.res"));
    // The invalid-file message appears once, as the last of three lines, not also through the
    // callback.
    EXPECT_EQ(lines_.size(), 3u);

    EXPECT_FALSE(Compile(File("missing.dpr"), registry_.Dir().Path().string()));
    // An unreadable source stops right after Parsing.
    EXPECT_EQ(lines_, (Lines{"Parsing " + File("missing.dpr") + "...", "Error: Cannot open file " + File("missing.dpr")}));

    Write("a.res", ResFileBuilder().Bytes());
    EXPECT_FALSE(Compile(Source("{$R '" + File("a.res") + "'}\r\n"), File("no/such/dir")));
    // Output into a directory that does not exist fails when the library file is created.
    EXPECT_EQ(lines_.back(), "Error: Cannot create file " + File("no/such/dir/Main.DLL"));
    // A null callback is accepted, and the build still succeeds.
    EXPECT_NO_THROW(CompileLibrary(Source("{$R '" + File("a.res") + "'}\r\n"), registry_.Dir().Path().string(), nullptr))
        << "no message callback";
}

TEST_F(CompileLibraryTest, SectionOfExactly4096BytesBecomes8192) {
    // Root, type and name directories with one entry each, one data entry: 88 bytes before the data.
    Write("a.res", ResFileBuilder().Entry(uint16_t{10}, uint16_t{1}, 0, std::string(4096 - 88, 'x')).Bytes());
    ASSERT_TRUE(Compile(Source("{$R '" + File("a.res") + "'}\r\n"), registry_.Dir().Path().string()));
    const std::string library = testing::ReadFile(File("Main.DLL"));
    const ByteReader image(library);
    // The DWord at 60 locates the NT headers; 248 more bytes reach the section table, and 5 * 40
    // selects its sixth 40-byte entry.
    const uint32_t rsrc = image.DWord(60) + 248 + 5 * 40;
    EXPECT_EQ(std::string(library.data() + rsrc, 5), ".rsrc");
    // The root, type and name directories take 3 * (16 + 8) bytes and the data entry 16, so 88 +
    // 4008 fills 4096 exactly, yet both sizes come out as 8192.
    EXPECT_EQ(image.DWord(rsrc + 8), 8192u);
    EXPECT_EQ(image.DWord(rsrc + 16), 8192u);
    EXPECT_EQ(image.DWord(rsrc + 20) % 4096, 0u);
    // The resource raw data ends the file.
    EXPECT_EQ(library.size(), image.DWord(rsrc + 20) + 8192u);
    // The section starts at 0x10000, so the image ends 8192 bytes after it.
    EXPECT_EQ(image.DWord(image.DWord(60) + 24 + 56), 0x10000u + 8192) << "SizeOfImage";
}

// Runs CompileLibrary in a copy of this program with another template beside it.
class CompileWithTemplate : public CompileLibraryTest {
protected:
    // Copies this program into program/, puts the given template beside it as QX00LTPL.DLL, and
    // runs only the child test with the source and output directory passed in the environment.
    // Lines starting with LINE become lines_, and RESULT 1 means success.
    bool Run(const std::string& templateBytes, const std::string& source) {
        const std::string program = File("program/test_restools");
        std::filesystem::create_directory(File("program"));
        std::filesystem::copy_file(ProgramFileName(), program);
        Write("program/QX00LTPL.DLL", templateBytes);
        std::string output;
        const std::string command = "LOCALIZER_CHILD_SOURCE=" + testing::ShellQuote(source) + " LOCALIZER_CHILD_OUTPUT=" +
                                    testing::ShellQuote(registry_.Dir().Path().string()) + " " +
                                    testing::ShellQuote(program) + " --gtest_also_run_disabled_tests --gtest_filter=CompileLibraryChild.DISABLED_Run";
        // The child exits with 0 even when the compile fails, because it catches ECompilerError
        // and prints the result instead.
        EXPECT_EQ(testing::RunCommand(command, &output), 0) << output;
        lines_.clear();
        bool result = false;
        std::istringstream text(output);
        for (std::string line; std::getline(text, line);) {
            if (line.rfind("LINE ", 0) == 0) lines_.push_back(line.substr(5));
            if (line == "RESULT 1") result = true;
        }
        return result;
    }
};

// Run only by CompileWithTemplate, in the copy.
TEST(CompileLibraryChild, DISABLED_Run) {
    // Both variables are set by CompileWithTemplate::Run; only the source is checked here.
    const char* source = std::getenv("LOCALIZER_CHILD_SOURCE");
    ASSERT_TRUE(source);
    bool result = true;
    try {
        CompileLibrary(source, std::getenv("LOCALIZER_CHILD_OUTPUT"),
                       [](const std::string& text) { std::cout << "LINE " << text << "\n"; });
    } catch (const ECompilerError& error) {
        std::cout << "LINE " << error.Message() << "\n";
        result = false;
    }
    // endl flushes, so the parent sees every line before the process exits.
    std::cout << "RESULT " << result << std::endl;
}

TEST_F(CompileWithTemplate, TemplateWithoutResourceSectionIsCopiedUnchanged) {
    std::string otherTemplate = testing::ReadFile(TemplateFileName());
    const ByteReader image(otherTemplate);
    // The sixth section entry's name becomes .Rsrc, so the compiler finds no resource section in
    // this template.
    otherTemplate[image.DWord(60) + 248 + 5 * 40 + 1] = 'R';  // .Rsrc: the name is compared with case
    Write("a.res", ResFileBuilder().Entry(uint16_t{10}, u"A", 0, "a").Bytes());
    EXPECT_TRUE(Run(otherTemplate, Source("{$R '" + File("a.res") + "'}\r\n")));
    EXPECT_EQ(lines_.back(), "Done");
    // The result is byte for byte the template, and the report still ends with Done.
    EXPECT_EQ(testing::ReadFile(File("Main.DLL")), otherTemplate);
}

TEST_F(CompileWithTemplate, FailedTestLoadIsReportedTwiceAndTheFileStays) {
    std::string brokenTemplate = testing::ReadFile(TemplateFileName());
    const ByteReader image(brokenTemplate);
    // A file alignment that is not a power of two, which the test load refuses with 193, the
    // bad-executable-format code.
    brokenTemplate[image.DWord(60) + 24 + 36] = 0x01;  // FileAlignment 0x201
    Write("a.res", ResFileBuilder().Bytes());
    const std::string source = Source("{$R '" + File("a.res") + "'}\r\n");
    EXPECT_FALSE(Run(brokenTemplate, source));
    // The failure is passed to the callback and then thrown as an error, so it appears twice.
    const std::string failure = "INTERNAL ERROR! ERROR IN GENERATED FILE - TEST-LOAD FAILED WITH ERROR 193";
    EXPECT_EQ(lines_, (Lines{"Parsing " + source + "...", "Linking resources", "Writing " + File("Main.DLL") + "...",
                             failure, "Error: " + failure}));
    // The rejected library is left on disk.
    EXPECT_TRUE(std::filesystem::exists(File("Main.DLL")));
}

}  // namespace
}  // namespace localizer
