/*
 * Tests TLockFile, an exclusive lock held through a file that records its holder's user, host, pid
 * and program. A forked child takes the lock, so the holder is a different live process. The tests
 * check the ELockHeld report, that a waiting taker gets the lock once it is given back, and that a
 * killed holder's leftover file does not block. They also check that the file is removed on
 * release, that links at the lock path are refused, that a foreign file's fields are bounded, and
 * how LOCALIZER_LOCK_WAIT sets the wait.
 */
#include "env/LockFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "env/FileNames.h"
#include "env/Files.h"
#include "env/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using namespace std::chrono_literals;

// A child process that takes the lock, tells the parent, and then waits for a byte from the parent
// (none: it is killed) before it gives the lock back and ends.
class LockingChild {
public:
    // The taken pipe tells the parent that the child holds the lock, and the go pipe lets the
    // parent end that hold. The constructor returns only after the child has reported, so the lock
    // is held when it returns.
    explicit LockingChild(const std::string& fileName) {
        int taken[2], go[2];
        if (::pipe(taken) != 0 || ::pipe(go) != 0) std::abort();
        pid_ = ::fork();
        // The child leaves through _exit, so the atexit handlers it shares with the parent do not
        // run. Exit code 0 means a clean release; 2 and 3 mark a pipe failure.
        if (pid_ == 0) {
            {
                // The inner scope makes the lock's destructor run before _exit, which would skip
                // it.
                TLockFile lock(fileName, 0ms);
                char byte = 1;
                if (::write(taken[1], &byte, 1) != 1) _exit(2);
                // A read of zero bytes, which happens when the parent closed go without writing,
                // also ends the child, with code 3.
                if (::read(go[0], &byte, 1) != 1) _exit(3);
            }
            _exit(0);
        }
        ::close(taken[1]);
        ::close(go[0]);
        char byte = 0;
        EXPECT_EQ(::read(taken[0], &byte, 1), 1) << "the child took the lock";
        ::close(taken[0]);
        // The parent keeps only its write end of go; closing the unused ends lets end-of-file
        // reach each side.
        go_ = go[1];
    }
    ~LockingChild() {
        // A child that was neither released nor killed is released here so that it does not stay
        // blocked; it is not waited for.
        if (go_ >= 0) Release();
    }
    pid_t Pid() const { return pid_; }
    // Lets the child give the lock back; it ends then.
    void Release() {
        char byte = 1;
        EXPECT_EQ(::write(go_, &byte, 1), 1);
        ::close(go_);
        go_ = -1;
    }
    // SIGKILL skips the lock's destructor, so the lock file is left behind as a dead holder's
    // would be; Wait then reaps the child.
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::close(go_);
        go_ = -1;
        Wait();
    }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return status;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
};

TEST(TLockFile, AHeldLockFailsAfterTheWaitNamingItsHolder) {
    testing::TempDir dir;
    const std::string fileName = dir.File("Project.lock");
    LockingChild holder(fileName);
    try {
        TLockFile second(fileName, 0ms);
        ADD_FAILURE() << "taken twice";
    } catch (const ELockHeld& held) {
        // The child shares the user, host and program with the test process, but its pid is its
        // own.
        EXPECT_EQ(held.Holder().User, CurrentUserName());
        EXPECT_EQ(held.Holder().Host, TLockFile::CurrentProcess().Host);
        EXPECT_EQ(held.Holder().Pid, std::to_string(holder.Pid()));
        EXPECT_EQ(held.Holder().Program, ExtractFileName(ProgramFileName()));
        EXPECT_EQ(held.Message(), fileName + " is held by " + CurrentUserName() + " on " +
                                      TLockFile::CurrentProcess().Host + " (process " + std::to_string(holder.Pid()) +
                                      ", " + ExtractFileName(ProgramFileName()) + ").");
    }
    holder.Release();
    // The holder gives it back within the wait: the waiting process gets it.
    TLockFile later(fileName, 60s);
    EXPECT_NE(testing::ReadFile(fileName).find("pid=" + std::to_string(::getpid()) + "\n"), std::string::npos);
    // Status 0 means the child gave the lock back cleanly and left through _exit(0).
    EXPECT_EQ(holder.Wait(), 0);
}

