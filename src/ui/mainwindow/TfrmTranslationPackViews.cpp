// The views of the main window: the current language and module, the grids and the overview.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>

#include <exception>

#include "env/Busy.h"
#include "env/SystemCodePages.h"
#include "env/TranslatorRegistry.h"
#include "memory/DisplaySettings.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TModuleHelper.h"
#include "model/layout/FontCharset.h"
#include "model/project/OutsideProject.h"
#include "ui/UiStrings.h"
#include "ui/shared/TDataModules.h"
#include "ui/shared/TQuestions.h"
#include "ui/shared/TSharedImages.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/pages/TCustomResourcesPage.h"
#include "ui/pages/TFormsPage.h"
#include "ui/pages/TResourceStringsPage.h"
#include "ui/pages/TVersionPage.h"
#include "ui/mainwindow/DisplayCharSets.h"
#include "ui/mainwindow/TProjectHistory.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TTranslationEditorPane.h"
#include "ui/workbench/TWorkbench.h"
#include "uilang/LanguageCodePage.h"
#include "uilang/LanguageDisplayName.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {


}  // namespace

// Changes the open language and brings every view into line with the result. The pending edit is
// committed and the translations saved before the session changes, so that work lands in the
// language being left. A language of zero or below is passed to the session as 0. The window then
// takes one of two states depending on whether the session ends up open, and it does so whether or
// not the open threw.
void TfrmTranslationPack::SwitchLanguage(int language) {
    BusyScope busy("");
    CommitEditor();
    SaveTranslations();
    // Closing the language returns its items to untranslated: no change of the user's.
    ForgetWorkbench();
    // Read before the session changes, so the same form can be selected again in the new language.
    const std::string remembered = CurrentModule();
    // Another process with the language open would save over this window's translations: the
    // window stays without a language and says who has it. So it does after any failed open.
    std::exception_ptr refused;
    // The exception is held rather than left to escape, so the grids, menu and commands below
    // still get set to match whatever state the session was left in.
    try {
        session_->Open(language > 0 ? static_cast<LangID>(language) : 0);
    } catch (const std::exception&) {
        refused = std::current_exception();
    }
    // Runs in both outcomes, since the translation code page depends on the current language,
    // which the open may have changed or cleared.
    UpdateGridCodePages();
    // No language: the forms grid is emptied through an empty module, Internationalize is checked
    // and the first tab is shown.
    if (!session_->IsOpen()) {
        SelectModule("");
        Action("miInternationalize")->setChecked(true);
        Tabs_->setCurrentIndex(0);
    } else {
        RefreshResourceStringGrid();
        RefreshCustomResourceGrid();
        RefreshVersionPage();
        unsaved_.Remember(*project_);
        // The first form rather than an empty grid.
        SelectModule(remembered.empty() && ctlSelectedForm_->count() > 0
                         ? ctlSelectedForm_->itemData(0).toByteArray().toStdString()
                         : remembered);
        Action("miInternationalize")->setChecked(false);
    }
    // Rebuilt in both branches and only after the module is selected, so the workbench sees the
    // final module.
    RebuildWorkbench();
    // Recovery is offered only when a language actually opened.
    if (session_->IsOpen()) OfferRecovery();
    UpdateCommands();
    // Rethrown only once the window is consistent, so the caller still learns of the failure.
    if (refused) std::rethrow_exception(refused);
}

// Commits the editor before the forms page is cleared, so an edit in progress is not dropped with
// its row. If the session then has no module, or the module has no root, the page stays empty.
void TfrmTranslationPack::SelectModule(const std::string& module) {
    BusyScope busy("");
    CommitEditor();
    formsPage_->Clear();
    session_->SelectModule(module);
    TModuleHelper* selected = session_->Module();
    if (selected && selected->Root) {
        FillFormsGrid(module, *selected->Root);
    }
    // Signals are blocked while the combo's index is set, so no handler connected to the combo
    // runs for this change made by code.
    const QSignalBlocker block(ctlSelectedForm_);
    ctlSelectedForm_->setCurrentIndex(FormBoxIndex(module));
    LayoutColumns();
    ShowCurrentItem();
}

