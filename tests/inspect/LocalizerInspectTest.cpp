// Runs localizer-inspect as the demo check does, on a library linked in the test by the internal
// compiler from a form, a resource script compiled by windres, and on files that are no library.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "model/forms/ObjectTextToResource.h"
#include "env/TStream.h"
#include "restools/CompileLibrary.h"
#include "tests/restools/PeerTools.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ShellQuote;

// Exit status and the combined output of one run. The status stays -1 when the process cannot be
// started or does not exit normally.
struct Result {
    int status = -1;
    std::string output;
};

// Runs the program, under the given locale when one is named.
Result RunInspect(const std::string& arguments, const std::string& locale = "") {
    // LC_ALL is prefixed only when a locale is named. "2>&1" folds error output into the pipe, so
    // error messages are compared together with the listing.
    const std::string command = (locale.empty() ? "" : "LC_ALL=" + locale + " ") + std::string(LOCALIZER_BINARY_DIR) +
                                "/tools/inspect/localizer-inspect " + arguments + " 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns the wait status; WEXITSTATUS gives the exit code only when the child exited
    // normally.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Strings, version (German, code page 1252) and a resource of a named type, as windres compiles them.
const char* const kResourceScript = R"(#pragma code_page(1252)
LANGUAGE 0, 0
STRINGTABLE
BEGIN
  1, "Datei"
  17, "\326ffnen\r\n"
  40000, "Preis in \200"
END
LANGUAGE 7, 1
1 VERSIONINFO
FILEVERSION 2,5,0,7
PRODUCTVERSION 2,5,0,7
FILEOS 4
FILETYPE 2
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040704E4"
    BEGIN
      VALUE "CompanyName", "Beispiel GmbH\0"
      VALUE "LegalCopyright", "\251 2026 Beispiel GmbH\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x407, 1252
  END
END
INTRO HELPTEXT
BEGIN
  "Hilfe\0"
END
)";

// The Hint is built from a quoted part and a #-character code. It never shows in the listing,
// which holds only captions, and an expectation on it fails below.
const char* const kFormText =
    "object AboutBox: TAboutBox\r\n"
    "  Caption = '\xDC" "ber uns'\r\n"
    "  object OkButton: TButton\r\n"
    "    Caption = '&OK'\r\n"
    "    Hint = 'Schlie'#223'en'\r\n"
    "  end\r\n"
    "  object Menu: TMainMenu\r\n"
    "    object FileItem: TMenuItem\r\n"
    "      Caption = '&Datei'\r\n"
    "    end\r\n"
    "  end\r\n"
    "end\r\n";

// Each test gets a ScopedRegistry whose directory holds every written file. Tests are skipped when
// the cross binutils are not installed.
class LocalizerInspectTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::HaveBinutils()) GTEST_SKIP() << "needs binutils-mingw-w64-i686";
    }

    std::string File(const std::string& name) const { return registry_.Dir().File(name); }

    // Links the given resource files into <dir>/out/Test.<extension> with the internal compiler.
    std::string Library(const std::vector<std::string>& resourceFiles, const std::string& extension = "DEU") {
        // {$E} sets the extension of the output file, and each {$R} line links one resource file
        // into the library.
        std::string source = "library Test;\r\n//TRN <Marker, please do not modify this line!\r\n{$E " + extension + "}\r\n";
        for (const std::string& file : resourceFiles) source += "{$R '" + file + "'}\r\n";
        testing::WriteFile(File("Test.dpr"), source + "end.\r\n");
        fs::create_directories(File("out"));
        std::string report;
        // The compiler's report lines are collected and shown only if compiling throws.
        EXPECT_NO_THROW(CompileLibrary(File("Test.dpr"), File("out"), [&](const std::string& line) { report += line + "\n"; }))
            << report;
        return File("out/Test." + extension);
    }

    // ObjectTextToResource turns the form text into its binary form. The file name without ".dfm"
    // (TABOUTBOX by default) is what the listing and the expectations later use as the form's
    // name.
    std::string FormFile(const std::string& text, const std::string& name = "TABOUTBOX") {
        TStringStream input(text);
        std::string form;
        ObjectTextToResource(input, form);
        testing::WriteFile(File(name + ".dfm"), form);
        return File(name + ".dfm");
    }

    // The library built from the form and the resource script.
    std::string SampleLibrary() {
        testing::WriteFile(File("sample.rc"), kResourceScript);
        // windres compiles the script into a .res file, which is linked next to the form.
        testing::CompileRc(File("sample.rc"), File("sample.res"));
        return Library({FormFile(kFormText), File("sample.res")});
    }

    testing::ScopedRegistry registry_;
};

