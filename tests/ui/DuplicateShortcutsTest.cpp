#include "ui/itemtools/DuplicateShortcuts.h"

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "model/forms/TModuleHelper.h"
#include "ui/app/InstallItemTools.h"

namespace localizer::testing {
namespace {

// A form with one button per caption, and a numeric property that looks like an accelerator.
std::unique_ptr<TComponentHelper> FormWithCaptions(const std::vector<std::string>& captions) {
    std::string text = "object Form1: TForm1\n  Tag = 38\n";
    for (size_t i = 0; i < captions.size(); ++i)
        text += "  object B" + std::to_string(i) + ": TButton\n    Caption = '" + captions[i] + "'\n  end\n";
    return ReadFormText(text + "end\n", nullptr);
}

TEST(DuplicateShortcuts, OneLetterPerRepetition) {
    ScopedRegistry scoped;
    struct Case {
        std::vector<std::string> captions;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"&Open", "&Options"}, {"O"}},
        {{"&open", "&Other"}, {"O"}},
        {{"Save && Exit", "&Save", "&&Exit", "E&xit"}, {}},
        {{"Ende&", "&Edit"}, {}},
        {{"&&&File", "&File"}, {}},
        {{"&File", "&Fax", "&Find"}, {"F", "F"}},
        {{"&\xE4nderung", "&\xC4rger", "B&\xE4r"}, {"\xC4", "\xC4"}},
        {{"&a&b", "&b"}, {}},
    };
    for (const Case& c : cases) {
        auto form = FormWithCaptions(c.captions);
        EXPECT_EQ(DuplicateShortcuts(*form, 1252), c.expected) << c.captions.front();
    }
}

TEST(DuplicateShortcuts, AcceleratorsOfDoubleByteText) {
    // 0x83 0x26 is one Shift-JIS character whose second byte is "&".
    EXPECT_EQ(AcceleratorOf("\x83\x26&A", 932), "A");
    EXPECT_EQ(AcceleratorOf("&\x83\x41x", 932), "\x83\x41");
    EXPECT_EQ(AcceleratorOf("\x83\x26&A", 1252), "");
}

class DuplicateShortcutsCommandTest : public MainWindowFixture {};

TEST_F(DuplicateShortcutsCommandTest, ReportsEachRepetitionOfTheCurrentForm) {
    InstallItemTools(*window, *data);
    Open();
    window->Hooks.LookForDuplicateShortcuts();
    EXPECT_TRUE(questions.Messages.empty()) << "no language";
    window->SwitchLanguage(0x0407);
    window->SelectModule(Module("Main.DFM"));
    TZRStringGrid& grid = window->FormsGrid();
    std::vector<int> rows;
    for (size_t row = 0; row < grid.Model().RowCount() && rows.size() < 3; ++row)
        if (grid.Model().Row(row).Cells[1] == "Str") rows.push_back(static_cast<int>(row));
    ASSERT_EQ(rows.size(), 3u);
    for (int row : rows) ASSERT_TRUE(Type(grid, row, QString::fromUtf8("&\u00fcber")));
    window->ShowPage(TMainPage::Version);
    questions.Messages.clear();
    window->Hooks.LookForDuplicateShortcuts();
    const QString expected = QString::fromUtf8("Mulitple use of shortcut \"\u00dc\" found");
    int found = 0;
    for (const auto& message : questions.Messages) {
        found += message.Text == expected;
        EXPECT_EQ(message.Type, TMsgDlgType::mtInformation);
    }
    EXPECT_EQ(found, 2) << "three uses, whatever page is shown";
}

}  // namespace
}  // namespace localizer::testing
