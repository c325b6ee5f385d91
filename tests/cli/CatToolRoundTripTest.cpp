// Round trips through the translators' own tools, as a translator would make them: our XLIFF and
// TMX go into translate-toolkit (its Python API and converters), Qt's lconvert and OmegaT (console
// mode), their files come back with localizer-xchg and localizer-tm, and localizer-cli builds the
// library, whose texts are checked.
#include <gtest/gtest.h>

#include <filesystem>

#include "LibraryContents.h"
#include "tests/interchange/XmlLint.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ShellQuote;
using testing::WriteFile;

// status stays -1 until Shell stores the command's exit status.
struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun Shell(const std::string& command) {
    ToolRun run;
    // Redirecting stderr into stdout puts a tool's error text into output, which the assertions
    // print on failure.
    run.status = testing::RunCommand(command + " 2>&1", &run.output);
    return run;
}

// The absolute path under the binary directory runs the freshly built tools rather than whatever
// the search path finds.
std::string Program(const std::string& name) { return std::string(LOCALIZER_BINARY_DIR) + "/src/cli/" + name; }

// command -v exits 0 only when the shell finds the command, so a missing tool makes the test skip
// instead of fail.
bool Installed(const std::string& command) { return testing::RunCommand("command -v " + command) == 0; }

// translate-toolkit is a module of Debian's Python, which a python3 earlier on the path may lack.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kLconvert = "/usr/lib/qt6/bin/lconvert";

// String ids under which the built library holds the first three kItalian texts;
// ExpectItalianLibrary reads them back by these ids.
constexpr int kLicense = 65519, kConfirmExit = 65524, kUntitled = 65522;

// The Italian texts the translators give, by source.
const std::vector<std::pair<std::string, std::string>> kItalian = {
    {"This program is free to use.\tNo warranty.", "Questo programma \xC3\xA8 gratuito.\tNessuna garanzia."},
    {"There are unsaved changes.\r\nSave them before you quit?", "Ci sono modifiche non salvate.\r\nSalvarle prima di uscire?"},
    {"Untitled", "Senza titolo"},
    {"Demo Orders - order entry for a small shop", "Ordini demo - gestione ordini per un piccolo negozio"},
};

// The translations as a Python dictionary literal.
std::string PythonTranslations() {
    // Each text becomes a single-quoted Python literal. Tab, CR and LF become escape sequences,
    // and a quote or backslash gets a backslash before it, so a tab is written as the two
    // characters \t and Python reads back the tab. Other bytes go through unchanged. The trailing
    // ", " before "}" is valid Python.
    std::string text = "{";
    for (const auto& [source, target] : kItalian) {
        const auto literal = [](const std::string& value) {
            std::string out = "'";
            for (char c : value) {
                if (c == '\t') out += "\\t";
                else if (c == '\r') out += "\\r";
                else if (c == '\n') out += "\\n";
                else if (c == '\'' || c == '\\') out += std::string("\\") + c;
                else out += c;
            }
            return out + "'";
        };
        text += literal(source) + ": " + literal(target) + ", ";
    }
    return text + "}";
}

class CatToolRoundTrip : public ::testing::Test {
protected:
    CatToolRoundTrip() {
        // Every test works on its own copy of the demo project inside the temporary directory, so
        // files the tools write never touch the source tree.
        fs::copy(fs::path(LOCALIZER_SOURCE_DIR) / "examples/DemoApp", dir_.Path(), fs::copy_options::recursive);
    }
    std::string File(const std::string& name) const { return dir_.File(name); }
    std::string Project() const { return ShellQuote(File("DemoApp.dpr")); }