// A value must pass three checks: its property class, the highlighted-only setting and the hidden
// list. Classes other than the three listed pass the first check. A path that is both highlighted
// and hidden is still rejected by the last line.
bool TfrmTranslationPack::PassesFilters(const TCHValue& value, const std::string& path) {
    switch (PropertyClassOf(value.PropType)) {
        case TPropertyClass::pcString:
            if (!Action("ShowStringPropertiesAction")->isChecked()) return false;
            break;
        case TPropertyClass::pcNumeric:
            if (!Action("ShowNumericPropertiesAction")->isChecked()) return false;
            break;
        case TPropertyClass::pcSymbol:
            if (!Action("ShowSymbolPropertiesAction")->isChecked()) return false;
            break;
    }
    if (TranslatorRegistry().ReadBoolDef("ShowHighlightedPropertiesOnly", false) &&
        !data_.HighLighting.IsHighlighted(path))
        return false;
    return !data_.HighLighting.IsHidden(path);
}

// Keeps the order ItemPaths gives. Paths whose value cannot be found are dropped along with those
// the filters reject.
void TfrmTranslationPack::FillFormsGrid(const std::string& module, TComponentHelper& root) {
    std::vector<std::string> paths;
    root.ItemPaths(paths);
    std::vector<TFormItem> items;
    for (const std::string& path : paths)
        if (TCHValue* value = root.FindValue(path); value && PassesFilters(*value, path))
            items.push_back({path, value});
    formsPage_->Fill(module, std::move(items));
}

// Column widths are re-fitted to the viewport after each refill.
void TfrmTranslationPack::RefreshResourceStringGrid() {
    stringsPage_->Fill(project_->ResourceStrings);
    LayoutColumns();
}

void TfrmTranslationPack::RefreshCustomResourceGrid() {
    customPage_->Fill(project_->CustomResources);
    LayoutColumns();
}

void TfrmTranslationPack::RefreshVersionPage() {
    TVersionInfo& info = project_->VersionInfo;
    versionPage_->Fill(info);
    ctlLinkVersionResource_->setChecked(info.Valid);
    versionFields_["ctlMajorVer"]->setText(QString::number(info.MajorVer));
    versionFields_["ctlMinorVer"]->setText(QString::number(info.MinorVer));
    versionFields_["ctlRelease"]->setText(QString::number(info.Release));
    versionFields_["ctlBuild"]->setText(QString::number(info.Build));
    // Shows 0 when no language is open, since a negative current language is clamped.
    versionFields_["ctlLanguage"]->setText(QString::number(std::max(CurrentLanguage(), 0)));
    versionFlags_["ctlDebug"]->setChecked(info.Debug);
    versionFlags_["ctlPreRelease"]->setChecked(info.PreRelease);
    // Always cleared here, whatever the version info holds.
    versionFlags_["ctlDLL"]->setChecked(false);
    versionFlags_["ctlSpecialBuild"]->setChecked(info.SpecialBuild);
    versionFlags_["ctlPrivateBuild"]->setChecked(info.PrivateBuild);
    LayoutColumns();
}

// A file of the overview; one outside the project's folder says so.
QString TfrmTranslationPack::OverviewText(const std::string& path) const {
    // The path is converted from the system ANSI code page. A path outside the project file's
    // folder is wrapped in the outside-project format string.
    const QString shown = SystemAnsiToQString(path);
    return IsOutsideProject(project_->FileName(), path) ? ResFormat(TfrmTranslationPack_SOutsideProject, {Utf8(shown)})
                                                        : shown;
}

