/*
 * Supplies POSIX versions of temporary-file creation, user-name lookup and file modification
 * times. FileModifiedDate turns a local timestamp into a day count through the civil-date helper,
 * measured from 1899-12-30.
 */
#include "env/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "env/Exception.h"

namespace localizer {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long DaysFromCivil(long year, unsigned month, unsigned day) {
    // Counting years from March puts the leap day last, and dates split into 400-year eras of
    // 146097 days. Example: 1970-01-01 gives era 4 and dayOfEra 135080, so 4 * 146097 + 135080 -
    // 719468 = 0; 1899-12-30 gives -25569.
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long>(dayOfEra) - 719468;
}

constexpr size_t kMaxUserName = 255;  // GetUserNameA with a 256-byte buffer

}  // namespace

std::string NewTempFileName() {
    const char* tmp = std::getenv("TMPDIR");
    std::string directory = tmp && *tmp ? tmp : "/tmp";
    if (directory.back() != '/') directory += '/';
    // Start at a random number and count up, as GetTempFileName does from the clock.
    unsigned number = std::random_device{}() & 0xFFFF;
    for (unsigned tries = 0; tries < 0x10000; ++tries, number = (number + 1) & 0xFFFF) {
        // Zero is skipped, so at most 65535 names are tried, wrapping from FFFF back to 1.
        if (number == 0) continue;
        char name[16];
        std::snprintf(name, sizeof name, "ZRT%04X.tmp", number);
        const std::string path = directory + name;
        // O_EXCL makes creation fail with EEXIST on an existing name, so no file is reused; any
        // other error ends the search at once. The file is closed and left empty for the caller.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) break;
    }
    throw EFileError("Cannot create a temporary file in " + directory);
}

std::string CurrentUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_name &&
        *result->pw_name) {
        const std::string name = result->pw_name;
        // A name longer than 255 characters gives "unknown" without trying getlogin_r.
        return name.size() <= kMaxUserName ? name : "unknown";
    }
    char login[kMaxUserName + 1];
    if (getlogin_r(login, sizeof login) == 0 && *login) return login;
    return "unknown";
}

double FileModifiedDate(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return 0;
    const time_t seconds = status.st_mtim.tv_sec;
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    const long days = DaysFromCivil(local.tm_year + 1900L, static_cast<unsigned>(local.tm_mon + 1),
                                    static_cast<unsigned>(local.tm_mday)) -
                      DaysFromCivil(1899, 12, 30);
    // Sub-second time is truncated to whole milliseconds.
    const long milliseconds = status.st_mtim.tv_nsec / 1000000;
    // Example: a file written at 06:00 one day before 1899-12-30 has days -1 and time 0.25, giving
    // -1.25.
    const double time = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec + milliseconds / 1000.0) / 86400.0;
    // A TDateTime before 1899-12-30 holds the time of day as a positive fraction.
    return days >= 0 ? days + time : days - time;
}

}  // namespace localizer
