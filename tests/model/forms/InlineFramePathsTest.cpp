// Item paths inside inline frames: a frame's components are named after the frame, so several
// frames of one class keep their items apart; paths of before still find unambiguous items.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/forms/ComponentPath.h"
#include "model/forms/TModuleHelper.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;

// Components inside inline frames are named after their frame: two frames of one class, a frame
// inside each, a component of the same name on the form itself and an unnamed one in a frame.
TEST(InlineFramePathsTest, FrameMembersAreNamedAfterTheirFrame) {
    ScopedRegistry registry;
    const auto root = ReadFormText(
        "object Form1: TForm1\n"
        "  object grp: TGroupBox Caption = 'form' end\n"
        "  inline FrameA: TGroupFrame\n"
        "    inherited grp: TGroupBox\n"
        "      Caption = 'A'\n"
        "      object TPanel Caption = 'unnamed' end\n"
        "    end\n"
        "    inline Inner: TInnerFrame inherited lbl: TLabel Caption = 'inner A' end end\n"
        "  end\n"
        "  inline FrameB: TGroupFrame\n"
        "    inherited grp: TGroupBox Caption = 'B' end\n"
        "    inline Inner: TInnerFrame inherited lbl: TLabel Caption = 'inner B' end end\n"
        "  end\n"
        "end\n",
        nullptr);
    std::vector<std::string> paths;
    root->ItemPaths(paths);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"grp.Caption", "form"},
        {"FrameA.grp.Caption", "A"},
        {"FrameA.grp{0}.Caption", "unnamed"},
        {"FrameA.Inner.lbl.Caption", "inner A"},
        {"FrameB.grp.Caption", "B"},
        {"FrameB.Inner.lbl.Caption", "inner B"},
    };
    ASSERT_EQ(paths.size(), expected.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(paths[i], expected[i].first);
        const TCHValue* value = root->FindValue(expected[i].first);
        ASSERT_NE(value, nullptr) << expected[i].first;
        EXPECT_EQ(value->Original(), expected[i].second) << expected[i].first;
    }
    // Bare names of before: the form's own component wins, several frame members find nothing.
    EXPECT_EQ(root->FindValue("grp.Caption")->Original(), "form");
    EXPECT_EQ(root->FindValue("lbl.Caption"), nullptr);
    EXPECT_EQ(root->FindValue("Inner.lbl.Caption"), nullptr);
    EXPECT_EQ(root->FindValue("FrameA.lbl.Caption"), nullptr) << "lbl belongs to the inner frame";
    EXPECT_EQ(root->FindValue("FrameA.Missing.Caption"), nullptr);

    TComponentHelper& frameB = *root->Children[2];
    TComponentHelper& frameBGroup = *frameB.Children[0];
    TComponentHelper& unnamed = *root->Children[1]->Children[0]->Children[0];
    EXPECT_EQ(ComponentPath(frameB), "FrameB");
    EXPECT_EQ(ComponentPath(frameBGroup), "FrameB.grp");
    EXPECT_EQ(ComponentPath(unnamed), "FrameA.grp{0}");
    EXPECT_EQ(ComponentPath(*frameB.Children[1]->Children[0]), "FrameB.Inner.lbl");
    EXPECT_EQ(root->FindComponent("FrameB.grp"), &frameBGroup);
    EXPECT_EQ(root->FindComponent("FrameA.grp{0}"), &unnamed);
    EXPECT_EQ(root->FindComponent("FrameB.Inner.lbl"), frameB.Children[1]->Children[0].get());
    EXPECT_EQ(root->FindComponent("grp"), root->Children[0].get());

    // A user-defined property of a frame member goes to that frame's component.
    AddUserDefined(*root, "FrameB.grp", "Hint", ptString);
    EXPECT_NE(frameBGroup.FindProperty("Hint"), nullptr);
    EXPECT_EQ(root->Children[1]->Children[0]->FindProperty("Hint"), nullptr);
    root->ItemPaths(paths);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "FrameB.grp.Hint"), 1);
}

}  // namespace
}  // namespace localizer