// The resource lines that the listing must hold, from python3-pefile's view of the file.
std::vector<std::string> PefileResourceLines(const std::string& library) {
    // Only these three ordinal types occur in the sample. Any other type, such as the named
    // HELPTEXT, is printed as its name.
    const std::map<std::string, std::string> symbols = {{"6", "RT_STRING"}, {"10", "RT_RCDATA"}, {"16", "RT_VERSION"}};
    std::string output;
    EXPECT_EQ(testing::RunCommand("/usr/bin/python3 " + ShellQuote(LOCALIZER_SOURCE_DIR "/tests/restools/data/pe_resources.py") +
                                      " " + ShellQuote(library),
                                  &output),
              0)
        << output;
    std::vector<std::string> lines;
    std::istringstream in(output);
    // The script prints lines headed by a kind. Only "resource" lines carry type, name, language
    // and hex bytes; for other lines the rest of the line is skipped, with `hex` used as scratch.
    for (std::string kind, type, name, language, hex; in >> kind;) {
        if (kind != "resource") {
            std::getline(in, hex);
            continue;
        }
        in >> type >> name >> language >> hex;
        const bool ordinalType = symbols.count(type) > 0, ordinalName = name.find_first_not_of("0123456789") == std::string::npos;
        char tail[64];
        // Language is printed as four hex digits and size as half the hex length. For example,
        // language 1031 gives "$0407", and a hex string of 20 characters gives "10 bytes".
        std::snprintf(tail, sizeof tail, ", language $%04X, %zu bytes", std::stoi(language), hex.size() / 2);
        // An ordinal type appears as "#6 [RT_STRING]", and an all-digit name gets a leading "#",
        // matching the tool's listing format.
        lines.push_back("  " + (ordinalType ? "#" + type + " [" + symbols.at(type) + "]" : type) + " " +
                        (ordinalName ? "#" : "") + name + tail);
    }
    // Both sides are sorted, so the comparison does not depend on the order in which resources are
    // listed.
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(LocalizerInspectTest, ListsResourcesFormsStringsAndVersion) {
    if (!testing::HavePefile()) GTEST_SKIP() << "needs python3-pefile";
    const std::string library = SampleLibrary();
    // The same listing is expected with no locale and under a Russian UTF-8 locale, so the output
    // must not depend on the caller's locale.
    for (const std::string locale : {"", "ru_RU.UTF-8"}) {
        SCOPED_TRACE("locale " + locale);
        const Result result = RunInspect(ShellQuote(library), locale);
        ASSERT_EQ(result.status, 0) << result.output;

        const std::vector<std::string> lines = Lines(result.output);
        const auto forms = std::find(lines.begin(), lines.end(), "Forms:");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Library: " + library);
        EXPECT_EQ(lines[1], "Resources:");
        // The lines between "Resources:" and "Forms:" form the resource listing, which is sorted
        // before it is compared with pefile's view.
        std::vector<std::string> resources(lines.begin() + 2, forms);
        std::sort(resources.begin(), resources.end());
        EXPECT_EQ(resources, PefileResourceLines(library)) << "every resource by type, name and language";
        // Form, string and version texts are printed in UTF-8. Control characters in strings
        // appear as escapes, as the "\x0D\x0A" of string 17 shows.
        EXPECT_EQ(std::vector<std::string>(forms, lines.end()),
                  (std::vector<std::string>{
                      "Forms:",
                      "  TABOUTBOX: TAboutBox",
                      "    AboutBox.Caption = \xC3\x9C" "ber uns",
                      "    OkButton.Caption = &OK",
                      "    FileItem.Caption = &Datei",
                      "Strings:",
                      "  1 = Datei",
                      "  17 = \xC3\x96" "ffnen\\x0D\\x0A",
                      "  40000 = Preis in \xE2\x82\xAC",
                      "Version:",
                      "  2.5.0.7, language $0407",
                      "  Translation: language $0407, code page 1252",
                      "  CompanyName = Beispiel GmbH",
                      "  LegalCopyright = \xC2\xA9 2026 Beispiel GmbH",
                  }));
    }
}

// A Russian library: strings and version in UTF-16, the form in code page 1251 with one wide
// string (the button's caption, written as character codes).
const char* const kRussianScript = R"(#pragma code_page(65001)
LANGUAGE 0, 0
STRINGTABLE
BEGIN
  1, "Файл"
  2, "Сохранить «заказ»"
END
LANGUAGE 0x19, 1
1 VERSIONINFO
FILEVERSION 1,0,0,0
PRODUCTVERSION 1,0,0,0
FILEOS 4
FILETYPE 2
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "041904E3"
    BEGIN
      VALUE "CompanyName", "Пример\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x419, 1251
  END
END
)";

