/*
 * Checks that InsertSpace(count) opens count zero bytes at the stream position, moving the
 * following bytes back and leaving the position unchanged; cases cover the start, the middle, the
 * end and a count of zero.
 */
#include "restools/TZRStreamExtender.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace localizer {
namespace {

TEST(TZRStreamExtender, InsertSpaceMovesTheRestForwardAndKeepsThePosition) {
    // Position 6 is the end of "abcdef", so the two zero bytes are appended.
    for (const auto& [position, count, expected] : {std::tuple{2u, 3u, std::string("ab\0\0\0cdef", 9)},
                                                    std::tuple{0u, 1u, std::string("\0abcdef", 7)},
                                                    std::tuple{6u, 2u, std::string("abcdef\0\0", 8)},
                                                    std::tuple{3u, 0u, std::string("abcdef")}}) {
        TMemoryStream stream;
        stream.WriteText("abcdef");
        stream.SetPosition(position);
        TZRStreamExtender(stream).InsertSpace(count);
        EXPECT_EQ(stream.Bytes(), expected) << position << "+" << count;
        EXPECT_EQ(stream.Position(), position);
    }
}

}  // namespace
}  // namespace localizer
