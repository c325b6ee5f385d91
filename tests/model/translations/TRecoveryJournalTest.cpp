/*
 * Tests TRecoveryJournal, a file of TJournalRecord entries. It checks that records read back in
 * order and that damaged lines are skipped. It checks that the file lies beside the translations
 * or under XDG_STATE_HOME, and how writable directories are judged. It checks that an unwritable
 * file is reported and that records replay onto collected TTranslationUnits through LastOfEachItem
 * and ApplyRecords.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "env/Exception.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TRecoveryJournal.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

using testing::kGerman;

// Five records over four kinds, holding control characters, a high byte and an empty translation.
// The last repeats the first item with another text, so reducing them leaves four.
const TJournalRecord kRecords[] = {
    {{TUnitKind::ukFormProperty, "Main.dfm", "MainForm.Caption"}, {"Bestellungen", tsTranslated}},
    {{TUnitKind::ukResourceString, "", "Main_STotal"}, {"Summe:\r\n\t%d", tsUnclear}},
    {{TUnitKind::ukCustomResource, "", "Help.res"}, {"HelpDEU.res", tsTranslated}},
    {{TUnitKind::ukVersionKey, "", "FileDescription"}, {"", tsUntranslated}},
    {{TUnitKind::ukFormProperty, "Main.dfm", "MainForm.Caption"}, {"Auftr\xe4ge", tsTranslated}},
};

TEST(TRecoveryJournalTest, RecordsReadBackExactlyInOrderAndReduceToTheLastOfEachItem) {
    testing::TempDir dir;
    // The sub directory does not exist yet: a missing journal reads as empty, and Append must
    // create the path.
    TRecoveryJournal journal(dir.File("sub/DemoApp.recovery"));
    EXPECT_FALSE(journal.Exists());
    EXPECT_TRUE(journal.Read().empty());
    journal.Append({kRecords[0], kRecords[1]});
    // The second Append adds after the first, so Read returns all five in order.
    journal.Append({kRecords + 2, kRecords + 5});
    const std::vector<TJournalRecord> all(std::begin(kRecords), std::end(kRecords));
    EXPECT_EQ(journal.Read(), all);
    // The file starts with a 21-byte header line: the 18 characters of the name, a space, the 1
    // and a newline.
    EXPECT_EQ(ReadFile(journal.FileName()).substr(0, 21), "localizer-recovery 1\n");

    // Each item keeps the place of its first record but the text of its last, so the first entry
    // holds the later caption.
    const std::vector<TJournalRecord> last = LastOfEachItem(all);
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0].Text.Translation, "Auftr\xe4ge");
    EXPECT_EQ(last[1], kRecords[1]);

    journal.Discard();
    EXPECT_FALSE(journal.Exists());
}

TEST(TRecoveryJournalTest, ALineCutShortByACrashAndDamagedLinesAreSkipped) {
    testing::TempDir dir;
    TRecoveryJournal journal(dir.File("DemoApp.recovery"));
    journal.Append({kRecords[0], kRecords[1]});
    // Each case writes the two good records plus one tail: a refused tail leaves 2, and an
    // accepted one gives 3.
    const std::string whole = ReadFile(journal.FileName());
    const struct {
        std::string tail;
        size_t records;
    } cases[] = {
        {"F\t4d61", 2},                     // cut in the middle of the next line
        {"X\t\t\t1\t\n", 2},                // unknown kind
        {"F\t4d\t4d\tone\t41\n", 2},        // state not a number
        {"F\t4d\t4g\t1\t41\n", 2},          // not hexadecimal
        {"F\t4d\t4d\t1\t41\n", 3},          // a complete line
        {"S\t\t4d\t0\t\n", 3},              // an empty translation is a record
    };
    for (const auto& test : cases) {
        WriteFile(journal.FileName(), whole + test.tail);
        EXPECT_EQ(journal.Read().size(), test.records) << test.tail;
    }
    // substr(21) drops the header. With another first line nothing is read, even though the
    // records after it are intact.
    WriteFile(journal.FileName(), "something else\n" + whole.substr(21));
    EXPECT_TRUE(journal.Read().empty()) << "not a journal";
}

TEST(TRecoveryJournalTest, LiesBesideTheTranslationsOrInTheStateDirectoryWhenTheProjectIsReadOnly) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    fs::copy(fs::path(LOCALIZER_SOURCE_DIR) / "examples" / "DemoApp", dir.File("DemoApp"), fs::copy_options::recursive);
    TProjectData project;
    project.Open(dir.File("DemoApp/DemoApp.dpr"), true);
    // With a writable project the journal sits in the language folder, named after the project.
    EXPECT_EQ(TRecoveryJournal::For(project, kGerman).FileName(), dir.File("DemoApp/DEU/DemoApp.recovery"));

    ::setenv("XDG_STATE_HOME", dir.File("state").c_str(), 1);
    // A predicate that calls every directory unwritable moves the journal under XDG_STATE_HOME;
    // rfind at 0 checks the prefix.
    const auto readOnly = [](const std::string&) { return false; };
    const std::string elsewhere = TRecoveryJournal::For(project, kGerman, readOnly).FileName();
    EXPECT_EQ(elsewhere.rfind(dir.File("state/localizer/recovery/"), 0), 0u) << elsewhere;
    TRecoveryJournal(elsewhere).Append({kRecords[0]});
    EXPECT_EQ(TRecoveryJournal(elsewhere).Read().size(), 1u);
    // Another language id gives another file in the same place.
    EXPECT_NE(TRecoveryJournal::For(project, 0x040C, readOnly).FileName(), elsewhere) << "one file per language";
    ::unsetenv("XDG_STATE_HOME");
}

TEST(TRecoveryJournalTest, WritableDirectoriesAreJudgedByTheNearestExistingOne) {
    testing::TempDir dir;
    // A path that does not exist yet is judged by its nearest existing ancestor, here the writable
    // temp directory.
    EXPECT_TRUE(IsWritableDirectory(dir.File("not/yet/there")));
    WriteFile(dir.File("file"), "x");
    EXPECT_FALSE(IsWritableDirectory(dir.File("file/below"))) << "a file is no directory";
    // Root ignores permission bits, so the read-only check runs only for other users, and the mode
    // is restored afterwards.
    if (::geteuid() != 0) {
        ::chmod(dir.Path().c_str(), 0555);
        EXPECT_FALSE(IsWritableDirectory(dir.File("DEU")));
        ::chmod(dir.Path().c_str(), 0755);
    }
}

TEST(TRecoveryJournalTest, AnUnwritableJournalSaysWhichFile) {
    testing::TempDir dir;
    // A directory in place of the journal file makes Append fail, and the message names that path.
    fs::create_directories(dir.File("DemoApp.recovery"));
    TRecoveryJournal journal(dir.File("DemoApp.recovery"));
    try {
        journal.Append({kRecords[0]});
        ADD_FAILURE() << "written";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + journal.FileName());
    }
}

TEST(TRecoveryJournalTest, ReplayGivesTheItemsTheirLastTranslationsAndSkipsItemsNoLongerThere) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    fs::copy(fs::path(LOCALIZER_SOURCE_DIR) / "examples" / "DemoApp", dir.Path(), fs::copy_options::recursive);
    TProjectData project;
    project.Open(dir.File("DemoApp.dpr"), true);
    TLanguageSession session(project);
    session.Open(kGerman);
    TTranslationUnits units;
    units.Collect(session, {}, 1252);
    const TTranslationUnit& first = units.Unit(0);
    // Two records name the first unit, and one names a path that does not exist in its module.
    const std::vector<TJournalRecord> records = {
        {first.Name, {"eins", tsTranslated}},
        {{TUnitKind::ukFormProperty, first.Name.Module, "NoSuch.Caption"}, {"x", tsTranslated}},
        {first.Name, {"zwei", tsUnclear}},
    };
    // The missing item is skipped and the first unit's two records reduce to the last. So one unit
    // changes, taking zwei and tsUnclear and one Modified count.
    EXPECT_EQ(ApplyRecords(units, records), 1u);
    EXPECT_EQ(units.Text(0), (TUnitText{"zwei", tsUnclear}));
    EXPECT_EQ(first.Value->Modified, 1);
}

}  // namespace
}  // namespace localizer
