// TMX 1.4b of the translation memory: a written file validates against the document type, a
// memory of two languages survives export and import, what the memory cannot store is counted,
// and bad files are refused before anything is added.
#include <gtest/gtest.h>

#include <filesystem>

#include "XmlLint.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/MemoryTmxExport.h"
#include "interchange/MemoryTmxImport.h"
#include "interchange/TmxReader.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

using testing::ReadFile;
using testing::WriteFile;

using testing::kGerman;
using testing::kFrench;
using testing::kSwissGerman;
using testing::kEnglish;

// A memory in a directory of its own.
struct Memory {
    // create_directories runs for its effect, so the directory exists before TdatCommon is built
    // from it. Both branches pass the same path.
    explicit Memory(const std::string& directory)
        : common(std::filesystem::create_directories(directory) ? directory : directory), history(common) {}

    // Wraps the out-parameter of GetTranslations into a returned vector.
    std::vector<std::string> Translations(const std::string& source, LangID language) {
        std::vector<std::string> list;
        history.GetTranslations(source, language, list);
        return list;
    }

    TdatCommon common;
    TdatTranslationHistory history;
};

class Tmx : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return dir_.File(name); }

    // The text always goes to in.tmx, so every error message starts with that path.
    TTmxImportResult Import(Memory& memory, const std::string& text, const std::vector<LangID>& languages = {}) {
        WriteFile(File("in.tmx"), text);
        return ImportTmxIntoMemory(memory.history, File("in.tmx"), languages);
    }

    // Wraps the given units in a minimal TMX 1.4 document with the given srclang.
    static std::string Document(const std::string& units, const std::string& srclang = "en-US") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header creationtool=\"t\" "
               "creationtoolversion=\"1\" segtype=\"block\" o-tmf=\"t\" adminlang=\"en\" srclang=\"" +
               srclang + "\" datatype=\"plaintext\"/><body>" + units + "</body></tmx>\n";
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

TEST_F(Tmx, AMemoryOfTwoLanguagesSurvivesExportAndImport) {
    Memory first(File("first"));
    first.history.AddTranslation("File", "Datei", kGerman);
    first.history.AddTranslation("File", "Fichier", kFrench);
    first.history.AddTranslation("&Open...\r\n<all>", "\xD6&ffnen...\r\n<alle>", kGerman);
    first.history.AddTranslation("Bell\x07", "Glocke\x07", kGerman);
    first.history.AddTranslation("Caf\xE9", "Caf\xE9", kFrench);
    first.history.StoreResStrTranslation("Main_SHello", kGerman, "Hallo");

    // English is the source language, and the empty list exports every language. That gives 4
    // units (File, the Open text, Bell, the accented text) and 5 translations.
    const TTmxExportResult exported = ExportMemoryToTmx(first.common.Database(), File("memory.tmx"), kEnglish, {});
    EXPECT_EQ(exported.Units, 4);
    EXPECT_EQ(exported.Translations, 5) << "the resource-string entry is no text and stays out";
    std::string messages;
    EXPECT_EQ(testing::ValidateTmx(File("memory.tmx"), &messages), 0) << messages << ReadFile(File("memory.tmx"));
    const std::string text = ReadFile(File("memory.tmx"));
    // CR is written as &#13; while LF stays literal, and "&", "<" and ">" are escaped.
    EXPECT_NE(text.find("<tuv xml:lang=\"en-US\">\n        <seg>&amp;Open...&#13;\n&lt;all&gt;</seg>"), std::string::npos)
        << text;
    // The control character \x07 cannot appear in XML 1.0 text, so it is written as a <ph> holding
    // its escape.
    EXPECT_NE(text.find("<seg>Glocke<ph>\\x07</ph></seg>"), std::string::npos) << text;
    // The memory's single-byte text is converted to UTF-8 in the file.
    EXPECT_NE(text.find("<tuv xml:lang=\"fr-FR\">\n        <seg>Caf\xC3\xA9</seg>"), std::string::npos) << text;

    Memory second(File("second"));
    const TTmxImportResult imported = ImportTmxIntoMemory(second.history, File("memory.tmx"), {});
    EXPECT_EQ(imported.Units, 4);
    EXPECT_EQ(imported.Added, 5);
    EXPECT_EQ(imported.Known, 0);
    // The import restores the original bytes, including CR, LF and the bell character.
    EXPECT_EQ(second.Translations("&Open...\r\n<all>", kGerman), std::vector<std::string>{"\xD6&ffnen...\r\n<alle>"});
    EXPECT_EQ(second.Translations("File", kFrench), std::vector<std::string>{"Fichier"});
    EXPECT_EQ(second.Translations("Bell\x07", kGerman), std::vector<std::string>{"Glocke\x07"});

    ExportMemoryToTmx(second.common.Database(), File("again.tmx"), kEnglish, {});
    // Exporting the imported memory gives a byte-identical file, so the round trip is stable.
    EXPECT_EQ(ReadFile(File("again.tmx")), text);

    const TTmxImportResult twice = ImportTmxIntoMemory(second.history, File("memory.tmx"), {});
    EXPECT_EQ(twice.Added, 0);
    // A second import of the same file adds nothing and counts all 5 as known.
    EXPECT_EQ(twice.Known, 5) << "duplicates are no error";
}

