/*
 * Tests how a language library is built from a generated project: which compiler is chosen, how
 * the external compiler's command line is formed, started, read and stopped, and what the internal
 * compiler writes. External runs use a shell script registered as "DCC32" that echoes its
 * arguments or misbehaves, and everything it prints reaches project_.OnMessage, collected in
 * messages_. Process helpers read /proc to confirm a killed compiler and what it started are gone,
 * and the resources of a built library are read back through TExefile and, when installed, through
 * python3-pefile.
 */
#include "model/generation/BuildLibrary.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/model/generation/GenerationTestSupport.h"
#include "env/Busy.h"
#include "env/TranslatorRegistry.h"
#include "model/generation/ExternalCompiler.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "restools/TExefile.h"
#include "restools/TPEResourceDirectory.h"
#include "restools/TPESection.h"
#include "tests/restools/TestHelpers.h"
#include "tests/support/ErrorOf.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::kGerman;
using testing::ReadFile;
using testing::StringBlockData;
using testing::WriteFile;
using Lines = std::vector<std::string>;

TEST(CompilerChoice, WhichCompilerBuildsTheLibrary) {
    struct Case {
        int choice;
        int32_t registry;
        bool project;
        bool internal;
    };
    // Choice 0 asks the registry: 1 means internal, 0 defers to the project's flag, any other
    // value means external. Choice 1 follows the project's flag, choice 2 is always internal, and
    // any other choice is external.
    const Case cases[] = {
        {0, 1, false, true},  {0, 1, true, true},    {0, 0, true, true},   {0, 0, false, false},
        {0, 2, true, false},  {0, -1, true, false},  {1, 1, true, true},   {1, 1, false, false},
        {1, 5, true, true},   {2, 5, false, true},   {2, 0, false, true},  {3, 1, true, false},
        {-1, 1, true, false}, {100, 1, true, false},
    };
    for (const Case& c : cases) {
        int asked = 0;
        // The registry reader is a callback so the test can count calls: once for choice 0 and
        // never otherwise.
        const bool internal = UseInternalCompilerFor(c.choice, c.project, [&] {
            ++asked;
            return c.registry;
        });
        EXPECT_EQ(internal, c.internal) << c.choice << " " << c.registry << " " << c.project;
        EXPECT_EQ(asked, c.choice == 0 ? 1 : 0) << "the registry is read for choice 0 only";
    }
}

