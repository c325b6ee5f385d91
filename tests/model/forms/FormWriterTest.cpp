/*
 * Tests writing translated forms and reading them back. ReadFormText builds a component tree from
 * form text, and FormText prints a tree back as text. ObjectTextToBinary converts form text into
 * binary layout, and WriteTranslatedForm writes a whole resource form to a file. TModuleHelper
 * reads a form file, text or binary, and leaves its form text in a .TMP file beside it. Several
 * tests change shared state (the application hint, the hint handler, the warning handler, the
 * registry's root directory) and set it back before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "env/Application.h"
#include "env/Exception.h"
#include "env/TranslatorRegistry.h"
#include "env/UserNotices.h"
#include "env/WriteTarget.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/ObjectTextToResource.h"
#include "model/forms/TFormTextWriter.h"
#include "model/forms/TModuleHelper.h"
#include "model/forms/TParser.h"
#include "env/TSymbolFileStream.h"
#include "model/generation/WriteTranslatedForm.h"
#include "tests/model/forms/FormTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ScopedRegistry;
using testing::TempDir;
using testing::WriteFile;

// Builds a byte string from integers; each value is narrowed to char, so 0xFF gives the single
// byte 0xFF.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Holds a ScopedRegistry for the lifetime of each test, around the registry changes some tests
// make.
class FormWriterTest : public ::testing::Test {
protected:
    ScopedRegistry registry_;
};

// Quotes in text are printed as #39 and lines end in CR LF. An order index follows the class name
// without a space. Object ends print as "END" while collection item ends stay "end".
TEST_F(FormWriterTest, TextOfTheEdgeCases) {
    auto root = ReadFormText(
        "object Form1: TForm1\n"
        "  Caption = 'Don''t'\n"
        "  Hint = ''\n"
        "  Value = 1.5s\n"
        "  object Panel1: TPanel [1]\n"
        "    Caption = 'x'\n"
        "    Lines = ('a' 'b')\n"
        "  end\n"
        "  inherited Grid: TDBGrid\n"
        "    Columns = <item [3] Caption = 'A' end item Caption = 'B' end>\n"
        "    Data = {0A0B}\n"
        "  end\n"
        "end\n",
        nullptr);
    // Pieces of 64 characters or more, quotes included.
    root->Children[0]->FindProperty("Caption")->SetTranslation(std::string(150, 'w'));
    // The path starts at the child Panel1, not at Form1, and [1] picks the second list element,
    // 'b'. Its translation's CR LF is printed as #13#10 between quoted pieces.
    root->FindValue("Panel1.Lines[1]")->SetTranslation("line1\r\nline2");
    // The 150-character translation is split over three quoted pieces, each on its own line after
    // "Caption = " and joined with " + ".
    EXPECT_EQ(FormText(*root),
              "object Form1: TForm1\r\n"
              "  Caption = 'Don'#39't'\r\n"
              "  Hint = ''\r\n"
              "  Value = 1.5s\r\n"
              "  object Panel1: TPanel[1]\r\n"
              "    Caption = \r\n"
              "      'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww' + \r\n"
              "      'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww' + \r\n"
              "      'wwwwwwwwwwwwwwwwwwwwwwww'\r\n"
              "    Lines = (\r\n"
              "      'a'\r\n"
              "      'line1'#13#10'line2')\r\n"
              "  END\r\n"
              "  inherited Grid: TDBGrid\r\n"
              "    Columns = <\r\n"
              "      item[3]\r\n"
              "        Caption = 'A'\r\n"
              "      end\r\n"
              "      item\r\n"
              "        Caption = 'B'\r\n"
              "      end>\r\n"
              "    Data = {0A0B}\r\n"
              "  END\r\n"
              "END\r\n");
}

// A property added with FindOrAddProperty and true is left out of the text while it has no
// translation, and appears once it has one. A translated ptWString property makes FormText throw
// instead.
TEST_F(FormWriterTest, UserDefinedPropertiesAppearOnceTranslated) {
    auto root = ReadFormText("object Form1: TForm1 Caption = 'c' end", nullptr);
    TCHPropertyItem& hint = root->FindOrAddProperty("Hint", ptString, true);
    // Hint is already in the tree here, yet the output is unchanged.
    EXPECT_EQ(FormText(*root), "object Form1: TForm1\r\n  Caption = 'c'\r\nEND\r\n");
    hint.SetTranslation("Tip");
    EXPECT_EQ(FormText(*root), "object Form1: TForm1\r\n  Caption = 'c'\r\n  Hint = 'Tip'\r\nEND\r\n");
    TCHPropertyItem& wide = root->FindOrAddProperty("Wide", ptWString, true);
    EXPECT_EQ(FormText(*root), "object Form1: TForm1\r\n  Caption = 'c'\r\n  Hint = 'Tip'\r\nEND\r\n");
    wide.SetTranslation("w");
    try {
        FormText(*root);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown property type");
    }
}

// Each value is written as the only property of object A of class T. Its bytes must sit between
// the fixed head and two zero bytes.
TEST_F(FormWriterTest, BinaryLayoutOfEveryValue) {
    // Text -> binary, value by value, against the binary form layout.
    struct Case {
        const char* value;
        std::string bytes;
    } cases[] = {
        {"5", Bytes({2, 5})},
        {"-129", Bytes({3, 0x7F, 0xFF})},
        {"$10000", Bytes({4, 0, 0, 1, 0})},
        {"4294967296", Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"1.5", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
        {"1.5s", Bytes({15, 0, 0, 0xC0, 0x3F})},
        {"12345c", Bytes({16, 0x39, 0x30, 0, 0, 0, 0, 0, 0})},
        {"2d", Bytes({17, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"'ab'", Bytes({6, 2, 'a', 'b'})},
        {"#300", Bytes({18, 1, 0, 0, 0, 0x2C, 0x01})},
        {"Ident", Bytes({7, 5, 'I', 'd', 'e', 'n', 't'})},
        {"FALSE", Bytes({8})},
        {"true", Bytes({9})},
        {"NIL", Bytes({13})},
        {"Null", Bytes({0})},
        {"{0AFF}", Bytes({10, 2, 0, 0, 0, 0x0A, 0xFF})},
        {"[a, b]", Bytes({11, 1, 'a', 1, 'b', 0})},
        {"[]", Bytes({11, 0})},
        {"(1 'x')", Bytes({1, 2, 1, 6, 1, 'x', 0})},
        {"<item X = 1 end item [3] end>", Bytes({14, 1, 1, 'X', 2, 1, 0, 2, 3, 1, 0, 0})},
    };
    // Each name is preceded by its length byte, 1 here for the one-letter class T, object name A
    // and property P.
    const std::string head = std::string("TPF0") + Bytes({1, 'T', 1, 'A', 1, 'P'});
    for (const Case& c : cases) {
        TStringStream text(std::string("object A: T P = ") + c.value + " end");
        std::string binary;
        ObjectTextToBinary(text, binary);
        EXPECT_EQ(binary, head + c.bytes + Bytes({0, 0})) << c.value;
    }
    // A 300-character string cannot take a one-byte length like 'ab' above. Its length follows the
    // type byte as four bytes, low byte first: 300 is 0x012C, written 0x2C 0x01 0 0.
    std::string lstring;
    TStringStream text("object A: T P = '" + std::string(300, 'z') + "' end");
    ObjectTextToBinary(text, lstring);
    EXPECT_EQ(lstring.substr(head.size(), 5), Bytes({12, 0x2C, 1, 0, 0}));
    // Object prefixes: inherited 1, order index 2, inline 4.
    TStringStream prefixed("inherited A: T object B: U [2] end inline C: V end end");
    std::string binary;
    ObjectTextToBinary(prefixed, binary);
    // Each object's prefix byte carries its flags in the low bits; B's order index 2 follows its
    // 0xF2 byte before the class name U. The nested ends close B, C and A in turn.
    EXPECT_EQ(binary, std::string("TPF0") + Bytes({0xF1, 1, 'T', 1, 'A', 0, 0xF2, 2, 2, 1, 'U', 1, 'B', 0, 0, 0xF4, 1,
                                                   'V', 1, 'C', 0, 0, 0}));
}

// Writes through a path with %DelphiRootDir% in it. It checks the hints shown, the resource header
// with its size field, and that a failed write leaves no trace.
TEST_F(FormWriterTest, WritesResourceFormAndRemovesTheTemporaryFile) {
    TempDir dir;
    auto root = ReadFormText("object Form1: TMyForm\n  Caption = 'c'\nend\n", nullptr);
    TheApplication().SetHint("before");
    std::vector<std::string> hints;
    auto previous = TheApplication().OnHint;
    // The handler is swapped only around the write, so exactly two hints are collected: the
    // progress message, then the hint that was showing before.
    TheApplication().OnHint = [&](const std::string& h) { hints.push_back(h); };
    TranslatorRegistry().DirectoriesKey->SetDelphiRootDir(dir.Path().string());
    WriteTranslatedForm(*root, "%DelphiRootDir%\\Out.dfm");
    TheApplication().OnHint = previous;
    EXPECT_EQ(hints, (std::vector<std::string>{"Writing '%DelphiRootDir%\\Out.dfm'...", "before"}));
    const std::string bytes = ReadFile(dir.File("Out.dfm"));
    // The class name TMyForm appears upper-cased in the resource header.
    const std::string header = Bytes({0xFF, 0x0A, 0}) + "TMYFORM" + Bytes({0, 0x30, 0x10});
    ASSERT_GT(bytes.size(), header.size() + 4);
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    // Reads the two low bytes of the four-byte size field, little-endian. The field must equal the
    // byte count after it, and those bytes start with "TPF0".
    const uint32_t size = static_cast<uint8_t>(bytes[header.size()]) | static_cast<uint8_t>(bytes[header.size() + 1]) << 8;
    EXPECT_EQ(size, bytes.size() - header.size() - 4);
    EXPECT_EQ(bytes.substr(header.size() + 4, 4), "TPF0");
    EXPECT_FALSE(fs::exists(dir.File("Out.TMP")));
    // A conversion error leaves the target as it was and no temporary file.
    root->FindProperty("Caption")->SetRead(ptInteger, "-");
    EXPECT_THROW(WriteTranslatedForm(*root, dir.File("Out.dfm")), EConvertError);
    EXPECT_EQ(ReadFile(dir.File("Out.dfm")), bytes);
    EXPECT_FALSE(fs::exists(dir.File("Out.TMP")));
    EXPECT_EQ(TheApplication().Hint(), "before");
    // An unwritable target.
    root->FindProperty("Caption")->SetRead(ptString, "c");
    // The missing subdirectories make creating the file fail with EFileError.
    EXPECT_THROW(WriteTranslatedForm(*root, dir.File("no/dir/Out.dfm")), EFileError);
    TheApplication().SetHint("");
}

// Writing keeps the case-insensitive lookups of the directory true: the forms are found under
// another case, the temporary files are gone, files another program adds are found.
TEST_F(FormWriterTest, LookupsSeeTheWrittenFormsAndNoTemporaryFile) {
    TempDir dir;
    auto root = ReadFormText("object Form1: TMyForm\n  Caption = 'c'\nend\n", nullptr);
    // When no file matches in any letter case, ModelFilePath returns the asked path unchanged.
    EXPECT_EQ(ModelFilePath(dir.File("unit1.dfm")), dir.File("unit1.dfm")) << "nothing there yet";
    // Two rounds check that overwriting an existing form and adding a second one both keep the
    // lookups right.
    for (int round = 0; round < 2; ++round) {
        WriteTranslatedForm(*root, dir.File("Unit1.DFM"));
        // A leftover temporary file in any case would be returned here under its own name, so
        // getting the asked path back means none exists.
        EXPECT_EQ(ModelFilePath(dir.File("UNIT1.tmp")), dir.File("UNIT1.tmp")) << "no temporary file";
        WriteTranslatedForm(*root, dir.File("Unit2.DFM"));
    }
    EXPECT_EQ(ModelFilePath(dir.File("unit1.dfm")), dir.File("Unit1.DFM"));
    EXPECT_EQ(ModelFilePath(dir.File("UNIT2.dfm")), dir.File("Unit2.DFM"));
    EXPECT_EQ(ModelFilePath(dir.File("Unit2.tmp")), dir.File("Unit2.tmp"));
    // Written directly rather than through WriteTranslatedForm, so the lookup must notice a file
    // that appeared outside the writer.
    WriteFile(dir.File("Unit3.DFM"), "x");
    EXPECT_EQ(ModelFilePath(dir.File("unit3.dfm")), dir.File("Unit3.DFM"));
}

TEST_F(FormWriterTest, BinaryAndTextFormGiveTheSameTree) {
    TempDir dir;
    const std::string text =
        "inherited Form1: TForm1\r\n"
        "  Caption = 'caf'#233' '#39'x'#39#13#10\r\n"
        "  Width = 100000\r\n"
        "  Big = -5000000000\r\n"
        "  Value = 0.1\r\n"
        "  S = 2.5s\r\n"
        "  C = 15000c\r\n"
        "  D = 39968.4361700810d\r\n"
        "  E = 1E300\r\n"
        "  Style = [fsBold,fsItalic]\r\n"
        "  Flags = []\r\n"
        "  Null = Null\r\n"
        "  Data = {" + std::string(300, 'A') + "}\r\n"
        "  Long = '" + std::string(200, 'y') + "' + '" + std::string(200, 'y') + "'\r\n"
        "  inline Frame: TFrame [3]\r\n"
        "    Items.Strings = ('a' ('b' 'c') <item [2] X = 1 end>)\r\n"
        "    Cols = <item X = 'q' Sub = <item end> end>\r\n"
        "    Empty = ()\r\n"
        "  end\r\n"
        "  object TPanel\r\n"
        "  end\r\n"
        "end\r\n";
    WriteFile(dir.File("Text.dfm"), text);
    TModuleHelper fromText(dir.File("Text.dfm"), nullptr, true);
    // The written file is binary, so reading it back runs the binary reader over every kind of
    // value in the text above.
    WriteTranslatedForm(*fromText.Root, dir.File("Binary.dfm"));
    TModuleHelper fromBinary(dir.File("Binary.dfm"), nullptr, true);
    EXPECT_EQ(testing::FirstDifference(testing::Dump(*fromText.Root), testing::Dump(*fromBinary.Root)), "");
    // After the binary round trip these values read back as plain numbers, without the c suffix of
    // the text.
    EXPECT_EQ(fromBinary.Root->FindValue("Form1.Value")->Original(), "0.1");
    EXPECT_EQ(fromBinary.Root->FindValue("Form1.C")->Original(), "15000");
    EXPECT_EQ(fromBinary.Root->FindValue("Form1.Big")->Original(), "-5000000000");
    // The form text of the binary form is left in the .TMP file beside it.
    const std::string tmp = ReadFile(dir.File("Binary.TMP"));
    EXPECT_EQ(tmp.substr(0, 32), "inherited Form1: TForm1\r\n  Capti");
    EXPECT_EQ(ReadFile(dir.File("Text.TMP")), text);
    // Without the resource header a binary form is not recognised.
    const std::string binary = ReadFile(dir.File("Binary.dfm"));
    // Cutting off everything before "TPF0" drops the resource header. The reader then takes the
    // file as text, and the parser fails.
    WriteFile(dir.File("Bare.dfm"), binary.substr(binary.find("TPF0")));
    EXPECT_THROW(TModuleHelper(dir.File("Bare.dfm"), nullptr, true), EParserError);
}

// Links planted beside a form and at a translated form's path: reading leaves the form text
// beside the form only in a file of its own, writing never goes through a link.
TEST_F(FormWriterTest, LinksAtThePathsOfFormFilesAreNeverWrittenThrough) {
    TempDir dir;
    fs::create_directory(dir.Path() / "DEU");
    const std::string victim = dir.File("victim.txt");
    WriteFile(victim, "the user's own file\n");
    const std::string text = "object Form1: TForm1\r\n  Caption = 'c'\r\nend\r\n";
    WriteFile(dir.File("Main.dfm"), text);
    // A link at the .TMP path that reading would fill. Reading warns and does not write the form
    // text through it.
    fs::create_symlink(victim, dir.File("Main.TMP"));
    std::vector<std::string> warnings;
    const WarningHandler previous = SetWarningHandler([&](const std::string& w) { warnings.push_back(w); });
    TModuleHelper module(dir.File("Main.dfm"), nullptr, true);
    EXPECT_EQ(module.Root->FindValue("Form1.Caption")->Original(), "c") << "the form is read all the same";
    EXPECT_EQ(warnings, std::vector<std::string>{dir.File("Main.TMP") + " is a symbolic link and is not written through"});

    // A link at the target's .TMP path: the write still succeeds, and the link is left in place.
    fs::create_symlink(victim, dir.File("DEU/Main.TMP"));
    WriteTranslatedForm(*module.Root, dir.File("DEU/Main.dfm"));
    EXPECT_TRUE(fs::is_symlink(dir.File("DEU/Main.TMP")));
    EXPECT_EQ(ReadFile(dir.File("DEU/Main.dfm")).substr(0, 3), Bytes({0xFF, 0x0A, 0}));

    // A link at the target path itself makes the write throw EFileRefused. After all three cases
    // the linked file keeps its content.
    fs::create_symlink(victim, dir.File("DEU/Other.dfm"));
    EXPECT_THROW(WriteTranslatedForm(*module.Root, dir.File("DEU/Other.dfm")), EFileRefused);
    EXPECT_TRUE(fs::is_symlink(dir.File("DEU/Other.dfm")));
    EXPECT_EQ(ReadFile(victim), "the user's own file\n");

    // A read-only copy beside the form is kept, and said so.
    warnings.clear();
    WriteFile(dir.File("Text.dfm"), text);
    WriteFile(dir.File("Text.TMP"), "kept");
    // Mode 0444 makes the existing .TMP read-only. Reading keeps its content and reports it in a
    // warning.
    fs::permissions(dir.File("Text.TMP"), fs::perms(0444));
    TModuleHelper readOnly(dir.File("Text.dfm"), nullptr, true);
    EXPECT_EQ(ReadFile(dir.File("Text.TMP")), "kept");
    EXPECT_EQ(warnings, std::vector<std::string>{dir.File("Text.TMP") + " is read-only"});
    // Set back only here, so the warnings of both reads above are collected.
    SetWarningHandler(previous);
}

TEST_F(FormWriterTest, BinaryReadingErrors) {
    TempDir dir;
    auto root = ReadFormText("object Form1: TForm1 Caption = 'c' Items = (1 2) end", nullptr);
    const std::string good = TranslatedFormBytes(*root);
    struct Case {
        std::string bytes;
        const char* message;
    } cases[] = {
        {good.substr(0, good.size() - 3), "Stream read error"},
        {good.substr(0, 20), "Stream read error"},
        {Bytes({0xFF, 0x0A, 0, 'A', 0, 0x30, 0x10, 4, 0, 0, 0}) + "TPF1", "Invalid stream format"},
        {Bytes({0xFF, 0x0A, 0, 0xFF, 1, 0, 0x30, 0x10, 4, 0, 0, 0}) + "TPF0" + Bytes({1, 'T', 0, 1, 'P', 99}),
         "Invalid property value"},
        {Bytes({0xFF, 0x0A, 0, 'A', 0, 0x30, 0x10, 4, 0, 0, 0}) + "TPF0" + Bytes({1, 'T', 0, 1, 'P', 14, 6, 0}),
         "Invalid property value"},
        {Bytes({0xFF, 0x0A, 0, 'A', 0, 0x30, 0x10, 4, 0, 0, 0}) + "TPF0" + Bytes({1, 'T', 0, 1, 'P', 12, 0xFF, 0xFF, 0xFF, 0x7F}),
         "Stream read error"},
    };
    for (const Case& c : cases) {
        WriteFile(dir.File("Bad.dfm"), c.bytes);
        try {
            TModuleHelper module(dir.File("Bad.dfm"), nullptr, true);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            // Each message names the form and its .TMP, then two carriage returns, then the
            // reason.
            const std::string prefix = "Error reading and parsing file(s) " + dir.File("Bad.dfm") + " / " + dir.File("Bad.TMP") + ":\r\r";
            EXPECT_EQ(e.Message(), prefix + c.message);
        }
    }
    // A wide and a UTF-8 string are converted to the system code page (1252 here).
    std::string wide = Bytes({0xFF, 0x0A, 0, 'A', 0, 0x30, 0x10, 4, 0, 0, 0}) + "TPF0" +
                       Bytes({1, 'T', 1, 'A', 1, 'W', 18, 2, 0, 0, 0, 0xE9, 0, 0xAC, 0x20, 1, 'U', 20, 3, 0, 0, 0,
                              0xC2, 0xA9, 'x', 1, 'I', 19, 1, 0, 0, 0, 0, 0, 0, 0x80, 0, 0});
    WriteFile(dir.File("Wide.dfm"), wide);
    // Wide, UTF-8 and 64-bit integer values are read from hand-built binary bytes. The strings
    // arrive converted to code page 1252, as the expected texts show.
    TModuleHelper module(dir.File("Wide.dfm"), nullptr, true);
    EXPECT_EQ(module.Root->FindValue("A.W")->Original(), "\xE9\x80");
    EXPECT_EQ(module.Root->FindValue("A.U")->Original(), "\xA9x");
    EXPECT_EQ(module.Root->FindValue("A.I")->Original(), "-9223372036854775807");
}

TEST_F(FormWriterTest, ImportTranslations) {
    TempDir dir;
    // The other form differs in the root Caption, lacks Hint, and adds Extra under B; B.Caption is
    // equal in both files.
    WriteFile(dir.File("Unit1.dfm"), "object Form1: TForm1 Caption = 'Hello' Hint = 'h' object B: TButton Caption = 'OK' end end");
    WriteFile(dir.File("Other.DFM"), "object Form1: TForm1 Caption = 'Hallo' object B: TButton Caption = 'OK' Extra = 'e' end end");
    TModuleHelper module(dir.File("Unit1.dfm"), nullptr, true);
    module.ImportTranslations(dir.File("Other.DFM"));
    // Only the differing value becomes a translation. The equal B.Caption and the missing Hint
    // stay untranslated, and Extra, found only in the imported file, is not added.
    EXPECT_EQ(module.Root->FindValue("Form1.Caption")->Translation(), "Hallo");
    EXPECT_EQ(module.Root->FindValue("Form1.Caption")->State, tsTranslated);
    EXPECT_EQ(module.Root->FindValue("B.Caption")->State, tsUntranslated);
    EXPECT_EQ(module.Root->FindValue("Form1.Hint")->State, tsUntranslated);
    EXPECT_EQ(module.Root->FindValue("B.Extra"), nullptr);
    try {
        // Importing from this path, a .txt file that was never written, is rejected with "Invalid
        // File".
        module.ImportTranslations(dir.File("Other.txt"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid File");
    }
    // Reload reads the changed file again.
    WriteFile(dir.File("Unit1.dfm"), "object Form1: TForm1 Caption = 'New' end");
    // Reload reads the form file again, so Original shows the new caption, and FileDate holds a
    // value once more.
    module.Reload();
    EXPECT_EQ(module.Root->FindValue("Form1.Caption")->Original(), "New");
    EXPECT_GT(module.FileDate, 40000.0);
}

}  // namespace
}  // namespace localizer