const char* const kRussianForm =
    "object OrdersForm: TOrdersForm\r\n"
    "  Caption = '\xC7\xE0\xEA\xE0\xE7\xFB'\r\n"
    "  object CloseButton: TButton\r\n"
    "    Caption = #1047#1072#1082#1088#1099#1090#1100\r\n"
    "  end\r\n"
    "end\r\n";

TEST_F(LocalizerInspectTest, TextsReadInTheLibrarysLanguageUnderAnyLocale) {
    testing::WriteFile(File("russian.rc"), kRussianScript);
    testing::CompileRc(File("russian.rc"), File("russian.res"));
    const std::string form = FormFile(kRussianForm, "TORDERSFORM");
    // The library links the form in code page 1251 together with the UTF-16 strings and version,
    // under extension RUS.
    const std::string withVersion = Library({form, File("russian.res")}, "RUS");
    const std::vector<std::string> expected = {
        "Forms:",
        "  TORDERSFORM: TOrdersForm",
        "    OrdersForm.Caption = \u0417\u0430\u043A\u0430\u0437\u044B",
        "    CloseButton.Caption = \u0417\u0430\u043A\u0440\u044B\u0442\u044C",
        "Strings:",
        "  1 = \u0424\u0430\u0439\u043B",
        "  2 = \u0421\u043E\u0445\u0440\u0430\u043D\u0438\u0442\u044C \u00AB\u0437\u0430\u043A\u0430\u0437\u00BB",
        "Version:",
        "  1.0.0.0, language $0419",
        "  Translation: language $0419, code page 1251",
        "  CompanyName = \u041F\u0440\u0438\u043C\u0435\u0440",
    };
    // Each expectation is one key=value argument. All three must pass under every locale, as the
    // summary line checked below counts them.
    const std::string expectations = " --expect-caption " + ShellQuote("TORDERSFORM=\u0417\u0430\u043A\u0440\u044B\u0442\u044C") +
                                     " --expect-string " + ShellQuote("2=\u0421\u043E\u0445\u0440\u0430\u043D\u0438\u0442\u044C \u00AB\u0437\u0430\u043A\u0430\u0437\u00BB") +
                                     " --expect-version " + ShellQuote("CompanyName=\u041F\u0440\u0438\u043C\u0435\u0440");
    for (const std::string locale : {"C.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE("locale " + locale);
        const Result result = RunInspect(ShellQuote(withVersion) + expectations, locale);
        EXPECT_EQ(result.status, 0) << result.output;
        const std::vector<std::string> lines = Lines(result.output);
        const auto forms = std::find(lines.begin(), lines.end(), "Forms:");
        // This guards the slice below against reaching past the end of the output.
        ASSERT_LE(forms + static_cast<std::ptrdiff_t>(expected.size()), lines.end()) << result.output;
        EXPECT_EQ(std::vector<std::string>(forms, forms + static_cast<std::ptrdiff_t>(expected.size())), expected);
        EXPECT_NE(result.output.find("checks: 3 passed, 0 failed"), std::string::npos) << result.output;
    }

    // Without a version resource the file's extension names the language.
    const std::string formOnly = Library({form}, "RUS");
    // The caption in the form's code page still decodes to the same text, expected[2], when no
    // version resource is linked.
    const Result result =
        RunInspect(ShellQuote(formOnly) + " --expect-caption " + ShellQuote("TORDERSFORM=\u0417\u0430\u043A\u0430\u0437\u044B"), "C.UTF-8");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find(expected[2]), std::string::npos) << result.output;
}