// A project's resource strings reach the memory, and through it the TMX file, as the text a user
// reads: real tab, carriage return and line feed, which a TMX with the same strings matches.
class TmxOfAProject : public testing::ExchangeProject {
protected:
    // Edit access lets the test set and save translations.
    TmxOfAProject() { access_ = TLanguageAccess::laEdit; }
};

TEST_F(TmxOfAProject, ResourceStringsTravelWithRealControlCharacters) {
    Memory memory(File("db"));
    project_.TranslationMemory = &memory.history;
    Open();
    // Saving turns the storage form's escapes into real tab, CR and LF in the memory, under the
    // source "Bye\r\n".
    String("Main_SBye").SetTranslation("Tsch\xFC\\x09ss\\r\\n");  // storage form
    session_.Save();
    EXPECT_EQ(memory.Translations("Bye\r\n", kGerman), std::vector<std::string>{"Tsch\xFC\tss\r\n"});

    ExportMemoryToTmx(memory.common.Database(), File("memory.tmx"), kEnglish, {});
    const std::string text = ReadFile(File("memory.tmx"));
    // In the file, CR again becomes &#13; while the tab stays literal.
    EXPECT_NE(text.find("<seg>Bye&#13;\n</seg>"), std::string::npos) << text;
    EXPECT_NE(text.find("<seg>Tsch\xC3\xBC\tss&#13;\n</seg>"), std::string::npos) << text;
    const TTmxImportResult again = ImportTmxIntoMemory(memory.history, File("memory.tmx"), {});
    EXPECT_EQ(again.Added, 0);
    // The memory already holds the one translation, so it is counted as known.
    EXPECT_EQ(again.Known, 1);
}

TEST_F(Tmx, LanguagesSelectTheTranslationsOfAnExportAndAnImport) {
    Memory memory(File("memory"));
    memory.history.AddTranslation("File", "Datei", kGerman);
    memory.history.AddTranslation("File", "Datei (CH)", kSwissGerman);
    memory.history.AddTranslation("File", "Fichier", kFrench);
    memory.history.AddTranslation("Edit", "Edition", kFrench);
    // The neutral 0x0007 selects German and Swiss German but not French. So only File is exported,
    // with 2 translations.
    const TTmxExportResult exported = ExportMemoryToTmx(memory.common.Database(), File("de.tmx"), kEnglish, {0x0007});
    EXPECT_EQ(exported.Units, 1) << "Edit has no German translation";
    EXPECT_EQ(exported.Translations, 2);
    EXPECT_EQ(ReadFile(File("de.tmx")).find("Fichier"), std::string::npos);

    Memory other(File("other"));
    // With only Swiss German asked for, just one of the two German variants is added.
    const TTmxImportResult imported = ImportTmxIntoMemory(other.history, File("de.tmx"), {kSwissGerman});
    EXPECT_EQ(imported.Added, 1);
    EXPECT_EQ(other.Translations("File", kSwissGerman), std::vector<std::string>{"Datei (CH)"});
}

