// A form with two inline frames of one frame class (data/Frames): each frame's items keep their own
// paths and translations from the grids through the translation, exchange and XLIFF files and the
// checks into the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "LibraryContents.h"
#include "check/RunChecks.h"
#include "check/TCheckReport.h"
#include "env/Crc16.h"
#include "interchange/XliffReader.h"
#include "interchange/XliffWriter.h"
#include "model/exchange/ExchangeFileReader.h"
#include "model/exchange/ExchangeFileWriter.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileAccess.h"
#include "model/translations/TranslationFileFormat.h"
#include "tests/interchange/XmlLint.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "tests/support/RunCommand.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::kGerman;
using testing::ReadFile;
using testing::WriteFile;

// Runs a project whose main form holds two inline frames of one frame class through the model, the
// translation files, the exchange and XLIFF writers and readers, the checks, and the CLI. The
// fixture copies data/Frames into a temporary directory. Translate sets kGermanCaptions in its own
// session and saves, so each test then opens a fresh TProjectData that reads only what was saved.
// kGermanCaptions leaves FrameA.chkEnabled.Caption untranslated on purpose, and several tests
// count on that. Value finds items by their frame-qualified path on Main.dfm's root.
const std::vector<std::pair<std::string, std::string>> kGermanCaptions = {
    {"FrameA.grp.Caption", "Ziehen und Ablegen"},
    {"FrameB.grp.Caption", "Internet-Skripte:"},  // the colon makes the consistency check speak
    {"FrameB.chkEnabled.Caption", "Skripte erlauben"},
};

// Replaces only the first occurrence. On a failed ASSERT this helper returns early, but the
// calling test goes on.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t pos = text.find(from);
    ASSERT_NE(pos, std::string::npos) << from;
    text.replace(pos, from.size(), to);
}

std::vector<std::string> PathsOf(TComponentHelper& root) {
    std::vector<std::string> paths;
    root.ItemPaths(paths);
    return paths;
}

class InlineFramesRun : public ::testing::Test {
protected:
    // The working directory is captured before anything else, and the destructor body restores it
    // before the temporary directory is destroyed.
    InlineFramesRun() : previousDirectory_(fs::current_path()) {
        fs::copy(LOCALIZER_TEST_DATA "/Frames", dir_.Path(), fs::copy_options::recursive);
    }
    ~InlineFramesRun() override { fs::current_path(previousDirectory_); }