    void WriteXliff(const std::string& fileName, const std::string& options = {}) {
        // options is appended with no separator, so callers pass it with a leading blank, as " -T"
        // below. A failed ASSERT in this void helper returns from the helper only.
        const ToolRun run = Shell(Program("localizer-xchg") + " " + Project() + " -LITA -W" + ShellQuote(fileName) + options);
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // Reads the file back without accepting any doubtful unit, and gives what was printed.
    std::string ReadXliff(const std::string& fileName) {
        // EXPECT is used because a fatal assertion cannot stand in a function returning a value.
        // The output carries the "Units applied" count the tests search for.
        const ToolRun run = Shell(Program("localizer-xchg") + " " + Project() + " -LITA -R" + ShellQuote(fileName) + " -Ano");
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    void RunPython(const std::string& script) {
        // Writing the script to a file spares quoting a multi-line program for the shell.
        WriteFile(File("script.py"), script);
        const ToolRun run = Shell(std::string(kPython) + " " + ShellQuote(File("script.py")));
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // The library holds every Italian text, control characters real.
    void ExpectItalianLibrary() {
        // The build must write ITA/DemoApp.ITA, which is read back below.
        const ToolRun run = Shell(Program("localizer-cli") + " " + Project() + " -LITA -G -C");
        ASSERT_EQ(run.status, 0) << run.output;
        const LibraryContents library = ReadLibraryContents(File("ITA/DemoApp.ITA"));
        EXPECT_EQ(library.Strings.at(kLicense), kItalian[0].second);
        EXPECT_EQ(library.Strings.at(kConfirmExit), kItalian[1].second);
        EXPECT_EQ(library.Strings.at(kUntitled), kItalian[2].second);
        ASSERT_TRUE(library.Version.has_value());
        bool description = false;
        // Only the FileDescription version string is compared; if the key came twice, the last one
        // would decide.
        for (const auto& [key, value] : library.Version->Strings)
            if (key == "FileDescription") description = value == kItalian[3].second;
        EXPECT_TRUE(description) << "the version string came back";
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

// Targets set with translate-toolkit's own API, marked translated as its users do.
TEST_F(CatToolRoundTrip, TranslateToolkitApi) {
    if (!Installed(std::string(kPython) + " -c 'import translate'")) GTEST_SKIP() << "needs translate-toolkit";
    WriteXliff(File("it.xlf"));
    // Each matching unit gets its target and is marked neither fuzzy nor unapproved, so reading it
    // back applies it. The four kItalian texts give "Units applied: 4".
    RunPython("from translate.storage import factory\n"
              "texts = " + PythonTranslations() + "\n"
              "store = factory.getobject(" + ShellQuote(File("it.xlf")) + ")\n"
              "for unit in store.units:\n"
              "    if unit.source in texts:\n"
              "        unit.target = texts[unit.source]\n"
              "        unit.markfuzzy(False)\n"
              "        unit.markapproved(True)\n"
              "store.save()\n");
    EXPECT_NE(ReadXliff(File("it.xlf")).find("\nUnits applied: 4\n"), std::string::npos);
    ExpectItalianLibrary();
}

// xliff2po, the translator's PO file, then back through po2xliff with our file as template, and
// through pomerge (which writes an empty target for every untranslated entry).
TEST_F(CatToolRoundTrip, TranslateToolkitPoConverters) {
    if (!Installed("xliff2po") || !Installed("po2xliff") || !Installed("pomerge")) GTEST_SKIP() << "needs translate-toolkit";
    WriteXliff(File("it.xlf"));
    // The PO file is only a step: targets are set in it, and both converters then build XLIFF from
    // it with it.xlf as template.
    ASSERT_EQ(Shell("xliff2po -i " + ShellQuote(File("it.xlf")) + " -o " + ShellQuote(File("it.po"))).status, 0);
    RunPython("from translate.storage import factory\n"
              "texts = " + PythonTranslations() + "\n"
              "store = factory.getobject(" + ShellQuote(File("it.po")) + ")\n"
              "for unit in store.units:\n"
              "    if unit.source in texts:\n"
              "        unit.target = texts[unit.source]\n"
              "store.save()\n");
    // Both converters must succeed before either result is read.
    for (const std::string& command :
         {"po2xliff -t " + ShellQuote(File("it.xlf")) + " -i " + ShellQuote(File("it.po")) + " -o " + ShellQuote(File("po2xliff.xlf")),
          "pomerge -t " + ShellQuote(File("it.xlf")) + " -i " + ShellQuote(File("it.po")) + " -o " + ShellQuote(File("pomerge.xlf"))}) {
        const ToolRun run = Shell(command);
        ASSERT_EQ(run.status, 0) << command << run.output;
    }
    EXPECT_NE(ReadXliff(File("po2xliff.xlf")).find("\nUnits applied: 4\n"), std::string::npos) << "matched by id";
    // Removing the ITA folder before the second read makes that count, and the library below,
    // depend on the pomerge file rather than on the po2xliff read before it.
    fs::remove_all(File("ITA"));
    const std::string merged = ReadXliff(File("pomerge.xlf"));
    EXPECT_NE(merged.find("\nUnits applied: 4\n"), std::string::npos) << merged;
    // The pomerge file holds empty targets, yet four units still apply.
    EXPECT_NE(ReadFile(File("pomerge.xlf")).find("<target></target>"), std::string::npos) << "empty targets came and changed nothing";
    ExpectItalianLibrary();
}

// Qt Linguist's files: .xlf to .ts, translated there, and back; lconvert names no <file> original.
TEST_F(CatToolRoundTrip, QtLconvert) {
    if (!fs::exists(kLconvert)) GTEST_SKIP() << "needs qt6-l10n-tools";
    WriteXliff(File("it.xlf"));
    ASSERT_EQ(Shell(std::string(kLconvert) + " -i " + ShellQuote(File("it.xlf")) + " -o " + ShellQuote(File("it.ts"))).status, 0);
    RunPython("import xml.etree.ElementTree as tree\n"
              "texts = " + PythonTranslations() + "\n"
              "texts = {source.replace('\\r\\n', '\\n'): target.replace('\\r\\n', '\\n') for source, target in texts.items()}\n"
              "document = tree.parse(" + ShellQuote(File("it.ts")) + ")\n"
              "for message in document.iter('message'):\n"
              "    source = message.find('source').text\n"
              "    if source in texts:\n"
              "        translation = message.find('translation')\n"
              "        translation.text = texts[source]\n"
              "        translation.attrib.pop('type', None)\n"
              "document.write(" + ShellQuote(File("it.ts")) + ", encoding='utf-8', xml_declaration=True)\n");
    ASSERT_EQ(Shell(std::string(kLconvert) + " -i " + ShellQuote(File("it.ts")) + " -o " + ShellQuote(File("back.xlf"))).status, 0);
    // lconvert writes an empty original attribute, and four units still apply, so units are
    // matched without the file's original. ExpectItalianLibrary still expects the CRLF of
    // kItalian, though only LF went into the .ts.
    EXPECT_NE(ReadFile(File("back.xlf")).find("original=\"\""), std::string::npos);
    EXPECT_NE(ReadXliff(File("back.xlf")).find("\nUnits applied: 4\n"), std::string::npos);
    ExpectItalianLibrary();
}

// OmegaT translates only units with a target: -T gives every unit one. Its project memory holds
// our TMX export, whose exact matches it fills in; its own TMX (1.1) goes back into our memory.
// The file also carries the memory's fuzzy matches as alt-trans, which OmegaT reads past.
TEST_F(CatToolRoundTrip, OmegaTConsoleMode) {
    if (!Installed("omegat")) GTEST_SKIP() << "needs omegat";
    std::string units;
    // The memory gains a near copy of the description with "store" for "shop"; its target becomes
    // the fuzzy proposal checked below.
    std::vector<std::pair<std::string, std::string>> memory = kItalian;
    memory.emplace_back("Demo Orders - order entry for a small store", "Ordini demo - gestione ordini per un piccolo emporio");
    for (const auto& [source, target] : memory) {
        const auto xml = [](std::string text) {
            // CR becomes a character reference because an XML parser turns a raw CR into LF, which
            // would change the texts with line breaks.
            for (size_t at; (at = text.find('\r')) != std::string::npos;) text.replace(at, 1, "&#13;");
            return text;
        };
        units += "<tu><tuv xml:lang=\"en-US\"><seg>" + xml(source) + "</seg></tuv><tuv xml:lang=\"it-IT\"><seg>" + xml(target) +
                 "</seg></tuv></tu>";
    }
    WriteFile(File("team.tmx"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmx version=\"1.4\"><header creationtool=\"t\" "
                                "creationtoolversion=\"1\" segtype=\"block\" o-tmf=\"t\" adminlang=\"en\" srclang=\"en-US\" "
                                "datatype=\"plaintext\"/><body>" + units + "</body></tmx>");
    // This hand-made TMX 1.4 fills our memory first; the export and the alt-trans proposal below
    // rest on it.
    ASSERT_EQ(Shell(Program("localizer-tm") + " import " + ShellQuote(File("team.tmx"))).status, 0);

    const std::string omegat = File("omegat");
    // OmegaT's project layout; the project file below points every folder at its default under
    // this one.
    for (const char* folder : {"source", "target", "tm/auto", "glossary", "dictionary", "omegat"})
        fs::create_directories(fs::path(omegat) / folder);
    WriteFile(omegat + "/omegat.project",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<omegat><project version=\"1.0\">"
              "<source_dir>__DEFAULT__</source_dir><source_dir_excludes/><target_dir>__DEFAULT__</target_dir>"
              "<tm_dir>__DEFAULT__</tm_dir><glossary_dir>__DEFAULT__</glossary_dir><glossary_file>__DEFAULT__</glossary_file>"
              "<dictionary_dir>__DEFAULT__</dictionary_dir><source_lang>en-US</source_lang><target_lang>it-IT</target_lang>"
              "<source_tok>org.omegat.tokenizer.LuceneEnglishTokenizer</source_tok>"
              "<target_tok>org.omegat.tokenizer.LuceneItalianTokenizer</target_tok><sentence_seg>false</sentence_seg>"
              "<support_default_translations>true</support_default_translations><remove_tags>false</remove_tags>"
              "</project></omegat>\n");
    // Exporting the Italian memory into tm/auto lets OmegaT fill exact matches from it.
    const ToolRun exported = Shell(Program("localizer-tm") + " export " + ShellQuote(omegat + "/tm/auto/memory.tmx") + " -LITA");
    ASSERT_EQ(exported.status, 0) << exported.output;
    // Placed in OmegaT's source folder, this file is what OmegaT translates into target/it.xlf.
    WriteXliff(omegat + "/source/it.xlf", " -T");
    const std::string written = ReadFile(omegat + "/source/it.xlf");
    // "shop" and "store": 3 steps of 43 characters.
    const size_t proposal = written.find("<alt-trans match-quality=\"93\" origin=\"memory\">");
    ASSERT_NE(proposal, std::string::npos) << written;
    // The first source and target after the proposal's start must be the store entry, so the
    // alt-trans carries the memory's text and its Italian target.
    EXPECT_EQ(written.find("<source>Demo Orders - order entry for a small store</source>", proposal),
              written.find("<source>", proposal));
    EXPECT_EQ(written.find("<target>Ordini demo - gestione ordini per un piccolo emporio</target>", proposal),
              written.find("<target>", proposal));
    std::string messages;
    // ValidateXliff must return 0, and messages is printed when it does not.
    EXPECT_EQ(testing::ValidateXliff(omegat + "/source/it.xlf", &messages), 0) << messages;

    // HOME points into the temporary directory so OmegaT writes its user settings there.
    const ToolRun translated = Shell("HOME=" + ShellQuote(File("home")) + " omegat " + ShellQuote(omegat) + " --mode=console-translate");
    ASSERT_EQ(translated.status, 0) << translated.output;
    const std::string read = ReadXliff(omegat + "/target/it.xlf");
    // OmegaT's XLIFF filter reads a carriage return as nothing, so the text with a line break no
    // longer matches its memory entry and stays untranslated.
    EXPECT_NE(read.find("\nUnits applied: 3\n"), std::string::npos) << read;

    const ToolRun imported = Shell(Program("localizer-tm") + " import " + ShellQuote(omegat + "/omegat-omegat.tmx"));
    EXPECT_EQ(imported.status, 0) << imported.output;
    // Zero added translations shows that every entry in OmegaT's memory was already in ours.
    EXPECT_NE(imported.output.find("\nTranslations added: 0\n"), std::string::npos) << "OmegaT's memory is ours: " << imported.output;

    const ToolRun run = Shell(Program("localizer-cli") + " " + Project() + " -LITA -G -C");
    ASSERT_EQ(run.status, 0) << run.output;
    const LibraryContents library = ReadLibraryContents(File("ITA/DemoApp.ITA"));
    // The line-break text is not compared because it stayed untranslated; the tab text shows the
    // tab survived OmegaT's round trip.
    EXPECT_EQ(library.Strings.at(kLicense), kItalian[0].second) << "the tab matched the memory's";
    EXPECT_EQ(library.Strings.at(kUntitled), kItalian[2].second);
}

}  // namespace
}  // namespace localizer