bool ProcessGone(pid_t pid) {
    // kill with signal 0 only tests for the process; ESRCH means it no longer exists, and any
    // other failure counts as present.
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    // The state letter follows the ") " that closes the command name, found from the right because
    // the name may contain ')'; a zombie, state Z, counts as gone.
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// A killed process that is not our child may take a moment to be gone.
bool ProcessGoneSoon(pid_t pid) {
    // Polls every 10 ms up to 200 times, about two seconds, before the final check.
    for (int i = 0; i < 200 && !ProcessGone(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ProcessGone(pid);
}

pid_t PidFrom(const std::string& file) {
    std::istringstream text(ReadFile(file));
    pid_t pid = 0;
    text >> pid;
    return pid;
}

class BuildLibraryTest : public testing::GenerationProject {
protected:
    // A shell script in a directory with a blank, set as the compiler "DCC32".
    std::string FakeCompiler(const std::string& body, fs::perms perms = fs::perms(0755)) {
        fs::create_directories(File("Delphi Bin"));
        const std::string script = File("Delphi Bin/dcc32");
        WriteFile(script, "#!/bin/sh\n" + body + "\n");
        fs::permissions(script, perms);
        // Registering the script path as DCC32 makes every later BuildLibrary run it as the
        // external compiler.
        Compiler().WriteString("DCC32", script);
        return script;
    }
    static TTranslatorCompilerRegistry& Compiler() { return *TranslatorRegistry().CompilerKey; }
    std::string AllMessages() const {
        std::string all;
        for (const std::string& message : messages_) all += message;
        return all;
    }
    std::string German(const std::string& name) const { return File("DEU/" + name); }
};

TEST_F(BuildLibraryTest, CommandLineQuotesCompilerOutputUnitDirectoryAndSource) {
    Open();
    TranslatorRegistry().DirectoriesKey->SetDelphiRootDir("/opt/Delphi 5");
    // With the default DCC32 value, %DelphiBinDir% expands to the root plus \bin; compiler, -e
    // output directory, -n unit directory and source are each quoted, and both directories default
    // to the language directory DEU.
    EXPECT_EQ(project_.CompilerCommandLine(kGerman), "\"/opt/Delphi 5\\bin\\DCC32.EXE\" -e\"" + File("DEU") + "\" -n\"" +
                                                         File("DEU") + "\" \"" + German("App.dpr") + "\"");
    EXPECT_EQ(Compiler().ReadString("DCC32"), "%DelphiBinDir%\\DCC32.EXE") << "the default is stored";

    project_.SetOutputDir("/srv/translations");
    // The doubled backslash after the macro collapses to one, and -e follows the output directory
    // set just before while -n stays at DEU.
    Compiler().WriteString("DCC32", "%DelphiRootDir%\\\\bin\\dcc32.exe");
    EXPECT_EQ(project_.CompilerCommandLine(kGerman), "\"/opt/Delphi 5\\bin\\dcc32.exe\" -e\"/srv/translations\" -n\"" +
                                                         File("DEU") + "\" \"" + German("App.dpr") + "\"");
}

TEST_F(BuildLibraryTest, ExternalCompilerGetsOneArgumentPerPartAndItsOutputReachesOnMessage) {
    Open();
    TranslatorRegistry().DirectoriesKey->SetDelphiRootDir(dir_);
    // The script prints each argument in brackets with CRLF, then writes bytes to stderr, so the
    // test sees how arguments were split and that stderr is captured too.
    FakeCompiler("for a in \"$@\"; do printf '[%s]\\r\\n' \"$a\"; done\n"
                 "printf 'Gr\\201\\341e\\r\\n' >&2");
    Compiler().WriteString("DCC32", "%DelphiRootDir%\\DELPHI BIN\\DCC32");  // a Windows path, other letter case
    TheApplication().SetHint("Ready");
    // The handler checks that the hint and hourglass cursor are set while output arrives; the
    // checks after BuildLibrary show both are restored.
    project_.OnMessage = [this](TProjectData&, const std::string& text) {
        messages_.push_back(text);
        EXPECT_EQ(TheApplication().Hint(), "Compiling...");
        EXPECT_EQ(TheApplication().Cursor(), crHourGlass);
    };
    project_.BuildLibrary(kGerman, 3);
    // Each quoted part of the command line arrives as one argument with its quotes removed.
    EXPECT_EQ(AllMessages(), "[-e" + File("DEU") + "]\r\n[-n" + File("DEU") + "]\r\n[" + German("App.dpr") +
                                 "]\r\nGr\xFC\xDF" "e\r\n")
        << "OEM 850 bytes 0x81 0xE1 arrive as ANSI 1252 bytes";
    EXPECT_TRUE(fs::is_directory(File("DEU"))) << "the source's directory is created";
    EXPECT_EQ(TheApplication().Hint(), "Ready");
    EXPECT_EQ(TheApplication().Cursor(), crDefault);
}

TEST_F(BuildLibraryTest, AnOutputDirectoryWithDoubleQuotesStaysOneArgument) {
    Open();
    FakeCompiler("for a in \"$@\"; do printf '[%s]' \"$a\"; done");
    // The output directory contains double quotes around would-be options; it must still reach the
    // compiler as the single -e argument.
    const std::string injected = File("out\" -DEVIL -U\"x");
    project_.SetOutputDir(injected);
    project_.OnMessage = [this](TProjectData&, const std::string& text) { messages_.push_back(text); };
    project_.BuildLibrary(kGerman, 3);
    EXPECT_EQ(AllMessages(), "[-e" + injected + "][-n" + File("DEU") + "][" + German("App.dpr") + "]");
}

TEST_F(BuildLibraryTest, CompilerOutputIsConvertedWithTheConfiguredCodePages) {
    struct Case {
        int32_t oem, ansi;
        const char* output;
        std::string expected;
    };
    const Case cases[] = {
        {850, 1252, "\\201\\204\\224", "\xFC\xE4\xF6"},
        {866, 1251, "\\200\\240", "\xC0\xE0"},      // Cyrillic A and a
        {437, 1252, "\\202\\341", "\xE9\xDF"},      // e acute, sharp s
    };
    Open();
    // Each case sets the code pages in the registry and rewrites the script; a short output
    // arrives as exactly one message.
    for (const Case& c : cases) {
        TranslatorRegistry().WriteInteger("OemCodePage", c.oem);
        TranslatorRegistry().WriteInteger("AnsiCodePage", c.ansi);
        FakeCompiler(std::string("printf '") + c.output + "'");
        messages_.clear();
        project_.BuildLibrary(kGerman, 3);
        EXPECT_EQ(messages_, Lines{c.expected}) << c.oem;
    }
}

TEST_F(BuildLibraryTest, LongOutputArrivesInChunksOfAtMost32001Bytes) {
    Open();
    FakeCompiler("head -c 100000 /dev/zero | tr '\\0' a");
    project_.BuildLibrary(kGerman, 3);
    // 100000 bytes in pieces of at most 32001 need at least 4 messages, since 3 * 32001 = 96003.
    EXPECT_EQ(AllMessages(), std::string(100000, 'a'));
    EXPECT_GE(messages_.size(), 4u);
    for (const std::string& message : messages_) EXPECT_LE(message.size(), 32001u);
}

TEST_F(BuildLibraryTest, CompilerThatDoesNotEndIsStoppedAtTheTimeLimit) {
    Open();
    // The script records its own pid and that of a background sleep, prints one line and waits, so
    // it would run about 60 s unless the limit of 1 stops it.
    Compiler().WriteInteger("CompileTimeLimit", 1);
    FakeCompiler("echo $$ > '" + File("compiler.pid") + "'\nsleep 60 &\necho $! > '" + File("sleep.pid") +
                 "'\necho started\nwait");
    TheApplication().SetHint("Ready");
    EXPECT_EQ(ErrorOf([&] { project_.BuildLibrary(kGerman, 3); }),
              "Internal Error: Compile Error - WaitForSingleObject returned Time Out");
    EXPECT_EQ(AllMessages(), "started\n");
    // The compiler is checked once without waiting; the sleep is not our child and is polled.
    EXPECT_TRUE(ProcessGone(PidFrom(File("compiler.pid")))) << "the compiler is killed and reaped";
    EXPECT_TRUE(ProcessGoneSoon(PidFrom(File("sleep.pid")))) << "and what it started";
    EXPECT_EQ(TheApplication().Hint(), "Ready");
    EXPECT_EQ(TheApplication().Cursor(), crDefault);
}

TEST_F(BuildLibraryTest, ReadingEndsWithTheCompilerWhateverHoldsThePipe) {
    struct Case {
        const char* what;
        const char* script;
        const char* output;
    };
    // Reading must end as soon as the compiler exits: a background sleep inherits the pipe, the
    // script closes its own stdout and stderr early, or it exits with code 3 and no output; a
    // nonzero exit is not an error.
    const Case cases[] = {
        {"a process it left behind keeps the pipe open", "sleep 30 &\necho $! > '%s'\necho done", "done\n"},
        {"it closes its output before it ends", "echo early\nexec >&- 2>&-\nsleep 0.3", "early\n"},
        {"it ends without output", "exit 3", ""},
    };
    Open();
    Compiler().WriteInteger("CompileTimeLimit", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string script = c.script;
        // %s becomes the pid file path so the leftover sleep can be killed after the loop.
        if (const size_t at = script.find("%s"); at != std::string::npos) script.replace(at, 2, File("left.pid"));
        FakeCompiler(script);
        messages_.clear();
        EXPECT_EQ(ErrorOf([&] { project_.BuildLibrary(kGerman, 3); }), "no error");
        EXPECT_EQ(AllMessages(), c.output);
    }
    ::kill(PidFrom(File("left.pid")), SIGKILL);
}

TEST_F(BuildLibraryTest, CompilerThatCannotBeStartedIsAnError) {
    struct Case {
        const char* what;
        fs::perms perms;
        int error;
    };
    const Case cases[] = {
        {"missing", fs::perms::none, ENOENT},
        {"not executable", fs::perms(0644), EACCES},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = FakeCompiler("echo never");
        // A removed script gives ENOENT and mode 0644 gives EACCES; the error quotes the full
        // command line and the error number, and no output message is sent.
        if (c.error == ENOENT) fs::remove(script);
        else fs::permissions(script, c.perms);
        EXPECT_EQ(ErrorOf([&] { project_.BuildLibrary(kGerman, 3); }),
                  "Error creating process " + project_.CompilerCommandLine(kGerman) +
                      ". Error Code " + std::to_string(c.error));
        EXPECT_TRUE(messages_.empty());
    }
}

// With no file descriptor left, prints the error of the run and ends with 0.
void RunWithoutFreeFileDescriptors() {
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    // dup returns the lowest free descriptor; making it the soft limit leaves no descriptor number
    // that can still be opened, so creating the output pipe fails.
    const int lowestFree = ::dup(0);
    const rlimit limit{static_cast<rlim_t>(lowestFree), saved.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &limit);
    try {
        // Only an ECompilerError leads to exit code 0; a run without error ends with 1.
        RunExternalCompiler({"/bin/true"}, "/bin/true", std::chrono::seconds(5), [](const std::string&) {});
    } catch (const ECompilerError& error) {
        ::setrlimit(RLIMIT_NOFILE, &saved);  // the sanitizers' checks open files
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        // _Exit skips destructors and atexit handlers, ending the child process at once with the
        // code the death test checks.
        std::_Exit(0);
    }
    std::_Exit(1);
}

TEST(ExternalCompilerDeathTest, APipeThatCannotBeCreatedIsAnError) {
    // The death test runs this in a child process, so the lowered limit never reaches the other
    // tests; the message carries EMFILE's number.
    EXPECT_EXIT(RunWithoutFreeFileDescriptors(), ::testing::ExitedWithCode(0),
                "Internal Error: Compile Error - WaitForSingleObject returned " + std::to_string(EMFILE));
}

// The resources of a library as python3-pefile reads them: "type name language hex-data" lines.
Lines PefileResources(const std::string& library) {
    // An independent reader: for each type, name and language it prints the data as hex, ids given
    // as numbers and names as strings.
    const char* script =
        "import pefile, sys\n"
        "pe = pefile.PE(sys.argv[1])\n"
        "key = lambda e: str(e.name) if e.name is not None else str(e.id)\n"
        "for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:\n"
        "  for n in t.directory.entries:\n"
        "    for l in n.directory.entries:\n"
        "      d = pe.get_data(l.data.struct.OffsetToData, l.data.struct.Size)\n"
        "      print(key(t), key(n), l.id, d.hex())\n";
    std::string output;
    EXPECT_EQ(testing::RunCommand("/usr/bin/python3 -c " + testing::ShellQuote(script) + " " +
                                      testing::ShellQuote(library),
                                  &output),
              0);
    Lines lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Two lowercase digits per byte, high nibble first, matching the hex text the script prints.
    for (unsigned char byte : bytes) hex += std::string{digits[byte >> 4], digits[byte & 15]};
    return hex;
}

// The data of the resource with that type ordinal and name ("#n" for an ordinal); empty when none.
std::string ResourceData(const TExefile& module, int type, const std::string& name) {
    // Every type directory with the wanted ordinal is searched, and the first data entry of the
    // first name that matches is returned.
    const TPEResourceDirectory& root = module.ResourceSection().Root();
    for (int t = 0; t < root.DirectoryCount(); ++t) {
        if (root.Directories(t).TypeID() != type) continue;
        const TPEResourceDirectory& names = root.Directories(t);
        for (int n = 0; n < names.DirectoryCount(); ++n)
            if (names.Directories(n).Name() == name && names.Directories(n).DataEntryCount() > 0)
                return std::string(names.Directories(n).DataEntries(0).Bytes());
    }
    return {};
}

TEST_F(BuildLibraryTest, InternalCompilerBuildsTheLibraryFromTheGeneratedSource) {
    Open(true);
    project_.Modules()[0].Module->Root->FindValue("Form1.Caption")->SetTranslation("Schlie\xDF" "en");
    project_.ResourceStrings.Item(0).SetTranslation("Schlie\xDF" "en");  // Unit1_SClose, 65000
    project_.GenerateLanguage(kGerman);
    project_.BuildLibrary(kGerman, 2);

    const std::string library = German("App.DEU");
    // The internal compiler reports parsing, linking, writing and done, and writes App.DEU beside
    // the source.
    EXPECT_EQ(messages_, (Lines{"Parsing " + German("App.DPR") + "...", "Linking resources",
                                "Writing " + library + "...", "Done"}));
    const TExefile module(library);
    const std::string form1 = ResourceData(module, 10, "TFORM1");
    EXPECT_EQ(form1.substr(0, 4), "TPF0");
    EXPECT_NE(form1.find("Schlie\xDF" "en"), std::string::npos);
    EXPECT_EQ(ResourceData(module, 10, "TFORM2").substr(0, 4), "TPF0");
    // String blocks hold 16 strings: 65000 = 4062 * 16 + 8 and 65001 follows at slot 9, and the
    // resource name is the block number plus one, #4063.
    std::vector<std::u16string> slots(16);
    slots[8] = u"Schlie\u00DFen";
    slots[9] = u"Open";
    const std::string strings = StringBlockData(slots);
    EXPECT_EQ(ResourceData(module, 6, "#4063"), strings) << "65000 and 65001 lie in block 4062";
    EXPECT_FALSE(ResourceData(module, 16, "#1").empty()) << "the version resource";

    // The checks above run even without pefile; only the second reader is skipped.
    if (testing::RunCommand("/usr/bin/python3 -c 'import pefile'") != 0) GTEST_SKIP() << "needs python3-pefile";
    const Lines peer = PefileResources(library);
    // Four resources: the two forms, the string block and the version resource.
    EXPECT_EQ(peer.size(), 4u);
    EXPECT_NE(std::find(peer.begin(), peer.end(), "6 4063 0 " + Hex(strings)), peer.end());
    EXPECT_NE(std::find(peer.begin(), peer.end(), "10 TFORM1 0 " + Hex(form1)), peer.end());
}

TEST_F(BuildLibraryTest, TheProjectsChoiceAndTheRegistryLeadToTheCompiler) {
    struct Case {
        const char* settings;
        int choice;
        int32_t registry;  // 0 leaves "Compiler" unset
        bool internal;
    };
    const Case cases[] = {
        {"", 0, 0, true},  // "Compiler" defaults to 1
        {"", 0, 7, false},
        {"[Compiler]\r\nUseInternalCompiler=1\r\n", 1, 7, true},
        {"[Compiler]\r\nUseInternalCompiler=0\r\n", 1, 1, false},
        {"[Compiler]\r\nUseInternalCompiler=1\r\n", 0, 0, true},
    };
    // Each case reopens the project with its settings, clears the registry value and sets it only
    // when nonzero, so a registry of 0 tests the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings + std::to_string(c.choice));
        Open(false, c.settings);
        Compiler().DeleteValue("Compiler");
        if (c.registry) Compiler().WriteInteger("Compiler", c.registry);
        FakeCompiler("echo external");
        project_.GenerateLanguage(kGerman);
        messages_.clear();
        project_.BuildLibrary(kGerman, c.choice);
        ASSERT_FALSE(messages_.empty());
        // The internal compiler's last message is "Done", the fake external one's is its echo.
        EXPECT_EQ(messages_.back(), c.internal ? "Done" : "external\n");
        if (!c.registry) {
            EXPECT_EQ(Compiler().ReadInteger("Compiler"), 1) << "the default is stored";
        }
    }
}

TEST_F(BuildLibraryTest, InternalCompilerFailureIsAMessageNotAnError) {
    Open();
    project_.GenerateLanguage(kGerman);
    fs::remove(German("App.StringRes.RES"));
    // A failure of the internal compiler reaches OnMessage as text and throws nothing, and no
    // library file is left.
    EXPECT_EQ(ErrorOf([&] { project_.BuildLibrary(kGerman, 2); }), "no error");
    EXPECT_EQ(messages_, (Lines{"Parsing " + German("App.DPR") + "...",
                                "Error: File " + German("App.StringRes.RES") + " not found", "Errors found",
                                "Error creating library"}));
    EXPECT_FALSE(fs::exists(German("App.DEU")));

    messages_.clear();
    fs::remove(German("App.dpr"));
    project_.BuildLibrary(kGerman, 2);
    EXPECT_EQ(messages_.back(), "Error creating library") << ::testing::PrintToString(messages_);
}

class ApostropheDirectoryTest : public testing::GenerationProject {
protected:
    ApostropheDirectoryTest() : GenerationProject("O'Brien") {}
};

TEST_F(ApostropheDirectoryTest, LibrarySourceQuotesNamesAsDelphiLiteralsAndBuilds) {
    Open();
    project_.GenerateLanguage(kGerman);
    const std::string source = ReadFile(File("DEU/App.dpr"));
    // The directory's apostrophe is doubled inside the quoted $R name, as a quote is written
    // within a Delphi literal.
    EXPECT_NE(source.find("{$R '" + registry_.Dir().File("O''Brien/DEU/Unit1.DFM") + "'}\r\n"), std::string::npos)
        << source;

    project_.BuildLibrary(kGerman, 2);
    EXPECT_EQ(messages_.back(), "Done") << ::testing::PrintToString(messages_);
    EXPECT_EQ(ResourceData(TExefile(File("DEU/App.DEU")), 10, "TFORM1").substr(0, 4), "TPF0");
}

}  // namespace
}  // namespace localizer
