#include "env/AnsiUtf8.h"

#include <gtest/gtest.h>

#include "env/CodePage.h"
#include "env/Utf8Text.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// The short way gives what the conversion through wide text gives, for ASCII and other text, in
// code pages that hold ASCII as itself and in EBCDIC ones that do not.
TEST(AnsiUtf8, GivesWhatTheConversionThroughWideTextGives) {
    testing::ScopedRegistry registry;
    std::string allAscii;
    for (int c = 0; c < 0x80; ++c) allAscii += static_cast<char>(c);
    const std::string texts[] = {"", "Open file...", allAscii, "Tab\there\r\n\x01", "Caf\xE9", "\x93\xFA\x96\x7B", "a\\~"};
    for (const unsigned codePage : {0u, 1252u, 1250u, 1251u, 932u, 936u, 949u, 950u, 437u, 850u, 10000u, 65001u, 500u,
                                    875u, 12345u}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(::testing::Message() << "code page " << codePage << ", text " << ::testing::PrintToString(text));
            EXPECT_EQ(AnsiToUtf8(codePage, text), WideToUtf8(AnsiToWide(codePage, text)));
            const std::string utf8 = WideToUtf8(AnsiToWide(1252, text));
            EXPECT_EQ(Utf8ToAnsiExact(codePage, utf8), WideToAnsiExact(codePage, Utf8ToWide(utf8)));
        }
    }
    EXPECT_NE(AnsiToUtf8(500, "A"), "A") << "EBCDIC holds other characters at the ASCII bytes";
    EXPECT_EQ(Utf8ToAnsiExact(12345, "A"), std::nullopt) << "no code page";
}

}  // namespace
}  // namespace localizer
