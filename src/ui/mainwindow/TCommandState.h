#pragma once
// Which commands of the main window are enabled, checked and shown for a state of the window.
// Qt-free, so the table can be tested case by case.
#include "ui/pages/TMainPage.h"

namespace localizer {

// What the overview has focused and selected.
enum class TOverviewSelection { None, Language, Module, CustomResource };

struct TWindowState {
    bool ProjectOpen = false;
    bool LanguageCurrent = false;          // a language (identifier > 0) is current
    bool InternationalizeChecked = true;
    TMainPage Page = TMainPage::Overview;
    bool ModuleCurrent = false;
    bool HasSearchText = false;
    TOverviewSelection OverviewSelection = TOverviewSelection::None;
};

struct TCommandState {
    bool ProjectCommands = false;  // Save Project, CloseProject, every Project menu item
    bool GenerateCompile = false;
    bool PropertyFilters = false;
    bool ResetTranslation = false;
    bool SetTranslatedProtect = false;  // also Spelling and AutoTranslate of one item
    bool EditItem = false;
    bool ModuleCommands = false;  // User Defined Properties, Look for Duplicate Shortcuts
    bool LanguageCommands = false;  // Import Module, Write and Read Exchange File
    bool SearchCommands = false;  // Find, Replace, Spelling (All), AutoTranslate (All)
    bool SearchAgain = false;
    bool Remove = false;
    bool OverviewPageVisible = false;
    bool ItemPagesVisible = false;
};

TCommandState ComputeCommandState(const TWindowState& state);

}  // namespace localizer
