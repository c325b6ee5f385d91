// A binary form whose bytes went through a text tool's line-end conversion.
#include <gtest/gtest.h>

#include "env/Exception.h"
#include "env/StreamErrors.h"
#include "env/TStream.h"
#include "model/forms/ObjectTextToResource.h"
#include "model/forms/TModuleHelper.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// Replaces every occurrence of from with to. Each search resumes after the inserted text, so a
// replacement that contains from is not replaced again: "a\nb" becomes "a\r\nb" once, not an
// endless run of "\r".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Turns each line-feed byte of a valid binary form into CR LF or into CR. It expects reading to
// fail with the damaged-header message, and not with a parser complaint about identifiers.
TEST(BinaryFormHeaderTest, ConvertedLineEndsAreReportedAsADamagedHeader) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    TStringStream text("object Form1: TForm1\r\n  Caption = 'Main'\r\nend\r\n");
    std::string binary;
    ObjectTextToResource(text, binary);
    // Guards the premise of the cases below: the form begins with these three bytes, one of which
    // is the line-feed byte that both conversions change.
    ASSERT_EQ(binary.substr(0, 3), std::string("\xFF\x0A\x00", 3));

    const std::string intact = dir.File("Intact.dfm");
    testing::WriteFile(intact, binary);
    EXPECT_EQ(TModuleHelper(intact, nullptr, true).Root->Name, "Form1");

    const struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Dos.dfm", ReplaceAll(binary, "\n", "\r\n")},
        {"Mac.dfm", ReplaceAll(binary, "\n", "\r")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File(c.name);
        testing::WriteFile(file, c.bytes);
        // Reading must throw; reaching the next line means the changed bytes were accepted.
        try {
            TModuleHelper module(file, nullptr, true);
            ADD_FAILURE() << "a damaged form was read";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find("The header of the binary form " + file +
                                       " is damaged: its line ends were converted as in a text file"),
                      std::string::npos)
                << e.Message();
            EXPECT_EQ(e.Message().find("Identifier expected"), std::string::npos) << e.Message();
        }
    }
}

}  // namespace
}  // namespace localizer
