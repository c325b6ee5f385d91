// What an accelerator is, for the form check and the duplicate-shortcut scan alike.
#include "model/forms/Accelerator.h"

#include <gtest/gtest.h>

#include <tuple>

#include "model/forms/TModuleHelper.h"

namespace localizer {
namespace {

TEST(AcceleratorKey, SingleAmpersandBeforeACharacterMarksTheKey) {
    const std::tuple<const char*, unsigned, const char*> cases[] = {
        {"&Open", 1252, "O"},
        {"&open", 1252, "O"},
        {"E&xit", 1252, "X"},
        {"Save && Exit", 1252, ""},
        {"Save && &Exit", 1252, "E"},
        {"&&&File", 1252, "F"},
        {"Trailing&", 1252, ""},
        {"No key", 1252, ""},
        {"0& (export)", 1252, ""},                     // an ampersand before a blank marks nothing
        {"& &Save", 1252, "S"},
        {"&\xE4pfel", 1252, "\xC4"},                   // ä upper-cased in 1252
        {"\x95\xB6&\x82\x60", 932, "\x82\x60"},        // a whole double-byte character
        {"&\x83\x41x", 932, "\x83\x41"},
        {"\x83&\x41", 932, ""},                        // "&" inside a double-byte character is no marker
        {"\x83\x26&A", 932, "A"},                      // 0x83 0x26 is one character whose second byte is "&"
        {"\x83\x26&A", 1252, ""},                      // the same bytes in 1252: "&&" is text
    };
    for (const auto& [text, codePage, key] : cases) EXPECT_EQ(AcceleratorKey(text, codePage), key) << text;
}

TEST(DrawsAccelerators, PrintControlsAndLabelsWithoutAccelCharDrawNone) {
    const std::tuple<const char*, bool> cases[] = {
        {"object L: TLabel\n  Caption = '&Name'\nend\n", true},
        {"object B: TButton\n  Caption = '&OK'\nend\n", true},
        {"object L: TLabel\n  Caption = 'A&B'\n  ShowAccelChar = False\nend\n", false},
        {"object L: TLabel\n  Caption = 'A&B'\n  ShowAccelChar = True\nend\n", true},
        {"object Q: TQRLabel\n  Caption = '0& (export)'\nend\n", false},
        {"object Q: TQRDBText\n  DataField = 'Name'\nend\n", false},
        {"object Q: tqrmemo\nend\n", false},
    };
    for (const auto& [text, draws] : cases) EXPECT_EQ(DrawsAccelerators(*ReadFormText(text, nullptr)), draws) << text;
}

}  // namespace
}  // namespace localizer
