// The one rule for the texts of integer and float properties, against the form compiler.
#include "model/forms/NumericValue.h"

#include <gtest/gtest.h>

#include <tuple>

#include "model/forms/TModuleHelper.h"

namespace localizer {
namespace {

TEST(IsValidNumericValue, OneNumberOfThePropertysKind) {
    auto form = ReadFormText(
        "object F: TF\n  Left = 10\n  Ratio = 1.5\n  Size = 2.5s\n  Caption = 'x'\n  Color = clRed\nend\n", nullptr);
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"F.Left", "12", true},
        {"F.Left", "-12", true},
        {"F.Left", "$FF", true},
        {"F.Left", "10px", false},
        {"F.Left", "", false},
        {"F.Left", "-", false},
        {"F.Left", "$", false},
        {"F.Left", "1.5", false},         // a float in an integer property
        {"F.Left", "1 2", false},
        {"F.Left", "10\r\n  Top = 5", false},
        {"F.Left", "99999999999999999999999", false},
        {"F.Ratio", "2", true},
        {"F.Ratio", "2,5", false},
        {"F.Ratio", "1.5e3", true},
        {"F.Ratio", "1.5s", false},       // another float type
        {"F.Ratio", "1-2", false},
        {"F.Size", "3.25", true},         // written with the property's own type letter
        {"F.Size", "3.25s", false},
        {"F.Caption", "10px", true},
        {"F.Color", "10px", true},
    };
    for (const auto& [path, text, valid] : cases)
        EXPECT_EQ(IsValidNumericValue(*form->FindValue(path), text), valid) << path << " " << text;
}

TEST(InvalidNumericItems, NamesTheItemsWhoseShippedValueIsNoNumber) {
    auto form = ReadFormText("object F: TF\n  Left = 10\n  Top = 20\n  Width = 30\nend\n", nullptr);
    form->FindValue("F.Left")->SetTranslation("10px");
    form->FindValue("F.Top")->SetTranslation("20pt");
    form->FindValue("F.Top")->SetState(tsUntranslated);  // the original is shipped
    form->FindValue("F.Width")->SetTranslation("40");
    EXPECT_EQ(InvalidNumericItems(*form), std::vector<std::string>{"F.Left"});
}

}  // namespace
}  // namespace localizer