TEST_F(Tmx, WhatTheMemoryCannotStoreIsCountedAndReportedNeverCut) {
    Memory memory(File("memory"));
    const std::string longText(254, 'x');  // 256 characters in the memory's literal form
    const std::string units =
        "<tu><tuv xml:lang='en-US'><seg>" + longText + "</seg></tuv><tuv xml:lang='de-DE'><seg>lang</seg></tuv></tu>"
        "<tu><tuv xml:lang='en-US'><seg>Hello</seg></tuv><tuv xml:lang='de-DE'><seg>\xD0\x9F\xD1\x80\xD0\xB8</seg></tuv>"
        "<tuv xml:lang='ru-RU'><seg>\xD0\x9F\xD1\x80\xD0\xB8</seg></tuv><tuv xml:lang='xx-YY'><seg>?</seg></tuv>"
        "<tuv xml:lang='de-DE'><seg>Hallo</seg></tuv><tuv xml:lang='DE-de'><seg>Hallo</seg></tuv></tu>"
        "<tu><tuv xml:lang='fr-FR'><seg>Bonjour</seg></tuv></tu>";
    // Unit 1 has a source that is too long (TooLong). Unit 2 has Cyrillic text under de-DE that
    // cannot be stored (OutsideCodePage), ru-RU is added, xx-YY is unknown, de-DE Hallo is added,
    // and DE-de Hallo is then known. Unit 3 has no en-US variant (NoSource). That makes Added 2
    // and Known 1.
    const TTmxImportResult result = Import(memory, Document(units));
    EXPECT_EQ(result.Units, 3);
    EXPECT_EQ(result.Added, 2) << "Russian and German";
    EXPECT_EQ(result.Known, 1) << "the second Hallo";
    EXPECT_EQ(result.TooLong, 1);
    EXPECT_EQ(result.OutsideCodePage, 1) << "Cyrillic into German";
    EXPECT_EQ(result.NoSource, 1);
    EXPECT_EQ(result.UnknownTags, (std::map<std::string, int64_t>{{"xx-YY", 1}}));
    EXPECT_EQ(memory.Translations("Hello", 0x0419), std::vector<std::string>{"\xCF\xF0\xE8"}) << "code page 1251";
    // The long text got no string ID, so it was neither cut nor stored.
    EXPECT_TRUE(memory.history.FindStrID(longText).empty());
    EXPECT_EQ(result.SummaryLines(),
              (std::vector<std::string>{
                  "Translation units read: 3", "Translations added: 2", "Translations already in the memory: 1",
                  "Translations not stored because a text is 255 characters or more in the memory's form: 1",
                  "Translations not stored because a code page cannot hold a text: 1",
                  "Translation units without a variant in the source language: 1",
                  "Unknown language tag \"xx-YY\": 1 variants skipped"}));
}

