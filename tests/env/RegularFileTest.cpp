/*
 * Checks that ReadRegularFile returns a file's exact bytes, zero bytes and CR/LF included, and
 * returns nullopt for a missing path or a directory. An empty file gives an empty string rather
 * than nullopt. A symlink is read through with TLinks::Follow and refused with TLinks::Refuse,
 * while a plain file reads the same either way.
 */
#include "env/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

TEST(RegularFileTest, ReadsRegularFilesOnlyAndLinksWhenAllowed) {
    testing::TempDir dir;
    const std::string file = dir.File("Main.t5f");
    // The explicit length 11 keeps the embedded zero byte and everything after it.
    const std::string bytes("\x01\x02\0binary\r\n", 11);
    testing::WriteFile(file, bytes);
    testing::WriteFile(dir.File("Empty.t5f"), "");
    fs::create_directory(dir.File("Folder.t5f"));
    fs::create_symlink(file, dir.File("Link.t5f"));
    struct Case {
        const char* name;
        TLinks links;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Main.t5f", TLinks::Follow, bytes},
        {"Main.t5f", TLinks::Refuse, bytes},
        {"Empty.t5f", TLinks::Follow, std::string()},
        {"Missing.t5f", TLinks::Follow, std::nullopt},
        {"Folder.t5f", TLinks::Follow, std::nullopt},
        {"Link.t5f", TLinks::Follow, bytes},
        {"Link.t5f", TLinks::Refuse, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.links == TLinks::Refuse ? ", links refused" : ""));
        EXPECT_EQ(ReadRegularFile(dir.File(c.name), c.links), c.expected);
    }
}

}  // namespace
}  // namespace localizer
