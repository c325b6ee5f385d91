/*
 * Derives every command flag from the window state alone; with no project open, every flag stays
 * false.
 */
#include "ui/mainwindow/TCommandState.h"

namespace localizer {

TCommandState ComputeCommandState(const TWindowState& state) {
    TCommandState commands;
    // Remove is worked out first but cleared again when no project is open.
    commands.Remove = state.Page == TMainPage::Overview && state.OverviewSelection != TOverviewSelection::None;
    if (!state.ProjectOpen) {
        commands.Remove = false;
        return commands;
    }
    const bool translating = state.LanguageCurrent;
    const TMainPage page = state.Page;
    const bool formsWithModule = page == TMainPage::Forms && state.ModuleCurrent;
    commands.ProjectCommands = true;
    // Most commands need a current language. Forms with a module gives both module and search
    // commands; Resource Strings without a module still gives search commands but no module
    // commands.
    commands.GenerateCompile = translating && !state.InternationalizeChecked;
    commands.PropertyFilters = translating && page == TMainPage::Forms;
    commands.ResetTranslation = translating && page != TMainPage::Overview;
    commands.SetTranslatedProtect = translating && (page == TMainPage::Forms || page == TMainPage::ResourceStrings);
    commands.EditItem = translating && (page == TMainPage::Forms || page == TMainPage::ResourceStrings ||
                                        page == TMainPage::Version);
    commands.ModuleCommands = translating && formsWithModule;
    commands.LanguageCommands = translating;
    commands.SearchCommands = translating && (formsWithModule || page == TMainPage::ResourceStrings);
    // Search Again additionally needs search text.
    commands.SearchAgain = commands.SearchCommands && state.HasSearchText;
    commands.OverviewPageVisible = true;
    commands.ItemPagesVisible = translating;
    return commands;
}

}  // namespace localizer
