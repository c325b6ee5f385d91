#include "ui/mainwindow/TCommandState.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

using P = TMainPage;

struct Case {
    const char* name;
    TWindowState state;
    TCommandState expected;
};

TWindowState Translating(TMainPage page, bool module = true) {
    TWindowState state;
    state.ProjectOpen = true;
    state.LanguageCurrent = true;
    state.InternationalizeChecked = false;
    state.Page = page;
    state.ModuleCurrent = module;
    return state;
}

TCommandState Expect(std::initializer_list<bool TCommandState::*> on) {
    TCommandState state;
    for (auto member : on) state.*member = true;
    return state;
}

bool operator==(const TCommandState& a, const TCommandState& b) {
    return a.ProjectCommands == b.ProjectCommands && a.GenerateCompile == b.GenerateCompile &&
           a.PropertyFilters == b.PropertyFilters && a.ResetTranslation == b.ResetTranslation &&
           a.SetTranslatedProtect == b.SetTranslatedProtect && a.EditItem == b.EditItem &&
           a.ModuleCommands == b.ModuleCommands && a.LanguageCommands == b.LanguageCommands &&
           a.SearchCommands == b.SearchCommands && a.SearchAgain == b.SearchAgain && a.Remove == b.Remove &&
           a.OverviewPageVisible == b.OverviewPageVisible && a.ItemPagesVisible == b.ItemPagesVisible;
}

using S = TCommandState;

TEST(TCommandStateTest, EnablesEachCommandAsTheWindowStateAllows) {
    TWindowState none;
    none.OverviewSelection = TOverviewSelection::Language;
    TWindowState internationalizing;
    internationalizing.ProjectOpen = true;
    internationalizing.OverviewSelection = TOverviewSelection::Module;
    TWindowState searchAgain = Translating(P::ResourceStrings);
    searchAgain.HasSearchText = true;
    TWindowState checkedInternationalize = Translating(P::Forms);
    checkedInternationalize.InternationalizeChecked = true;
    const auto common = {&S::ProjectCommands, &S::LanguageCommands, &S::OverviewPageVisible, &S::ItemPagesVisible};
    const auto with = [&](std::initializer_list<bool S::*> more) {
        TCommandState state = Expect(common);
        for (auto member : more) state.*member = true;
        return state;
    };
    const Case cases[] = {
        {"no project: nothing, not even Remove", none, Expect({})},
        {"internationalization: project commands and Remove", internationalizing,
         Expect({&S::ProjectCommands, &S::Remove, &S::OverviewPageVisible})},
        {"forms page with a module", Translating(P::Forms),
         with({&S::GenerateCompile, &S::PropertyFilters, &S::ResetTranslation, &S::SetTranslatedProtect, &S::EditItem,
               &S::ModuleCommands, &S::SearchCommands})},
        {"forms page without a module", Translating(P::Forms, false),
         with({&S::GenerateCompile, &S::PropertyFilters, &S::ResetTranslation, &S::SetTranslatedProtect, &S::EditItem})},
        {"resource strings, search text known", searchAgain,
         with({&S::GenerateCompile, &S::ResetTranslation, &S::SetTranslatedProtect, &S::EditItem, &S::SearchCommands,
               &S::SearchAgain})},
        {"custom resources", Translating(P::CustomResources), with({&S::GenerateCompile, &S::ResetTranslation})},
        {"version resource", Translating(P::Version), with({&S::GenerateCompile, &S::ResetTranslation, &S::EditItem})},
        {"overview while translating: nothing selected", Translating(P::Overview), with({&S::GenerateCompile})},
        {"Internationalize still checked: no generate or compile", checkedInternationalize,
         with({&S::PropertyFilters, &S::ResetTranslation, &S::SetTranslatedProtect, &S::EditItem, &S::ModuleCommands,
               &S::SearchCommands})},
    };
    for (const Case& c : cases) EXPECT_TRUE(ComputeCommandState(c.state) == c.expected) << c.name;
}

}  // namespace
}  // namespace localizer
