/*
 * Tests the routine that lists repeated keyboard accelerators in a form's captions. For a parsed
 * form and a code page, it returns one upper-case letter per extra use, so two uses give one entry
 * and three give two. Table cases trace the "&" rules, and a second case covers control kinds that
 * draw no accelerator. A fixture-based test then runs the main window's command and counts the
 * information messages it shows.
 */
#include "ui/itemtools/DuplicateShortcuts.h"

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "model/forms/TModuleHelper.h"
#include "ui/app/InstallItemTools.h"

namespace localizer::testing {
namespace {

// A form with one button per caption, and a numeric property that looks like an accelerator.
std::unique_ptr<TComponentHelper> FormWithCaptions(const std::vector<std::string>& captions) {
    // Tag is a number, not a caption, so no case ever expects anything from it in the result.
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
    // The cases trace these rules: "&&" is a literal ampersand and marks nothing; a trailing "&"
    // marks nothing; a space after "&" is not counted; only the first mark of a caption counts, so
    // "&a&b" with "&b" gives nothing; letters compare without case and are reported in upper case.
    const Case cases[] = {
        {{"&Open", "&Options"}, {"O"}},
        {{"&open", "&Other"}, {"O"}},
        {{"Save && Exit", "&Save", "&&Exit", "E&xit"}, {}},
        {{"Ende&", "&Edit"}, {}},
        {{"&&&File", "&File"}, {"F"}},
        {{"0& (export)", "5& (import)"}, {}},
        {{"&File", "&Fax", "&Find"}, {"F", "F"}},
        {{"&\xE4nderung", "&\xC4rger", "B&\xE4r"}, {"\xC4", "\xC4"}},
        {{"&a&b", "&b"}, {}},
    };
    for (const Case& c : cases) {
        auto form = FormWithCaptions(c.captions);
        // Streaming the first caption names the failing case in the test output.
        EXPECT_EQ(DuplicateShortcuts(*form, 1252), c.expected) << c.captions.front();
    }
}

TEST(DuplicateShortcuts, PrintControlsDrawNoAccelerators) {
    ScopedRegistry scoped;
    auto form = ReadFormText(
        "object Form1: TForm1\n"
        "  object QRBand1: TQRBand\n"
        "    object QRLabel1: TQRLabel\n      Caption = '&Qty'\n    end\n"
        "    object QRLabel2: TQRLabel\n      Caption = '&Quantity'\n    end\n"
        "  end\n"
        "  object Label1: TLabel\n    Caption = '&Query'\n  end\n"
        "  object Label2: TLabel\n    Caption = '&Quelle'\n    ShowAccelChar = False\n  end\n"
        "  object Button1: TButton\n    Caption = '&Quit'\n  end\n"
        "end\n",
        nullptr);
    // The two TQRLabels inside the TQRBand are ignored, and so is the label with ShowAccelChar =
    // False. Only "&Query" and "&Quit" repeat, which gives one "Q".
    EXPECT_EQ(DuplicateShortcuts(*form, 1252), std::vector<std::string>{"Q"});
}

class DuplicateShortcutsCommandTest : public MainWindowFixture {};

TEST_F(DuplicateShortcutsCommandTest, ReportsEachRepetitionOfTheCurrentForm) {
    InstallItemTools(*window, *data);
    Open();
    window->Hooks.LookForDuplicateShortcuts();
    // Without a chosen language the command shows no message at all.
    EXPECT_TRUE(questions.Messages.empty()) << "no language";
    window->SwitchLanguage(0x0407);
    window->SelectModule(Module("Main.DFM"));
    TZRStringGrid& grid = window->FormsGrid();
    std::vector<int> rows;
    // Takes the first three rows whose second column is "Str", and the same marked caption is then
    // typed into each.
    for (size_t row = 0; row < grid.RowCount() && rows.size() < 3; ++row)
        if (grid.Row(row).Cells[1] == "Str") rows.push_back(static_cast<int>(row));
    ASSERT_EQ(rows.size(), 3u);
    for (int row : rows) ASSERT_TRUE(Type(grid, row, QString::fromUtf8("&\u00fcber")));
    // Showing an unrelated page proves that the command works on the selected form, not on the
    // page that is visible.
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