TEST_F(LocalizerInspectTest, ExpectationsNameWhatIsMissing) {
    struct Case {
        const char* option;
        const char* value;
        bool holds;
    };
    // Form names match without regard to case, but captions and strings must match exactly. A hint
    // is not a caption. "$9C40" is 40000 in hex. A resource is type/name[/language], with the type
    // given as a symbol or a number and the language in hex or decimal (1031 = $0407). String
    // 40000 lives in string block 40000 / 16 + 1 = 2501, hence "#2501". INTRO has type HELPTEXT,
    // not RT_RCDATA.
    const Case cases[] = {
        {"--expect-form", "TABOUTBOX", true},
        {"--expect-form", "taboutbox", true},
        {"--expect-form", "TMAINFORM", false},
        {"--expect-caption", "TABOUTBOX=&Datei", true},
        {"--expect-caption", "TABOUTBOX=&datei", false},
        {"--expect-caption", "TABOUTBOX=Schlie\xC3\x9F" "en", false},
        {"--expect-string", "17=\xC3\x96" "ffnen\\x0D\\x0A", true},
        {"--expect-string", "$9C40=Preis in \xE2\x82\xAC", true},
        {"--expect-string", "2=Datei", false},
        {"--expect-version", "companyname=Beispiel GmbH", true},
        {"--expect-version", "ProductName=Beispiel GmbH", false},
        {"--expect-resource", "RT_STRING/1", true},
        {"--expect-resource", "6/#2501/0", true},
        {"--expect-resource", "RT_RCDATA/TABOUTBOX", true},
        {"--expect-resource", "RT_VERSION/1/$0407", true},
        {"--expect-resource", "RT_VERSION/1/$0409", false},
        {"--expect-resource", "HELPTEXT/INTRO/1031", true},
        {"--expect-resource", "RT_RCDATA/INTRO", false},
    };
    const std::string library = SampleLibrary();
    std::string all, holding, failures;
    int failed = 0;
    for (const Case& c : cases) {
        // The options are joined into one command line, and the failing ones build the expected
        // "FAILED" block in case order.
        const std::string arguments = std::string(" ") + c.option + " " + ShellQuote(c.value);
        all += arguments;
        if (c.holds) holding += arguments;
        if (!c.holds) failures += std::string("FAILED ") + c.option + " " + c.value + "\n";
        failed += c.holds ? 0 : 1;
    }
    const Result mixed = RunInspect(ShellQuote(library) + all);
    // Exit status 1 means at least one expectation failed.
    EXPECT_EQ(mixed.status, 1);
    // With 18 cases of which 7 fail, the summary reads "checks: 11 passed, 7 failed".
    const std::string summary = "checks: " + std::to_string(std::size(cases) - failed) + " passed, " +
                                std::to_string(failed) + " failed\n";
    // The failures must appear as one run, directly after a newline and right before the summary.
    EXPECT_NE(mixed.output.find("\n" + failures + summary), std::string::npos) << mixed.output;

    const Result passing = RunInspect(ShellQuote(library) + holding);
    EXPECT_EQ(passing.status, 0) << passing.output;
    EXPECT_EQ(passing.output.find("FAILED"), std::string::npos) << passing.output;
}

