/*
 * Tests TMemoryStream's position handling, growth and file I/O, plus ByteArena. Writing past the
 * end fills the gap with zero bytes. ReadBuffer throws EReadError on a short read, while Read
 * returns the number of bytes it got. SaveToFile replaces the target and leaves no .TMP file
 * beside it, and each file error message ends with the path.
 */
#include "env/TMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <tuple>

#include "env/LargeBuffers.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// Builds a stream holding the given bytes through a single Write.
TMemoryStream StreamOf(const std::string& bytes) {
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    return stream;
}

TEST(TMemoryStream, WritesOverAndBeyondTheEnd) {
    TMemoryStream stream = StreamOf("abcdef");
    stream.SetPosition(4);
    stream.Write("XYZ", 3);
    EXPECT_EQ(stream.Bytes(), "abcdXYZ");
    stream.SetPosition(9);
    // Writing at 9 in a 7-byte stream leaves bytes 7 and 8 zero, and 0x4241 lands low byte first,
    // as "AB".
    stream.WriteWord(0x4241);
    EXPECT_EQ(stream.Bytes(), std::string("abcdXYZ\0\0AB", 11));
    stream.SetPosition(1);
    char two[2];
    stream.ReadBuffer(two, 2);
    EXPECT_EQ(std::string(two, 2), "bc");
    stream.SetPosition(10);
    // Only one byte remains from position 10, so a two-byte ReadBuffer throws.
    EXPECT_THROW(stream.ReadBuffer(two, 2), EReadError);
    stream.SetSize(3);
    // Shrinking below the position moves the position to the new end, so Read then returns 0.
    EXPECT_EQ(stream.Position(), 3u);
    EXPECT_EQ(stream.Read(two, 2), 0u);
}

TEST(TMemoryStream, LargeContentsSurviveGrowth) {
    // Writing 3 MiB in 4096-byte pieces forces the stream to grow many times, and the i * 7
    // pattern would show a misplaced piece.
    std::string large(3 << 20, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
    TMemoryStream stream;
    for (size_t i = 0; i < large.size(); i += 4096) stream.Write(large.data() + i, 4096);
    EXPECT_EQ(stream.Bytes(), large);
    ByteArena arena;
    uint8_t* first = arena.Allocate(100);
    // A 9 MiB block is taken after a small one, and the small block must still hold its bytes.
    uint8_t* big = arena.Allocate(9 << 20);
    std::memset(first, 1, 100);
    std::memset(big, 2, 9 << 20);
    EXPECT_EQ(first[99], 1);
    EXPECT_EQ(big[0], 2);
}

TEST(TMemoryStream, SaveToFileReplacesTheTargetOrLeavesNothing) {
    testing::TempDir dir;
    const std::string target = dir.File("Main.DEU");
    testing::WriteFile(target, "old");
    StreamOf("new contents").SaveToFile(target);
    EXPECT_EQ(testing::ReadFile(target), "new contents");
    // No file with the target's name and a .TMP extension may remain after the save.
    EXPECT_FALSE(std::filesystem::exists(dir.File("Main.TMP")));

    TMemoryStream loaded;
    loaded.LoadFromFile(target);
    EXPECT_EQ(loaded.Bytes(), "new contents");
    EXPECT_EQ(testing::ErrorOf([&] { loaded.LoadFromFile(dir.File("none")); }), "Cannot open file " + dir.File("none"));
    // Loading a directory fails with the same message as loading a missing file.
    EXPECT_EQ(testing::ErrorOf([&] { loaded.LoadFromFile(dir.Path().string()); }), "Cannot open file " + dir.Path().string());
    EXPECT_EQ(testing::ErrorOf([&] { loaded.SaveToFile(dir.File("no/dir.DEU")); }), "Cannot create file " + dir.File("no/dir.DEU"));
    // An empty name gives the message with nothing after it.
    EXPECT_EQ(testing::ErrorOf([&] { loaded.SaveToFile(""); }), "Cannot create file ");
}

}  // namespace
}  // namespace localizer