TEST(TLockFile, TheLockOfADeadProcessNeverBlocks) {
    testing::TempDir dir;
    const std::string fileName = dir.File("Project.lock");
    LockingChild holder(fileName);
    holder.Kill();
    // Only the file is left and no live process holds the lock, so the lock is taken at once even
    // with no wait.
    ASSERT_TRUE(std::filesystem::exists(fileName)) << "the dead holder left its file";
    TLockFile lock(fileName, 0ms);
    EXPECT_NE(testing::ReadFile(fileName).find("pid=" + std::to_string(::getpid()) + "\n"), std::string::npos);
}

TEST(TLockFile, GivingTheLockBackRemovesTheFile) {
    testing::TempDir dir;
    const std::string fileName = dir.File("Project.lock");
    {
        TLockFile lock(fileName, 0ms);
        EXPECT_TRUE(std::filesystem::exists(fileName));
        const std::string text = testing::ReadFile(fileName);
        EXPECT_NE(text.find("user=" + CurrentUserName() + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("program=" + ExtractFileName(ProgramFileName()) + "\n"), std::string::npos) << text;
    }
    // Leaving the scope gives the lock back and removes the file, and taking it again then works
    // at once.
    EXPECT_FALSE(std::filesystem::exists(fileName));
    TLockFile again(fileName, 0ms);
}

// A project from elsewhere may put a link or a file with other names where the lock goes.
TEST(TLockFile, ALinkAtTheLockIsRefusedAndNotFollowed) {
    testing::TempDir dir;
    testing::WriteFile(dir.File("mine.txt"), "keep");
    std::filesystem::create_symlink(dir.File("mine.txt"), dir.File("Symbolic.lock"));
    std::filesystem::create_hard_link(dir.File("mine.txt"), dir.File("Hard.lock"));
    // The symbolic link and the hard link, a second name for mine.txt, must both be refused, and
    // mine.txt must keep its content.
    for (const char* name : {"Symbolic.lock", "Hard.lock"}) {
        try {
            TLockFile lock(dir.File(name), 0ms);
            ADD_FAILURE() << name;
        } catch (const EFileError& e) {
            // rfind with position 0 tests whether the message starts with "Cannot lock <path>: ".
            EXPECT_EQ(e.Message().rfind("Cannot lock " + dir.File(name) + ": ", 0), 0u) << e.Message();
        }
    }
    EXPECT_EQ(testing::ReadFile(dir.File("mine.txt")), "keep");
}

// A holder's file from anywhere is shown bounded and printable.
TEST(TLockFile, AForeignHoldersFileIsShownBounded) {
    testing::TempDir dir;
    const std::string fileName = dir.File("Project.lock");
    LockingChild holder(fileName);
    // The child still holds the lock while the file is overwritten with a 900-character user, a
    // host that holds an escape sequence, and an empty pid, with no program line.
    testing::WriteFile(fileName, "user=" + std::string(900, 'u') + "\nhost=\x1b[2J\npid=\n");
    try {
        TLockFile second(fileName, 0ms);
        ADD_FAILURE() << "taken twice";
    } catch (const ELockHeld& held) {
        // The user is cut to 64 characters, the escape byte is dropped from the host, and an empty
        // or absent field becomes "unknown".
        EXPECT_EQ(held.Holder().User, std::string(64, 'u'));
        EXPECT_EQ(held.Holder().Host, "[2J");
        EXPECT_EQ(held.Holder().Pid, "unknown");
        EXPECT_EQ(held.Holder().Program, "unknown");
    }
}

TEST(TLockFile, TheWaitComesFromTheEnvironment) {
    const struct {
        const char* value;
        std::chrono::milliseconds wait;
    } cases[] = {{nullptr, 5s}, {"0", 0ms}, {"2.5", 2500ms}, {"soon", 5s}, {"-1", 5s}};
    for (const auto& test : cases) {
        testing::ScopedVariable wait("LOCALIZER_LOCK_WAIT", test.value);
        EXPECT_EQ(LockWait(), test.wait) << (test.value ? test.value : "unset");
    }
}

}  // namespace
}  // namespace localizer
