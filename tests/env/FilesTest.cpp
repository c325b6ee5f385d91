/*
 * Tests the file helpers against the real system: temporary file names in TMPDIR, the effective
 * user's login name, and a file's modification time as a day-count date in local time. ScopedEnv
 * sets or removes an environment variable for one scope and restores it afterwards. It calls tzset
 * both times, so a TZ change takes effect at once.
 */
#include "env/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

#include "env/Exception.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // had_ tells an unset variable apart from an empty one, so the destructor unsets it rather
        // than setting an empty value.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
        tzset();
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
        tzset();
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

fs::path MakeTempDir() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/localizer-files-XXXXXX";
    return fs::path(mkdtemp(pattern));
}

TEST(Files, NewTempFileNameCreatesUniqueEmptyFiles) {
    const fs::path dir = MakeTempDir();
    ScopedEnv tmp("TMPDIR", dir.c_str());
    const std::string a = NewTempFileName();
    const std::string b = NewTempFileName();
    EXPECT_NE(a, b);
    for (const auto& path : {a, b}) {
        EXPECT_EQ(fs::path(path).parent_path(), dir);
        // Each name is ZRT plus four upper-case hex digits and .tmp; the file is created empty
        // inside TMPDIR.
        EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), std::regex("ZRT[0-9A-F]{4}\\.tmp"))) << path;
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(fs::file_size(path), 0u);
    }
    fs::remove_all(dir);
}

TEST(Files, NewTempFileNameFailsInAMissingDirectory) {
    ScopedEnv tmp("TMPDIR", "/nonexistent/localizer");
    EXPECT_THROW(NewTempFileName(), EFileError);
}

TEST(Files, CurrentUserNameIsTheLoginOfTheEffectiveUser) {
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(CurrentUserName(), entry->pw_name);
}

TEST(Files, FileModifiedDateInLocalTime) {
    const fs::path dir = MakeTempDir();
    const fs::path file = dir / "a.txt";
    std::ofstream(file) << "x";
    // 2001-02-03 04:05:06.250 UTC; 2001-02-03 is day 36925 after 1899-12-30.
    const timespec times[2] = {{981173106, 250000000}, {981173106, 250000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // Dates count days with the time of day as a fraction: 4:05:06.25 is 14706.25 seconds, and
    // 14706.25 / 86400 is about 0.1702 of a day.
    const double expectedUtc = 36925 + (4 * 3600 + 5 * 60 + 6.25) / 86400.0;
    {
        ScopedEnv tz("TZ", "UTC0");
        EXPECT_NEAR(FileModifiedDate(file), expectedUtc, 1e-9);
    }
    {
        ScopedEnv tz("TZ", "CET-1");
        // In POSIX TZ notation, CET-1 is one hour east of UTC, so local time is one hour later,
        // which is 1/24 of a day.
        EXPECT_NEAR(FileModifiedDate(file), expectedUtc + 1 / 24.0, 1e-9);
    }
    // A missing path and a directory both give 0 rather than an error.
    EXPECT_EQ(FileModifiedDate((dir / "missing").string()), 0);
    EXPECT_EQ(FileModifiedDate(dir.string()), 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace localizer