// The tree keeps the project's order, while the form combo is sorted by shown name, ignoring case.
// The stable sort keeps project order among names that differ only in case, such as "Main.dfm" and
// "main.dfm". The combo stores the raw path bytes, which SwitchLanguage reads back with
// toByteArray().toStdString().
void TfrmTranslationPack::RefreshModuleTree() {
    // takeChildren detaches the old nodes and qDeleteAll frees them.
    qDeleteAll(formsNode_->takeChildren());
    std::vector<std::pair<QString, std::string>> forms;
    for (const TModuleListEntry& entry : project_->Modules()) {
        auto* node = new QTreeWidgetItem(formsNode_, {OverviewText(entry.Path)});
        node->setIcon(0, ProjectTreeImage(1));
        node->setData(0, Qt::UserRole, FromUtf8(entry.Path));
        forms.emplace_back(SystemAnsiToQString(entry.Path), entry.Path);
    }
    formsNode_->setExpanded(true);
    std::stable_sort(forms.begin(), forms.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    // Signals are blocked while the combo is cleared and refilled, so the temporary selections are
    // not reported.
    const QSignalBlocker block(ctlSelectedForm_);
    ctlSelectedForm_->clear();
    for (const auto& [shown, path] : forms) ctlSelectedForm_->addItem(shown, QByteArray::fromStdString(path));
    // The current module is selected again after the refill, by its path.
    ctlSelectedForm_->setCurrentIndex(FormBoxIndex(CurrentModule()));
    RefreshFormBox();
}

// Rebuilt in project order, with the file path in UserRole for later lookup.
void TfrmTranslationPack::RefreshCustomResourceTree() {
    qDeleteAll(customResourcesNode_->takeChildren());
    for (size_t i = 0; i < project_->CustomResources.Count(); ++i) {
        const std::string& file = project_->CustomResources.Item(i).FileName;
        auto* node = new QTreeWidgetItem(customResourcesNode_, {OverviewText(file)});
        node->setIcon(0, ProjectTreeImage(3));
        node->setData(0, Qt::UserRole, FromUtf8(file));
    }
    customResourcesNode_->setExpanded(true);
}

// Columns hold the display name, the abbreviation, the hex ID and the translated share. The ID is
// kept in UserRole.
void TfrmTranslationPack::RefreshLanguageList() {
    LanguageList_->clear();
    for (const TLanguageListItem& language : project_->Languages()) {
        auto* row = new QTreeWidgetItem(LanguageList_);
        row->setText(0, SystemAnsiToQString(language.DisplayName));
        row->setIcon(0, ProjectTreeImage(5));
        row->setText(1, SystemAnsiToQString(LocaleText(language.LanguageID, LocaleInfo::AbbrevLangName,
                                                         LocaleTextCopy::General)));
        // Four hex digits, zero-padded and upper-cased. For example, ID 1031 is 0x407, which
        // becomes "$0407", and 0x0c0a becomes "$0C0A".
        row->setText(2, QString("$%1").arg(language.LanguageID, 4, 16, QChar('0')).toUpper());
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Column 3 stays empty for a language with no computed share.
        if (const auto share = languagePercents_.find(language.LanguageID); share != languagePercents_.end())
            row->setText(3, ResFormat(TfrmTranslationPack_SLanguagePercent, {share->second}));
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        row->setData(0, Qt::UserRole, language.LanguageID);
    }
}

// The row height comes from the screen's logical DPI and the configured font size. Each of the
// four grids gets the same height and is repainted.
void TfrmTranslationPack::LoadDisplayStyles() {
    styles_ = TDisplayStyles::From(ReadDisplaySettings(data_.Settings));
    const int height = GridRowHeight(static_cast<int>(std::lround(logicalDpiY())), styles_.FontSize);
    for (TZRStringGrid* grid : {ctlTranslatedProperties_, ctlDRC_, CustomResources_, ctlVerInfGrid_}) {
        grid->SetDefaultRowHeight(height);
        grid->viewport()->update();
    }
    editorPane_->SetTextFont(styles_.TextFont(font()));
}

// An index out of range, such as -1, falls back to kDefaultCharSet. The combo is only set when it
// shows something else. The code pages are refreshed because TranslationCodePage reads charSet_.
void TfrmTranslationPack::SetDisplayCharSet(int index) {
    if (index < 0 || index >= static_cast<int>(kDisplayCharSets.size())) index = kDefaultCharSet;
    charSet_ = kDisplayCharSets[static_cast<size_t>(index)];
    if (ctlCharSets_->currentIndex() != index) ctlCharSets_->setCurrentIndex(index);
    UpdateGridCodePages();
    update();
}

// Combines the chosen character set with the language's ANSI code page, or with the system ANSI
// code page when no language is open.
unsigned TfrmTranslationPack::TranslationCodePage() const {
    return FontCharsetCodePage(charSet_, CurrentLanguage() > 0 ? LanguageAnsiCodePage(CurrentLanguage())
                                                               : SystemAnsiCodePage());
}

// The original side of every item page always uses the system ANSI code page; only the translation
// side follows the language and the character set.
void TfrmTranslationPack::UpdateGridCodePages() {
    for (const auto& [kind, page] : itemPages_) page->SetCodePages(SystemAnsiCodePage(), TranslationCodePage());
}

// Both the cells and the header are repainted after the sort.
void TfrmTranslationPack::SortGrid(TZRStringGrid& grid, int column) {
    grid.SortByColumn(column);
    grid.viewport()->update();
    grid.horizontalHeader()->viewport()->update();
}

// The forms grid gives 30 pixels to columns 1 and 3, and column 4 takes what is left after columns
// 0 and 2 and 5 pixels for grid lines. With a client width of 800, column 0 at 200 and column 2 at
// 250, column 4 gets 800-5-200-30-250-30 = 285. When the rest is negative, all five columns get
// client/5, so 300 gives 60 each.
void TfrmTranslationPack::LayoutColumns() {
    // Sets the fixed widths, then gives the stretched column the viewport width minus every column
    // before it, or 100 when that goes negative. Grid lines are not counted here.
    const auto fill = [](TZRStringGrid& grid, std::initializer_list<std::pair<int, int>> fixed, int stretched) {
        for (const auto& [column, width] : fixed) grid.SetColumnWidth(column, width);
        int rest = grid.viewport()->width();
        for (int column = 0; column < stretched; ++column) rest -= grid.ColumnWidth(column);
        grid.SetColumnWidth(stretched, rest < 0 ? 100 : rest);
    };
    TZRStringGrid& forms = *ctlTranslatedProperties_;
    const int client = forms.viewport()->width();
    forms.SetColumnWidth(1, 30);
    forms.SetColumnWidth(3, 30);
    const int rest = client - 5 * (forms.showGrid() ? 1 : 0) - forms.ColumnWidth(0) - 30 - forms.ColumnWidth(2) - 30;
    if (rest < 0)
        for (int column = 0; column < 5; ++column) forms.SetColumnWidth(column, client / 5);
    else
        forms.SetColumnWidth(4, rest);
    // For example, the DRC grid's column 5 gets the width minus (60 + column 1 + column 2 + 30 +
    // 30).
    fill(*ctlDRC_, {{0, 60}, {3, 30}, {4, 30}}, 5);
    fill(*CustomResources_, {{1, 30}}, 2);
    fill(*ctlVerInfGrid_, {{2, 30}}, 3);
}

// Three states: no project clears the panel, no language shows the internationalization text, and
// otherwise the language name is shown.
void TfrmTranslationPack::UpdateStatusPanel() {
    if (project_->FileName().empty()) return statusPanel0_->clear();
    if (CurrentLanguage() <= 0) return statusPanel0_->setText(ResStr(TfrmTranslationPack_SInternationalization));
    QString text =
        SystemAnsiToQString(LanguageDisplayName(CurrentLanguage(), TZRLCLangDisplayStyle::lsldsLangName)).trimmed() + ' ';
    // IDs of 256 and above add the country in parentheses; an ID below that, such as 7, shows the
    // language name alone.
    if (CurrentLanguage() >= 256)
        text += '(' + SystemAnsiToQString(LocaleText(CurrentLanguage(), LocaleInfo::CountryName, LocaleTextCopy::General)) + ')';
    statusPanel0_->setText(text);
}

// The old language actions are deleted before new ones are made, one checkable action per language
// in project order. Each joins the Internationalize action's group and is placed before the
// language separator.
void TfrmTranslationPack::RebuildLanguageMenu() {
    for (QAction* item : languageItems_) delete item;
    languageItems_.clear();
    auto* group = Action("miInternationalize")->actionGroup();
    for (const TLanguageListItem& language : project_->Languages()) {
        auto* item = new QAction(SystemAnsiToQString(language.DisplayName), mnuProject_);
        item->setCheckable(true);
        item->setChecked(static_cast<int>(language.LanguageID) == CurrentLanguage());
        item->setActionGroup(group);
        const int id = static_cast<int>(language.LanguageID);
        connect(item, &QAction::triggered, this, [this, id] {
            // The ID is captured by value; IDs of zero or below do nothing.
            if (id > 0) Run([&] { SwitchLanguage(id); });
        });
        mnuProject_->insertAction(miLanguageSeparator_, item);
        languageItems_.push_back(item);
    }
}

// Empty history entries are skipped and numbering stays contiguous, so a history of "a", "", "b"
// gives "&1 a" and "&2 b". The non-empty entries must not outnumber reopenItems_. Unused entries
// are hidden, and the separator shows only when at least one entry is visible.
void TfrmTranslationPack::RebuildReopenEntries() {
    int visible = 0;
    for (const std::string& file : ReadProjectHistory()) {
        if (file.empty()) continue;
        QAction* entry = reopenItems_[static_cast<size_t>(visible)];
        const QString path = FromUtf8(file);
        entry->setText(QString("&%1 ").arg(visible + 1) + path);
        entry->setData(path);
        entry->setVisible(true);
        ++visible;
    }
    for (size_t i = static_cast<size_t>(visible); i < reopenItems_.size(); ++i) reopenItems_[i]->setVisible(false);
    miHistorySeparator_->setVisible(visible > 0);
}

// Falls back to Overview when the current tab matches no registered page.
TMainPage TfrmTranslationPack::ShownPage() const {
    for (const auto& [page, widget] : pages_)
        if (Tabs_->currentWidget() == widget) return page;
    return TMainPage::Overview;
}

// A hidden tab is not made current, so the shown page stays unchanged. pages_.at throws
// std::out_of_range for an unregistered page.
void TfrmTranslationPack::ShowPage(TMainPage page) {
    if (Tabs_->isTabVisible(Tabs_->indexOf(pages_.at(page)))) Tabs_->setCurrentWidget(pages_.at(page));
}

// Null when no item page is registered for the shown page.
TZRStringGrid* TfrmTranslationPack::VisibleGrid() const {
    const auto shown = itemPages_.find(ShownPage());
    return shown == itemPages_.end() ? nullptr : &shown->second->Grid();
}

TItemPage* TfrmTranslationPack::ShownItemPage() {
    const auto shown = itemPages_.find(ShownPage());
    return shown == itemPages_.end() ? nullptr : shown->second;
}

// Throws std::out_of_range when no item page is registered for the page.
TItemPage& TfrmTranslationPack::ItemPage(TMainPage page) { return *itemPages_.at(page); }

TModuleHelper* TfrmTranslationPack::ShownModule() { return session_->Module(); }

// Selects the current module again, which refills the forms grid through the current filters.
void TfrmTranslationPack::RefillModule() { SelectModule(CurrentModule()); }

// Follows the list that last had focus, not the current focus. Only direct children of the forms
// or custom resource node count, so a group node itself gives None.
TOverviewSelection TfrmTranslationPack::OverviewSelection() const {
    if (lastOverviewFocus_ == LanguageList_)
        return LanguageList_->currentItem() ? TOverviewSelection::Language : TOverviewSelection::None;
    if (lastOverviewFocus_ == ProjectOverviewTree_) {
        const QTreeWidgetItem* node = ProjectOverviewTree_->currentItem();
        if (node && node->parent() == formsNode_) return TOverviewSelection::Module;
        if (node && node->parent() == customResourcesNode_) return TOverviewSelection::CustomResource;
    }
    return TOverviewSelection::None;
}

// Gathers the window state, lets ComputeCommandState decide what is allowed, then applies that to
// the actions, tabs, status and reopen menu.
void TfrmTranslationPack::UpdateCommands() {
    TWindowState state;
    state.ProjectOpen = !project_->FileName().empty();
    state.LanguageCurrent = CurrentLanguage() > 0;
    state.InternationalizeChecked = Action("miInternationalize")->isChecked();
    state.Page = ShownPage();
    state.ModuleCurrent = !CurrentModule().empty();
    // An unset hook counts as no search text.
    state.HasSearchText = Hooks.HasSearchText && Hooks.HasSearchText();
    state.OverviewSelection = OverviewSelection();
    const TCommandState commands = ComputeCommandState(state);
    const auto enable = [this](std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names) Action(name)->setEnabled(enabled);
    };
    enable({"SaveProjectAction", "CloseProjectAction", "miInternationalize", "AddLanguageAction", "AddFormAction",
            "AddCustResAction", "AddModuleGroupAction", "CompileAllAction", "ProjectOptionsAction"},
           commands.ProjectCommands);
    // The language actions follow the same rule as the project commands.
    for (QAction* item : languageItems_) item->setEnabled(commands.ProjectCommands);
    enable({"GenerateAction", "CompileAction"}, commands.GenerateCompile);
    enable({"ShowStringPropertiesAction", "ShowNumericPropertiesAction", "ShowSymbolPropertiesAction",
            "btnShowStringProperties", "btnShowNumericProperties", "btnShowSymbolProperties"},
           commands.PropertyFilters);
    enable({"ResetTranslationAction"}, commands.ResetTranslation);
    enable({"SetTranslatedAction", "SetProtectedAction", "SpellCheckItemAction", "AutoTranslateItemAction"},
           commands.SetTranslatedProtect);
    enable({"EditItemAction"}, commands.EditItem);
    enable({"UserDefinedPropertiesAction", "LookForDuplicateShortcutsAction"}, commands.ModuleCommands);
    enable({"ImportModuleAction", "WriteExchangeFileAction", "ReadExchangeFileAction"}, commands.LanguageCommands);
    enable({"FindAction", "ReplaceAction", "SpellCheckAllAction", "AutoTranslateAllAction"}, commands.SearchCommands);
    enable({"SearchAgainAction"}, commands.SearchAgain);
    enable({"RemoveAction"}, commands.Remove);
    // Navigation and confirmation depend only on a language being open.
    enable({"ConfirmNextAction", "NextUnfinishedAction", "PreviousUnfinishedAction", "NextWarningAction",
            "PreviousWarningAction"},
           state.LanguageCurrent);
    // Undo and redo also need the workbench stack to have a step in that direction.
    Action("UndoAction")->setEnabled(state.LanguageCurrent && workbench_->UndoStack().canUndo());
    Action("RedoAction")->setEnabled(state.LanguageCurrent && workbench_->UndoStack().canRedo());
    statusProgress_->setText(ProgressText());
    UpdateTitle();
    // Each toolbar button takes the checked state of its matching Show...Action.
    for (const char* name : {"StringProperties", "NumericProperties", "SymbolProperties"})
        Action(("btnShow" + std::string(name)).c_str())
            ->setChecked(Action(("Show" + std::string(name) + "Action").c_str())->isChecked());
    // Tab 0 is the overview and every later tab is an item page. The whole tab widget is hidden
    // when the overview is not visible.
    Tabs_->setTabVisible(0, commands.OverviewPageVisible);
    for (int page = 1; page < Tabs_->count(); ++page) Tabs_->setTabVisible(page, commands.ItemPagesVisible);
    Tabs_->setVisible(commands.OverviewPageVisible);
    UpdateStatusPanel();
    RebuildReopenEntries();
}

}  // namespace localizer
