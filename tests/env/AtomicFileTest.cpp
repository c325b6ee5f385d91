/*
 * Tests the atomic writers: WriteFileAtomically, TAtomicFileWriter with Write and Commit,
 * TSymbolFileStream opened with fmCreate, and WriteFileAtomicallyIfChanged. A symbolic link at the
 * target is refused with EFileRefused and a message naming the path, and a read-only target is
 * refused as well. The checks also confirm that no temporary file is left in the directory, that a
 * replaced file keeps its permissions and that identical bytes are not rewritten. The fixture
 * makes an "out" directory for the targets and a victim file whose text must stay as it was.
 */
#include "env/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "env/TSymbolFileStream.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::ReadFile;
using testing::WriteFile;

// The victim file is compared against this text after each attempt, to prove that no write went
// through a link.
constexpr const char* kVictimText = "the user's own file\n";

// The names in a directory, to see that no temporary file is left.
std::vector<std::string> Names(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    // The names are sorted so the comparison does not depend on the order of the directory
    // listing.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTargets : public ::testing::Test {
protected:
    AtomicFileTargets() {
        fs::create_directory(dir_.Path() / "out");
        WriteFile(Victim(), kVictimText);
    }
    std::string Victim() const { return dir_.File("victim.txt"); }
    std::string Target() const { return dir_.File("out/Main.DFM"); }

    testing::TempDir dir_;
};

TEST_F(AtomicFileTargets, ASymbolicLinkIsRefusedAndNeverFollowed) {
    struct Case {
        const char* what;
        std::string pointsTo;
    };
    // The three kinds of link are one to an existing file, a dangling one whose target a followed
    // write would create, and a relative one that resolves from "out" to the victim.
    const Case cases[] = {
        {"to a file of the user", Victim()},
        {"dangling", dir_.File("created-by-the-write.txt")},
        {"relative", "../victim.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plants the link afresh and removes it at the end, so the next case starts with
        // a free target.
        fs::create_symlink(c.pointsTo, Target());
        EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(Target(), "written"); }),
                  Target() + " is a symbolic link and is not written through");
        // The writer's constructor already refuses, before any byte is written.
        EXPECT_THROW(TAtomicFileWriter{Target()}, EFileRefused);
        EXPECT_THROW(TSymbolFileStream(Target(), fmCreate), EFileRefused);
        EXPECT_TRUE(fs::is_symlink(Target()));
        EXPECT_EQ(ReadFile(Victim()), kVictimText);
        EXPECT_FALSE(fs::exists(dir_.File("created-by-the-write.txt")));
        EXPECT_EQ(Names(dir_.Path() / "out"), std::vector<std::string>{"Main.DFM"}) << "no temporary file left";
        fs::remove(Target());
    }
}

// The link appears after the writer has opened and written, so Commit must check the target again.
// It throws, leaves the victim as it was and removes its temporary file.
TEST_F(AtomicFileTargets, ALinkPutInPlaceWhileWritingIsRefusedAtTheCommit) {
    TAtomicFileWriter file(Target());
    file.Write("written");
    fs::create_symlink(Victim(), Target());
    EXPECT_THROW(file.Commit(), EFileRefused);
    EXPECT_EQ(ReadFile(Victim()), kVictimText);
    EXPECT_EQ(Names(dir_.Path() / "out"), std::vector<std::string>{"Main.DFM"});
}

// A 0444 target gets the same message from the helper and from the stream, and its content stays
// "kept".
TEST_F(AtomicFileTargets, AReadOnlyFileIsRefusedAndKept) {
    WriteFile(Target(), "kept");
    fs::permissions(Target(), fs::perms(0444));
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(Target(), "written"); }), Target() + " is read-only");
    EXPECT_EQ(ErrorOf([&] { TSymbolFileStream(Target(), fmCreate); }), Target() + " is read-only");
    EXPECT_EQ(ReadFile(Target()), "kept");
    EXPECT_EQ(Names(dir_.Path() / "out"), std::vector<std::string>{"Main.DFM"});
}

// The temporary files are made with unique names: links planted at the names a writer might
// choose (the target's name with ".TMP", with "~") are left alone.
TEST_F(AtomicFileTargets, LinksBesideTheTargetAreLeftAlone) {
    const std::vector<std::string> planted = {"Main.TMP", "Main.DFM.tmp", "Main.DFM~", "Main.~DF"};
    for (const std::string& name : planted) fs::create_symlink(Victim(), dir_.File("out/" + name));
    // Both durability modes are checked to avoid the guessable names at which links were planted.
    WriteFileAtomically(Target(), "written", WriteDurability::Synced);
    WriteFileAtomically(dir_.File("out/Other.DFM"), "scratch", WriteDurability::Unsynced);
    EXPECT_EQ(ReadFile(Target()), "written");
    EXPECT_EQ(ReadFile(dir_.File("out/Other.DFM")), "scratch");
    EXPECT_EQ(ReadFile(Victim()), kVictimText);
    for (const std::string& name : planted) EXPECT_TRUE(fs::is_symlink(dir_.File("out/" + name))) << name;
    // The four planted links plus the two written files, and nothing else.
    EXPECT_EQ(Names(dir_.Path() / "out").size(), planted.size() + 2) << "no temporary file left";
}

TEST_F(AtomicFileTargets, AReplacedFileKeepsItsPermissions) {
    WriteFile(Target(), "old");
    fs::permissions(Target(), fs::perms(0640));
    WriteFileAtomically(Target(), "new");
    EXPECT_EQ(ReadFile(Target()), "new");
    EXPECT_EQ(fs::status(Target()).permissions(), fs::perms(0640));
}

TEST_F(AtomicFileTargets, AnUnchangedFileIsLeftUntouched) {
    // The modification time is set a day back. An unchanged time afterwards shows that the file
    // was not replaced.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    struct Case {
        const char* what;
        std::string held, written;
        bool writes;
    };
    // Only identical bytes count as unchanged. A file of the same length with other bytes, a
    // prefix and a longer file are all rewritten, and an empty file written as empty is left
    // alone.
    const Case cases[] = {
        {"the same bytes", "translations\r\n", "translations\r\n", false},
        {"other bytes of the same length", "translations\r\n", "Translations\r\n", true},
        {"a prefix of them", "translations", "translations\r\n", true},
        {"more bytes", "translations\r\n", "translations", true},
        {"an empty file", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Target(), c.held);
        fs::last_write_time(Target(), longAgo);
        EXPECT_EQ(WriteFileAtomicallyIfChanged(Target(), c.written), c.writes);
        EXPECT_EQ(ReadFile(Target()), c.written);
        EXPECT_EQ(fs::last_write_time(Target()) == longAgo, !c.writes);
    }
    // A missing target counts as changed, so it is created and the call returns true.
    fs::remove(Target());
    EXPECT_TRUE(WriteFileAtomicallyIfChanged(Target(), "new"));
    EXPECT_EQ(ReadFile(Target()), "new");
}

// The link check comes before the comparison, so even the victim's own bytes are refused.
TEST_F(AtomicFileTargets, ALinkToTheSameBytesIsStillRefused) {
    fs::create_symlink(Victim(), Target());
    EXPECT_THROW(WriteFileAtomicallyIfChanged(Target(), kVictimText), EFileRefused);
    EXPECT_TRUE(fs::is_symlink(Target()));
}

}  // namespace
}  // namespace localizer
