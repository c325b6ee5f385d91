/*
 * Tests the identifier helpers. NewGuidText must yield distinct version-4 GUIDs in braces and
 * upper case. NewUniqueID hands out a hex base followed by a two-digit counter from 01 to FF, and
 * after FF it switches to a new base. The fork test checks that a child process takes a base of
 * its own rather than continuing the parent's counter.
 */
#include "env/UniqueId.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>

namespace localizer {
namespace {

TEST(UniqueId, GuidTextIsVersion4UpperCase) {
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string guid = NewGuidText();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(UniqueId, EachBaseGives255Identifiers) {
    // Run up to the end of the current base first.
    std::string id = NewUniqueID();
    while (id.substr(id.size() - 3) != "-FF") id = NewUniqueID();

    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}-[0-9A-F]{2}");
    std::string base;
    // snprintf with "%02X" turns n into the expected suffix, for example n = 10 gives "0A" and n =
    // 255 gives "FF".
    for (int n = 1; n <= 255; ++n) {
        id = NewUniqueID();
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        char suffix[4];
        std::snprintf(suffix, sizeof suffix, "%02X", n);
        EXPECT_EQ(id.substr(id.size() - 2), suffix);
        // The base is everything before the trailing "-NN". It is taken from the first identifier
        // and compared on every later one.
        if (n == 1) base = id.substr(0, id.size() - 3);
        EXPECT_EQ(id.substr(0, id.size() - 3), base);
    }
    // The 256th call wraps around to "-01" under a different base.
    const std::string next = NewUniqueID();
    EXPECT_EQ(next.substr(next.size() - 3), "-01");
    EXPECT_NE(next.substr(0, next.size() - 3), base);
}

// Several programs started from one (a test forking workers) must not share identifiers.
TEST(UniqueId, AForkedChildTakesABaseOfItsOwn) {
    const std::string parent = NewUniqueID();
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string id = NewUniqueID();
        const bool written = ::write(channel[1], id.data(), id.size()) == static_cast<ssize_t>(id.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    // The buffer is zeroed and the read leaves one byte free, so the text stays terminated; only
    // the `got` bytes are used.
    char text[64] = {};
    const ssize_t got = ::read(channel[0], text, sizeof text - 1);
    ::close(channel[0]);
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_GT(got, 3);
    const std::string id(text, static_cast<size_t>(got));
    // The child's first identifier starts at counter 01, on a base unlike the parent's.
    EXPECT_EQ(id.substr(id.size() - 3), "-01");
    EXPECT_NE(id.substr(0, id.size() - 3), parent.substr(0, parent.size() - 3));
}

}  // namespace
}  // namespace localizer