    std::string File(const std::string& name) const { return dir_.File(name); }
    // The project with German open for editing, every module read.
    void Open(TLanguageSession& session) {
        session.Project().Open(File("Frames.dpr"), true);
        session.Open(kGerman, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    }
    static TComponentHelper& Main(TProjectData& project) { return *project.FindModule("Main.dfm")->Root; }
    // Throws with the path instead of returning null, so a wrong path shows up as an exception
    // that names it.
    static TCHValue& Value(TProjectData& project, const std::string& path) {
        TCHValue* value = Main(project).FindValue(path);
        if (!value) throw std::runtime_error("no item " + path);
        return *value;
    }
    // Translates the captions and saves the translation files.
    void Translate() {
        TProjectData project;
        TLanguageSession session(project);
        Open(session);
        for (const auto& [path, text] : kGermanCaptions) Value(project, path).SetTranslation(text);
        session.Save();
    }

    fs::path previousDirectory_;
    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

TEST_F(InlineFramesRun, EachFramesItemsHaveTheirOwnPathsAndOriginals) {
    TProjectData project;
    TLanguageSession session(project);
    Open(session);
    const std::vector<std::string> paths = PathsOf(Main(project));
    // The set is as large as the vector only if no path appears twice.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size()) << "paths unique in the form";
    const std::pair<const char*, const char*> expected[] = {
        {"FrameA.Left", "8"},
        {"FrameA.grp.Caption", "Drag and drop"},
        {"FrameA.chkEnabled.Caption", "Allow dragging"},
        {"FrameB.grp.Caption", "Internet scripting"},
        {"FrameB.chkEnabled.Caption", "Allow scripts"},
        {"btnOK.Caption", "OK"},
    };
    for (const auto& [path, original] : expected) {
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
        EXPECT_EQ(Value(project, path).Original(), original) << path;
    }
    // No bare, unqualified frame path may appear in the main form.
    EXPECT_EQ(std::find(paths.begin(), paths.end(), "grp.Caption"), paths.end());
    // The frame's own form file keeps its plain paths.
    EXPECT_EQ(project.FindModule("GroupFrame.dfm")->Root->FindValue("grp.Caption")->Original(), "Options");
}

TEST_F(InlineFramesRun, TranslationFilesKeepBothFrames) {
    Translate();
    TProjectData project;
    TLanguageSession session(project);
    Open(session);
    for (const auto& [path, text] : kGermanCaptions) {
        EXPECT_EQ(Value(project, path).State, tsTranslated) << path;
        EXPECT_EQ(Value(project, path).Translation(), text) << path;
    }
    // Not in kGermanCaptions, so it stays untranslated while the other FrameA item is translated.
    EXPECT_EQ(Value(project, "FrameA.chkEnabled.Caption").State, tsUntranslated);
}

// Files written before frame items named their frames: a bare path still loads when one component
// of the form has that name, and loads nowhere when several have.
TEST_F(InlineFramesRun, OldPathsLoadWhereTheyAreUnambiguous) {
    TRecordFileWriter old(kFormRecordHeader);
    old.Add({"btnOK.Caption", "OK!", Crc16("OK"), tsTranslated});
    old.Add({"grp.Caption", "Ziehen und Ablegen", Crc16("Drag and drop"), tsTranslated});
    old.Add({"chkEnabled.Caption", "Ziehen erlauben", Crc16("Allow dragging"), tsTranslated});
    fs::create_directories(File("DEU"));
    WriteTranslationFile(File("DEU/Main.t5f"), old.Finish());
    {
        TProjectData project;
        TLanguageSession session(project);
        Open(session);
        EXPECT_EQ(Value(project, "btnOK.Caption").Translation(), "OK!");
        // Both frames hold grp and chkEnabled, so those bare paths are ambiguous and all four stay
        // untranslated. btnOK is unique and loads.
        for (const char* path : {"FrameA.grp.Caption", "FrameB.grp.Caption", "FrameA.chkEnabled.Caption",
                                 "FrameB.chkEnabled.Caption"})
            EXPECT_EQ(Value(project, path).State, tsUntranslated) << path << ": two frames have it";
    }
    // Deletes everything from FrameB's inline block up to btnOK, so FrameA is the only owner of
    // the bare paths and they load into it.
    std::string main = ReadFile(File("Main.dfm"));
    const size_t frameB = main.find("  inline FrameB");
    main.erase(frameB, main.find("  object btnOK") - frameB);
    WriteFile(File("Main.dfm"), main);
    TProjectData project;
    TLanguageSession session(project);
    Open(session);
    EXPECT_EQ(Value(project, "FrameA.grp.Caption").Translation(), "Ziehen und Ablegen");
    EXPECT_EQ(Value(project, "FrameA.grp.Caption").State, tsTranslated);
    EXPECT_EQ(Value(project, "FrameA.chkEnabled.Caption").Translation(), "Ziehen erlauben");
    // Saved again, the file has the new paths.
    session.Save();
    // Saving rewrote the file with frame-qualified identifiers, in form order.
    TRecordFileReader saved(*ReadTranslationFile(File("DEU/Main.t5f")));
    std::vector<std::string> identifiers;
    for (TTranslationRecord record; saved.Next(record);) identifiers.push_back(record.Identifier);
    EXPECT_EQ(identifiers, (std::vector<std::string>{"FrameA.grp.Caption", "FrameA.chkEnabled.Caption", "btnOK.Caption"}));
}

TEST_F(InlineFramesRun, ExchangeFilesCarryEachFrameAndReadBackIntoIt) {
    Translate();
    TProjectData project;
    TLanguageSession session(project);
    Open(session);
    std::string text = ExchangeFileText(project, kGerman, TExchangeWriteOptions{});
    // An exchange line is newline, path, tab, quoted original, tab, quoted translation, tab. The
    // leading newline keeps a path from matching inside a longer one.
    const std::string frameA = "\nFrameA.grp.Caption\t\"Drag and drop\"\t\"Ziehen und Ablegen\"\t";
    const std::string frameB = "\nFrameB.grp.Caption\t\"Internet scripting\"\t\"Internet-Skripte:\"\t";
    EXPECT_NE(text.find(frameA), std::string::npos) << text;
    EXPECT_NE(text.find(frameB), std::string::npos) << text;
    Replace(text, frameB, "\nFrameB.grp.Caption\t\"Internet scripting\"\t\"Skripte aus dem Internet\"\t");
    // No answers are scripted, and the empty Asked() shows the merge asked nothing.
    testing::ScriptedQuestions none;
    MergeExchangeText(project, text, kGerman, none);
    EXPECT_TRUE(none.Asked().empty());
    EXPECT_EQ(Value(project, "FrameB.grp.Caption").Translation(), "Skripte aus dem Internet");
    // FrameA is left unchanged, which shows the merge matched by frame path.
    EXPECT_EQ(Value(project, "FrameA.grp.Caption").Translation(), "Ziehen und Ablegen");
}

TEST_F(InlineFramesRun, XliffIdsAreUniqueAndTheFileValidates) {
    Translate();
    TProjectData project;
    TLanguageSession session(project);
    Open(session);
    TExchangeWriteOptions options;
    // Adds numeric and symbol properties to the string ones, so items such as FrameA.Left are
    // written too.
    options.PropertyClasses = kStringProperties | kNumericProperties | kSymbolProperties;
    std::string text = XliffFileText(project, kGerman, options);
    WriteFile(File("de.xlf"), text);
    std::string messages;
    EXPECT_EQ(testing::ValidateXliff(File("de.xlf"), &messages), 0) << messages << text;
    // Ids are unique within each <file>.
    const std::regex unit("<trans-unit[^>]*\\sid=\"([^\"]*)\"");
    size_t files = 0, units = 0;
    for (size_t start = text.find("<file "); start != std::string::npos; ++files) {
        const size_t end = text.find("<file ", start + 1);
        const std::string file = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::set<std::string> ids;
        for (auto it = std::sregex_iterator(file.begin(), file.end(), unit); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(ids.insert((*it)[1]).second) << (*it)[1] << " twice";
        units += ids.size();
        start = end;
    }
    EXPECT_EQ(files, 3u);
    EXPECT_GT(units, 20u);
    EXPECT_NE(text.find("id=\"FrameB.grp.Caption\""), std::string::npos);

    // Changes the target text in the XLIFF and merges it back, to check the change reaches FrameB
    // only.
    Replace(text, ">Internet-Skripte:</target>", ">Skripting</target>");
    testing::ScriptedQuestions none;
    MergeXliffText(project, text, "de.xlf", kGerman, none);
    EXPECT_EQ(Value(project, "FrameB.grp.Caption").Translation(), "Skripting");
    EXPECT_EQ(Value(project, "FrameA.grp.Caption").Translation(), "Ziehen und Ablegen");
}

TEST_F(InlineFramesRun, TheLibraryHoldsBothTranslatedCaptionsAndTheCheckNamesTheFrame) {
    Translate();
    std::string output;
    // The project path is shell-quoted before it is put in the command line.
    ASSERT_EQ(testing::RunCommand(std::string(LOCALIZER_BINARY_DIR) + "/src/cli/localizer-cli " +
                                      testing::ShellQuote(File("Frames.dpr")) + " -LDEU -G -C 2>&1",
                                  &output),
              0)
        << output;
    const LibraryContents contents = ReadLibraryContents(File("DEU/Frames.DEU"));
    std::vector<std::pair<std::string, std::string>> captions;
    // If several forms have the class TMainForm, the last one's captions are kept.
    for (const auto& form : contents.Forms)
        if (form.ClassName == "TMainForm") captions = form.Captions;
    ASSERT_FALSE(captions.empty());
    const auto has = [&](const std::string& path, const std::string& text) {
        return std::find(captions.begin(), captions.end(), std::make_pair(path, text)) != captions.end();
    };
    EXPECT_TRUE(has("FrameA.grp.Caption", "Ziehen und Ablegen")) << ::testing::PrintToString(captions);
    EXPECT_TRUE(has("FrameB.grp.Caption", "Internet-Skripte:")) << ::testing::PrintToString(captions);
    EXPECT_TRUE(has("FrameB.chkEnabled.Caption", "Skripte erlauben"));
    // The untranslated FrameA item keeps its English original in the library.
    EXPECT_TRUE(has("FrameA.chkEnabled.Caption", "Allow dragging"));

    TProjectData project;
    TLanguageSession session(project);
    Open(session);
    TCheckOptions options;
    options.Language = kGerman;
    // Completeness findings are dropped because FrameA.chkEnabled.Caption is untranslated on
    // purpose. The colon rule is expected to flag FrameB's caption and nothing else.
    const TCheckReport report = RunChecks(project, options);
    std::vector<std::string> findings;
    for (const TCheckFinding& finding : report.Findings())
        if (finding.Check != kCompletenessCheck) findings.push_back(finding.ItemPath + ": " + finding.Message);
    EXPECT_EQ(findings, std::vector<std::string>{"FrameB.grp.Caption: The translation ends with a colon, the "
                                                 "original does not"});
}

}  // namespace
}  // namespace localizer