// OmegaT writes TMX 1.1 (lang instead of xml:lang, tags in upper case); an import reads it, and
// one that adds nothing says why.
TEST_F(Tmx, OmegaTsTmx11IsReadAndAnImportThatAddsNothingSaysWhy) {
    Memory memory(File("memory"));
    const std::string omegat =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tmx SYSTEM \"tmx11.dtd\">\n<tmx version=\"1.1\">\n"
        "  <header creationtool=\"OmegaT\" o-tmf=\"OmegaT TMX\" adminlang=\"EN-US\" datatype=\"plaintext\" "
        "creationtoolversion=\"3.6.0_10_unknown\" segtype=\"paragraph\" srclang=\"EN-US\"/>\n  <body>\n"
        "    <tu><tuv lang=\"EN-US\"><seg>Free.\tNo warranty.&#13;\n</seg></tuv>"
        "<tuv lang=\"es_ES\"><seg>Libre.\tSin garant\xC3\xAD" "a.&#13;\n</seg></tuv></tu>\n  </body>\n</tmx>\n";
    WriteFile(File("omegat.tmx"), omegat);
    constexpr LangID kTraditionalSpanish = 0x040A;
    // The TMX 1.1 lang attribute with "es_ES" maps to traditional Spanish when that is the
    // language asked for.
    const TTmxImportResult imported = ImportTmxIntoMemory(memory.history, File("omegat.tmx"), {kTraditionalSpanish});
    EXPECT_EQ(imported.Added, 1);
    // &#13; becomes CR, and the UTF-8 text is stored in the memory's single-byte form.
    EXPECT_EQ(memory.Translations("Free.\tNo warranty.\r\n", kTraditionalSpanish),
              std::vector<std::string>{"Libre.\tSin garant\xED" "a.\r\n"});

    const TTmxImportResult again = ImportTmxIntoMemory(memory.history, File("omegat.tmx"), {kTraditionalSpanish});
    EXPECT_EQ(again.SummaryLines().back(), "Nothing was added: the memory holds every translation already");
    const TTmxImportResult french = ImportTmxIntoMemory(memory.history, File("omegat.tmx"), {kFrench});
    // With only French asked for, the Spanish variant is counted as not asked for, and the summary
    // says why nothing was added.
    EXPECT_EQ(french.SummaryLines(),
              (std::vector<std::string>{"Translation units read: 1", "Translations added: 0",
                                        "Translations already in the memory: 0", "Variants in languages not asked for: 1",
                                        "Nothing was added: no variant is in a language asked for"}));
}

TEST_F(Tmx, TheSourceIsTheFirstVariantInTheHeadersSourceLanguage) {
    Memory memory(File("memory"));
    // With srclang fr-FR, the first fr-FR variant is the source. The second fr-FR variant becomes
    // neither a source nor a translation.
    Import(memory, Document("<tu><tuv xml:lang='de-DE'><seg>Datei</seg></tuv><tuv xml:lang='fr-FR'><seg>Fichier</seg></tuv>"
                            "<tuv xml:lang='fr-FR'><seg>Dossier</seg></tuv></tu>",
                            "fr-FR"));
    EXPECT_EQ(memory.Translations("Fichier", kGerman), std::vector<std::string>{"Datei"});
    EXPECT_EQ(memory.Translations("Dossier", kGerman), std::vector<std::string>{});
    EXPECT_TRUE(memory.Translations("Fichier", kFrench).empty()) << "a variant in the source language is no translation";
}