TEST_F(LocalizerInspectTest, RefusesWhatIsNoReadableLibrary) {
    const std::string library = SampleLibrary();
    const std::string bytes = testing::ReadFile(library);
    testing::WriteFile(File("garbage.DEU"), "MZ this is no library");
    testing::WriteFile(File("empty.DEU"), "");
    testing::WriteFile(File("truncated.DEU"), bytes.substr(0, bytes.size() / 2));
    const std::string truncatedForm = "TPF0\x06TX";  // the class name ends after two of its six letters
    // The explicit length 16 keeps the embedded zero bytes of the header part. The form data then
    // ends inside its class name.
    testing::WriteFile(File("BROKEN.dfm"), std::string("\xFF\x0A\x00" "BROKEN\x00\x30\x10\x07\x00\x00\x00", 16) + truncatedForm);
    const std::string broken = Library({File("BROKEN.dfm")});
    struct Case {
        std::string file;
        std::string message;
    };
    // A missing file and a directory both report "not found". Files that are not libraries report
    // an error number. A library whose form data ends early reports a form read error.
    const Case cases[] = {
        {File("missing.DEU"), "File " + File("missing.DEU") + " not found!"},
        {registry_.Dir().Path().string(), "File " + registry_.Dir().Path().string() + " not found!"},
        {File("garbage.DEU"), File("garbage.DEU") + " is not a valid library (error 193)"},
        {File("empty.DEU"), File("empty.DEU") + " is not a valid library (error 1006)"},
        {File("truncated.DEU"), File("truncated.DEU") + " is not a valid library (error 193)"},
        {broken, "Error reading form BROKEN: Stream read error"},
    };
    for (const Case& c : cases) {
        const Result result = RunInspect(ShellQuote(c.file) + " --expect-form TABOUTBOX");
        EXPECT_EQ(result.status, 1) << c.file;
        // The output must be exactly the message, so nothing of the listing is printed before a
        // refusal.
        EXPECT_EQ(result.output, c.message + "\n") << c.file;
    }
}

TEST_F(LocalizerInspectTest, ArgumentErrorsShowTheUsage) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "No library specified"},
        {"--expect-form TMAINFORM", "No library specified"},
        {"a.DEU b.DEU", "Invalid option b.DEU"},
        {"a.DEU --expect-nothing x", "Invalid option --expect-nothing"},
        {"a.DEU --expect-form", "Missing value for --expect-form"},
        {"a.DEU --expect-string Datei", "Invalid expectation --expect-string Datei"},
        {"a.DEU --expect-string x=Datei", "Invalid expectation --expect-string x=Datei"},
        {"a.DEU --expect-caption =Datei", "Invalid expectation --expect-caption =Datei"},
        {"a.DEU --expect-resource RT_RCDATA", "Invalid expectation --expect-resource RT_RCDATA"},
        {"a.DEU --expect-resource RT_RCDATA/", "Invalid expectation --expect-resource RT_RCDATA/"},
        {"a.DEU --expect-resource 10/X/German", "Invalid expectation --expect-resource 10/X/German"},
    };
    for (const auto& [arguments, message] : cases) {
        const Result result = RunInspect(arguments);
        // Argument errors exit with status 2, apart from the 1 of failed checks or unreadable
        // files.
        EXPECT_EQ(result.status, 2) << arguments;
        // rfind at position 0 checks that the output starts with the message followed by the usage
        // line.
        EXPECT_EQ(result.output.rfind(message + "\nUsage: localizer-inspect <library> ", 0), 0u) << result.output;
    }
}

}  // namespace
}  // namespace localizer
