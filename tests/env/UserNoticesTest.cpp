/*
 * Checks that ShowWarning passes its message to an installed handler, that with a null handler it
 * writes the message plus a newline to standard error, and that the earlier handler can be
 * restored afterwards.
 */
#include "env/UserNotices.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

TEST(UserNotices, HandlerReceivesWarningsAndDefaultWritesToStandardError) {
    std::string received;
    WarningHandler previous = SetWarningHandler([&](const std::string& m) { received = m; });
    ShowWarning("Bad code");
    EXPECT_EQ(received, "Bad code");
    SetWarningHandler(nullptr);
    ::testing::internal::CaptureStderr();
    ShowWarning("to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
    SetWarningHandler(previous);
}

}  // namespace
}  // namespace localizer