TEST_F(Tmx, BadFilesAreRefusedBeforeAnythingIsAdded) {
    const std::string unit = "<tu><tuv xml:lang='en-US'><seg>File</seg></tuv><tuv xml:lang='de-DE'><seg>Datei</seg></tuv></tu>";
    const std::string good = Document(unit + unit);
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message follows the file path. The entity cases show that declared or external entities
    // are refused or left undefined instead of being expanded.
    const Case cases[] = {
        {"File\tDatei\n", " is not a well-formed XML file: Document is empty in line 1"},
        {good.substr(0, good.size() - 20), " is not a well-formed XML file: "},
        {"<tmx xmlns='urn:example' version='1.4'/>", " is not a TMX document (root element <tmx>)"},
        {"<xliff version='1.2'/>", " is not a TMX document (root element <xliff>)"},
        {"<tmx version='2.0'><header srclang='en'/><body/></tmx>", " is a TMX 2.0 document; only TMX 1.1 to 1.4 can be read"},
        {"<tmx version='1.4'><body>" + unit + "</body></tmx>", " has no <header> with a srclang before its <body>"},
        {"<tmx version='1.4'><header/><body/></tmx>", " has no <header> with a srclang before its <body>"},
        {Document(unit + "<note>x</note>"), ": <note> is not expected inside <body> (line 2)"},
        {Document("<tu><tuv><seg>x</seg></tuv></tu>"), ": a <tuv> has no xml:lang (line 2)"},
        {"<?xml version='1.0'?><!DOCTYPE tmx [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
         "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>" +
             Document("<tu><tuv xml:lang='en'><seg>&c;</seg></tuv><tuv xml:lang='de'><seg>&c;</seg></tuv></tu>").substr(39),
         " is not a well-formed XML file: Detected an entity reference loop"},
        {"<?xml version='1.0'?><!DOCTYPE tmx [<!ENTITY x 'X'>]>" + Document(unit).substr(39),
         " declares or references entities; files with a document type's own entities are not read"},
        {"<?xml version='1.0'?><!DOCTYPE tmx SYSTEM 'file:///etc/passwd'>" +
             Document("<tu><tuv xml:lang='en'><seg>&x;</seg></tuv></tu>").substr(39),
         " is not a well-formed XML file: Entity 'x' not defined"},
    };
    for (const Case& c : cases) {
        // Every case reopens the same memory directory, so the check below proves that no case
        // added anything.
        Memory memory(File("memory"));
        try {
            Import(memory, c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EInterchangeError& e) {
            const std::string expected = File("in.tmx") + c.message;
            EXPECT_EQ(e.Message().substr(0, expected.size()), expected);
        }
        EXPECT_TRUE(memory.history.FindStrID("File").empty()) << "nothing half-merged: " << c.text;
    }
}

TEST_F(Tmx, AFileOfTwoGigabytesIsReadWithoutHoldingIt) {
    Memory memory(File("memory"));
    WriteFile(File("in.tmx"), "");
    // resize_file extends the empty file with zero bytes to 2 << 30 = 2147483648 bytes, which the
    // reader must refuse as malformed XML.
    std::filesystem::resize_file(File("in.tmx"), uintmax_t{2} << 30);
    try {
        ImportTmxIntoMemory(memory.history, File("in.tmx"), {});
        FAIL() << "no error";
    } catch (const EInterchangeError& e) {
        EXPECT_EQ(e.Message().rfind(File("in.tmx") + " is not a well-formed XML file: ", 0), 0u) << e.Message();
    }
}

TEST(TmxReader, UnitsArriveOneByOneWithTheirVariantsAndInlineText) {
    std::vector<TTmxUnit> units;
    std::string source;
    // The reader takes two callbacks: the first receives the header's srclang, and the second
    // receives each unit as it is read. Header props and notes are not part of any variant. The
    // text inside <ph> and <hi> joins the segment, as does CDATA taken literally, and both lang
    // and xml:lang name a variant's language.
    ReadTmxText("<tmx version='1.4'><header srclang='*all*'><prop type='x'>y</prop></header><body>"
                "<tu tuid='1'><note>n</note><tuv lang='en'><seg>a<ph x='1'>{0}</ph><hi>b</hi><ph>\\x01</ph></seg></tuv></tu>"
                "<tu><tuv xml:lang='de'><seg><![CDATA[<c>]]></seg></tuv></tu></body></tmx>",
                "t.tmx", {[&](const std::string& language) { source = language; }, [&](const TTmxUnit& unit) { units.push_back(unit); }});
    EXPECT_EQ(source, "*all*");
    ASSERT_EQ(units.size(), 2u);
    ASSERT_EQ(units[0].Variants.size(), 1u);
    EXPECT_EQ(units[0].Variants[0].Language, "en");
    EXPECT_EQ(units[0].Variants[0].Text, "a{0}b\x01");
    EXPECT_EQ(units[1].Variants[0].Text, "<c>");
}

}  // namespace
}  // namespace localizer
