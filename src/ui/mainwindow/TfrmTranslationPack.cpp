/*
 * Builds the translation tool's main window: actions by name, menus and a toolbar over them, five
 * page tabs with their grids, and a vertical splitter of tabs, editor pane and log, plus the
 * status bar. Actions live in actions_ and are reached through Action(), so menus, toolbar and
 * handlers share one QAction per name. Application hints reach the status bar through a throttled
 * handler, and project messages go to the log. A form reloader saves the current language, module
 * and page before an interface-language reload and restores them afterwards.
 */
#include "ui/mainwindow/TfrmTranslationPack.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "env/Application.h"
#include "env/WindowsPath.h"
#include "ui/UiStrings.h"
#include "ui/shared/TDataModules.h"
#include "ui/shared/TSharedImages.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/pages/TCustomResourcesPage.h"
#include "ui/pages/TFormsPage.h"
#include "ui/pages/TItemFilterBar.h"
#include "ui/pages/TItemFindingsLookup.h"
#include "ui/pages/TResourceStringsPage.h"
#include "ui/pages/TVersionPage.h"
#include "ui/langswitch/TZRLCFormReloader.h"
#include "ui/mainwindow/DisplayCharSets.h"
#include "ui/resources/TFileDialogDefinition.h"
#include "ui/text/TFormBinder.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TTranslationEditorPane.h"

namespace localizer {
namespace {

// Each name becomes one QAction in CreateActions; every name the menus, toolbar or handlers pass
// to Action() must be listed here.
constexpr const char* kActionNames[] = {
    "OpenProjectAction", "SaveProjectAction", "CloseProjectAction", "ImportModuleAction", "ExitAction",
    "FindAction", "ReplaceAction", "SearchAgainAction", "FilterAction", "AddLanguageAction", "AddFormAction",
    "AddCustResAction", "AddModuleGroupAction", "UserDefinedPropertiesAction", "RemoveAction", "GenerateAction",
    "CompileAction", "CompileAllAction", "WriteExchangeFileAction", "ReadExchangeFileAction", "ProjectOptionsAction",
    "ResetTranslationAction", "SetTranslatedAction", "SetProtectedAction", "EditItemAction",
    "AutoTranslateItemAction", "SpellCheckItemAction", "AutoTranslateAllAction", "SpellCheckAllAction",
    "EditDictionaryAction", "LookForDuplicateShortcutsAction", "ShowStringPropertiesAction",
    "ShowNumericPropertiesAction", "ShowSymbolPropertiesAction", "ConfigurationAction", "ChangeEnvLanguageAction",
    "HelpAction", "HelpContentsAction", "HelpSearchAction", "InfoAction",
    // the workbench
    "ConfirmNextAction", "NextUnfinishedAction", "PreviousUnfinishedAction", "NextWarningAction",
    "PreviousWarningAction", "NextPageAction", "PreviousPageAction", "UndoAction", "RedoAction",
    // the toolbar's filter buttons and the Internationalize radio item
    "btnShowStringProperties", "btnShowNumericProperties", "btnShowSymbolProperties", "miInternationalize"};

// One TFileDialogDefinition per name is made in the constructor and kept in fileDialogs_ under
// that name.
constexpr const char* kFileDialogs[] = {"dlgOpenProject", "dlgAddForm", "dlgAddCustRes", "dlgImportModule",
                                        "dlgReadExchangeFile"};

// The number of reopen entries in the File menu, equal to the five project-history slots.
constexpr int kReopenEntries = 5;

}  // namespace

TfrmTranslationPack::TfrmTranslationPack(TDataModules& data, QWidget* parent)
    : QMainWindow(parent), data_(data), project_(std::make_unique<TProjectData>()),
      session_(std::make_unique<TLanguageSession>(*project_)) {
    setObjectName("frmTranslationPack");
    CreateWorkbench();
    // CreateActions must come before CreateMenus and CreateToolbar, which look actions up by name.
    // CreatePages makes the page objects that WriteHeaders needs and statusPanel1_, which the hint
    // handler writes to.
    CreateActions();
    CreateMenus();
    CreateToolbar();
    CreatePages();
    CreatePreview();
    // The dialogs are made with the window as parent.
    for (const char* name : kFileDialogs) fileDialogs_[name] = new TFileDialogDefinition(name, this);
    ctlCheckTimer_ = new QTimer(this);
    ctlCheckTimer_->setObjectName("ctlCheckTimer");
    // Ten-second interval; the timer is started only later in the constructor, after the reloader
    // exists.
    ctlCheckTimer_->setInterval(10000);
    BindForm(*this, {"TfrmTranslationPack"});

    setWindowTitle(ResStr(TfrmTranslationPack_STitle));
    // A long operation hints at every file it reads: showing a hint at most every 40 ms keeps the
    // progress moving without laying out and painting thousands of texts; the last one is shown
    // when the time is up.
    hintTimer_ = new QTimer(this);
    // Single-shot, so at most one delayed update is pending; the handler starts it only when a
    // hint comes within the interval and the timer is idle.
    hintTimer_->setSingleShot(true);
    hintTimer_->setInterval(40);
    // When the timer fires it reads the application's current hint, so the last hint of a burst is
    // shown, not the one that started the wait.
    connect(hintTimer_, &QTimer::timeout, this,
            [this] { statusPanel1_->setText(MessageText(TheApplication().Hint())); });
    // shown starts invalid, so the very first hint is shown at once. Trace: hints at 0, 15 and 30
    // ms; the first is shown at once, the one at 15 starts the timer, the one at 30 finds it
    // running, and at about 55 ms the timer shows the hint current then.
    TheApplication().OnHint = [this, shown = QElapsedTimer()](const std::string& hint) mutable {
        if (shown.isValid() && shown.elapsed() < hintTimer_->interval()) {
            if (!hintTimer_->isActive()) hintTimer_->start();
            return;
        }
        // A pending delayed update is dropped because this hint is newer.
        hintTimer_->stop();
        statusPanel1_->setText(MessageText(hint));
        // repaint paints at once, without waiting for an event loop that a long operation may not
        // return to.
        statusPanel1_->repaint();
        // The 40 ms window restarts from this display.
        shown.start();
    };
    // Each project message becomes one log line.
    project_->OnMessage = [this](TProjectData&, const std::string& text) { AppendLogLine(MessageText(text)); };
    // The project keeps a raw pointer into the data modules, so data_ must outlive project_.
    project_->TranslationMemory = &data_.TranslationHistory;
    // Uses the page objects made in CreatePages.
    WriteHeaders();
    LoadDisplayStyles();
    ctlCharSets_->setCurrentIndex(kDefaultCharSet);
    // Two fixed top-level nodes of the overview tree; RestoreAfterReload gives them new texts
    // after a language switch.
    formsNode_ = new QTreeWidgetItem(ProjectOverviewTree_, {ResStr(TfrmTranslationPack_SFormsNode)});
    formsNode_->setIcon(0, ProjectTreeImage(0));
    customResourcesNode_ = new QTreeWidgetItem(ProjectOverviewTree_, {ResStr(TfrmTranslationPack_SCustomResourcesNode)});
    customResourcesNode_->setIcon(0, ProjectTreeImage(2));
    // The menu item and the toolbar button are separate actions, so both are checked to start in
    // step.
    Action("ShowStringPropertiesAction")->setChecked(true);
    Action("btnShowStringProperties")->setChecked(true);
    ConnectCommands();
    ConnectWorkbench();
    CreateReloader();
    ctlCheckTimer_->start();
    // Default size, which RestoreLayout may replace with the remembered geometry.
    resize(960, 680);
    RestoreLayout();
    UpdateCommands();
}

TfrmTranslationPack::~TfrmTranslationPack() {
    // The hint handler captures this window, so it is cleared to keep later hints from reaching a
    // destroyed window.
    TheApplication().OnHint = nullptr;
    // Children going away must not reach the members already gone.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

// Looks the action up by name in actions_; the name must be one of kActionNames.
QAction* TfrmTranslationPack::Action(const char* name) const { return actions_.at(name); }

void TfrmTranslationPack::CreateActions() {
    for (const char* name : kActionNames) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        actions_[name] = action;
    }
    // The three Show actions, their three toolbar twins and the Internationalize item toggle.
    for (const char* name : {"ShowStringPropertiesAction", "ShowNumericPropertiesAction", "ShowSymbolPropertiesAction",
                             "btnShowStringProperties", "btnShowNumericProperties", "btnShowSymbolProperties",
                             "miInternationalize"})
        Action(name)->setCheckable(true);
    // Only these actions get images; all others stay without an icon.
    const std::pair<const char*, TToolImage> icons[] = {
        {"OpenProjectAction", TToolImage::OpenProject}, {"SaveProjectAction", TToolImage::SaveProject},
        {"RemoveAction", TToolImage::Remove}, {"ResetTranslationAction", TToolImage::ResetTranslation},
        {"SetTranslatedAction", TToolImage::SetTranslated}, {"SetProtectedAction", TToolImage::Protect},
        {"btnShowStringProperties", TToolImage::ShowStrings}, {"btnShowNumericProperties", TToolImage::ShowNumbers},
        {"btnShowSymbolProperties", TToolImage::ShowSymbols}, {"EditItemAction", TToolImage::EditItem}};
    for (const auto& [name, image] : icons) Action(name)->setIcon(ToolImage(image));
}

void TfrmTranslationPack::CreateMenus() {
    // Menus are added with empty titles; only their object names are set here.
    const auto menu = [this](const char* name) {
        QMenu* created = menuBar()->addMenu(QString());
        created->setObjectName(name);
        return created;
    };
    // A null name in the list adds a separator.
    const auto add = [this](QMenu* target, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name)
                target->addAction(Action(name));
            else
                target->addSeparator();
        }
    };
    mnuFile_ = menu("mnuFile");
    add(mnuFile_, {"OpenProjectAction", "SaveProjectAction", "CloseProjectAction", nullptr, "ImportModuleAction"});
    miHistorySeparator_ = mnuFile_->addSeparator();
    // Five blank reopen entries. When one is triggered, it opens the file name stored in its data,
    // read at that moment.
    for (int i = 0; i < kReopenEntries; ++i) {
        QAction* entry = mnuFile_->addAction(QString());
        entry->setObjectName(QString("miReopen%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, entry] {
            Run([&] { OpenProject(Utf8(entry->data().toString())); });
        });
        reopenItems_.push_back(entry);
    }
    mnuFile_->addSeparator();
    add(mnuFile_, {"ExitAction"});
    add(menu("mnuEdit"), {"UndoAction", "RedoAction"});
    add(menu("mnuSearch"), {"FindAction", "ReplaceAction", "SearchAgainAction", nullptr, "FilterAction"});
    mnuProject_ = menu("mnuProject");
    add(mnuProject_, {"miInternationalize"});
    miLanguageSeparator_ = mnuProject_->addSeparator();
    add(mnuProject_, {"AddLanguageAction", "AddFormAction", "AddCustResAction", "AddModuleGroupAction",
                      "UserDefinedPropertiesAction", "RemoveAction", nullptr, "GenerateAction", "CompileAction",
                      "CompileAllAction", nullptr, "WriteExchangeFileAction", "ReadExchangeFileAction", nullptr,
                      "ProjectOptionsAction"});
    add(menu("mnuItem"), {"ResetTranslationAction", "SetTranslatedAction", "SetProtectedAction", nullptr,
                          "EditItemAction", "AutoTranslateItemAction", "SpellCheckItemAction", nullptr,
                          "ConfirmNextAction", "NextUnfinishedAction", "PreviousUnfinishedAction",
                          "NextWarningAction", "PreviousWarningAction"});
    add(menu("mnuOptions"), {"AutoTranslateAllAction", "SpellCheckAllAction", "EditDictionaryAction",
                             "LookForDuplicateShortcutsAction", nullptr, "ShowStringPropertiesAction",
                             "ShowNumericPropertiesAction", "ShowSymbolPropertiesAction", nullptr,
                             "ConfigurationAction", "ChangeEnvLanguageAction"});
    add(menu("mnuHelp"), {"HelpAction", "HelpContentsAction", "HelpSearchAction", nullptr, "InfoAction"});
    ItemPopup_ = new QMenu(this);
    ItemPopup_->setObjectName("ItemPopup");
    add(ItemPopup_, {"ResetTranslationAction", "SetTranslatedAction", "SetProtectedAction", "EditItemAction",
                     "AutoTranslateItemAction", "SpellCheckItemAction"});
    OverviewPopup_ = new QMenu(this);
    OverviewPopup_->setObjectName("OverviewPopup");
    add(OverviewPopup_, {"RemoveAction"});
    // Command states are refreshed every time the File menu opens.
    connect(mnuFile_, &QMenu::aboutToShow, this, &TfrmTranslationPack::UpdateCommands);
    connect(mnuProject_, &QMenu::aboutToShow, this, [this] {
        UpdateCommands();
        // The language entries of the Project menu are rebuilt only while a project is open.
        if (!project_->FileName().empty()) RebuildLanguageMenu();
    });
}

void TfrmTranslationPack::CreateToolbar() {
    QToolBar* toolbar = addToolBar(QString());
    toolbar->setObjectName("ctlToolbar");
    toolbar->setMovable(false);
    toolbar->setIconSize(QSize(20, 20));
    // Same convention as the menus: nullptr adds a separator.
    const std::initializer_list<const char*> buttons = {
        "OpenProjectAction", "SaveProjectAction", "RemoveAction", nullptr, "ResetTranslationAction",
        "SetTranslatedAction", "SetProtectedAction", nullptr, "btnShowStringProperties", "btnShowNumericProperties",
        "btnShowSymbolProperties", nullptr, "EditItemAction"};
    for (const char* name : buttons) {
        if (name)
            toolbar->addAction(Action(name));
        else
            toolbar->addSeparator();
    }
    toolbar->addSeparator();
    auto* label = new QLabel(toolbar);
    label->setObjectName("lblCharSets");
    label->setContentsMargins(4, 0, 4, 0);
    toolbar->addWidget(label);
    // The character-set chooser; the constructor later selects kDefaultCharSet in it, after
    // LoadDisplayStyles.
    ctlCharSets_ = new QComboBox(toolbar);
    ctlCharSets_->setObjectName("ctlCharSets");
    ctlCharSets_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    toolbar->addWidget(ctlCharSets_);
}

void TfrmTranslationPack::CreatePages() {
    Tabs_ = new QTabWidget;
    Tabs_->setObjectName("Tabs");
    // CreateGrids must run first, because the page builders below use the page objects and grids
    // it makes.
    CreateGrids();
    // Records each page under its TMainPage and adds its tab, so the tabs appear in call order:
    // Overview, Forms, Resource Strings, Custom Resources, Version.
    const auto page = [this](TMainPage which, const char* name, QWidget* content) {
        content->setObjectName(name);
        pages_[which] = content;
        Tabs_->addTab(content, QString());
    };
    page(TMainPage::Overview, "sheetOverview", CreateOverviewPage());
    page(TMainPage::Forms, "sheetProperties", CreateFormsPage());
    // Resource strings and custom resources share this layout: a filter bar above the grid.
    const auto gridPage = [](TItemPage& items) {
        auto* container = new QWidget;
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(new TItemFilterBar(items));
        layout->addWidget(&items.Grid());
        return container;
    };
    page(TMainPage::ResourceStrings, "sheetResStrings", gridPage(*stringsPage_));
    page(TMainPage::CustomResources, "sheetCustomResources", gridPage(*customPage_));
    page(TMainPage::Version, "sheetVerInf", CreateVersionPage());

    ctlLog_ = new QPlainTextEdit;
    ctlLog_->setObjectName("ctlLog");
    ctlLog_->setReadOnly(true);
    ctlLog_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ctlLog_->setLineWrapMode(QPlainTextEdit::NoWrap);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->setObjectName("ctlSplitter");
    splitter_->addWidget(Tabs_);
    splitter_->addWidget(editorPane_);
    splitter_->addWidget(ctlLog_);
    // Extra height goes to the tabs, and the editor pane cannot be collapsed; the log starts at
    // zero height until AppendLog opens it.
    splitter_->setStretchFactor(0, 1);
    splitter_->setCollapsible(1, false);
    splitter_->setSizes({400, 160, 0});
    setCentralWidget(splitter_);

    statusPanel0_ = new QLabel;
    statusPanel0_->setObjectName("ctlStatusBarPanel0");
    // Panel 0 has a fixed width and panel 1 takes the remaining width, with the progress widget
    // kept at the right.
    statusPanel0_->setFixedWidth(150);
    statusPanel0_->setFrameShape(QFrame::Panel);
    statusPanel0_->setFrameShadow(QFrame::Sunken);
    statusPanel1_ = new QLabel;
    statusPanel1_->setObjectName("ctlStatusBarPanel1");
    statusPanel1_->setMinimumWidth(50);
    statusPanel1_->setFrameShape(QFrame::Panel);
    statusPanel1_->setFrameShadow(QFrame::Sunken);
    statusBar()->setObjectName("ctlStatusBar");
    statusBar()->addWidget(statusPanel0_);
    statusBar()->addWidget(statusPanel1_, 1);
    statusBar()->addPermanentWidget(statusProgress_);
}

QWidget* TfrmTranslationPack::CreateOverviewPage() {
    LanguageList_ = new QTreeWidget;
    LanguageList_->setObjectName("LanguageList");
    // Four columns; the last two have right-aligned headers, and the last column does not stretch.
    LanguageList_->setColumnCount(4);
    LanguageList_->setRootIsDecorated(false);
    LanguageList_->setColumnWidth(0, 255);
    LanguageList_->setColumnWidth(1, 60);
    LanguageList_->setColumnWidth(2, 70);
    LanguageList_->setColumnWidth(3, 90);
    LanguageList_->header()->setStretchLastSection(false);
    LanguageList_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    LanguageList_->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    LanguageList_->setContextMenuPolicy(Qt::CustomContextMenu);
    ProjectOverviewTree_ = new QTreeWidget;
    ProjectOverviewTree_->setObjectName("ProjectOverviewTree");
    ProjectOverviewTree_->setHeaderHidden(true);
    ProjectOverviewTree_->setIconSize(QSize(15, 15));
    ProjectOverviewTree_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(LanguageList_);
    split->addWidget(ProjectOverviewTree_);
    split->setSizes({140, 400});
    return split;
}

QWidget* TfrmTranslationPack::CreateFormsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel;
    label->setObjectName("lblSelectedForm");
    ctlSelectedForm_ = new QComboBox;
    ctlSelectedForm_->setObjectName("ctlSelectedForm");
    // The buddy lets the label's mnemonic move focus to the form chooser.
    label->setBuddy(ctlSelectedForm_);
    row->addWidget(label);
    row->addWidget(ctlSelectedForm_, 1);
    row->addSpacing(8);
    // The filter bar shares the row with the form chooser, and both stretch equally.
    row->addWidget(new TItemFilterBar(*formsPage_), 1);
    row->addSpacing(2);
    layout->addLayout(row);
    layout->addWidget(ctlTranslatedProperties_);
    return page;
}

QWidget* TfrmTranslationPack::CreateVersionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* fields = new QGridLayout;
    ctlLinkVersionResource_ = new QCheckBox;
    ctlLinkVersionResource_->setObjectName("ctlLinkVersionResource");
    ctlLinkVersionResource_->setEnabled(false);
    // Row 0 holds the link flag across two columns; row 1 holds six labels; row 2 a read-only edit
    // under each label but the first; row 3 holds five flags.
    fields->addWidget(ctlLinkVersionResource_, 0, 0, 1, 2);
    const char* numbers[][2] = {{"lblVersion", nullptr}, {"lblMajorVer", "ctlMajorVer"}, {"lblMinorVer", "ctlMinorVer"},
                                {"lblRelease", "ctlRelease"}, {"lblBuild", "ctlBuild"}, {"lblLanguage", "ctlLanguage"}};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel;
        label->setObjectName(numbers[i][0]);
        fields->addWidget(label, 1, i);
        // lblVersion has no edit, so column 0 of row 2 stays empty.
        if (!numbers[i][1]) continue;
        auto* edit = new QLineEdit;
        edit->setObjectName(numbers[i][1]);
        edit->setReadOnly(true);
        edit->setMaximumWidth(80);
        fields->addWidget(edit, 2, i);
        // Edits and flags are kept under their object names so they can be filled later.
        versionFields_[numbers[i][1]] = edit;
    }
    int column = 0;
    for (const char* name : {"ctlDebug", "ctlPreRelease", "ctlDLL", "ctlSpecialBuild", "ctlPrivateBuild"}) {
        auto* flag = new QCheckBox;
        flag->setObjectName(name);
        flag->setEnabled(false);
        fields->addWidget(flag, 3, column++);
        versionFlags_[name] = flag;
    }
    // Column 6 takes the extra width, which keeps the fields packed to the left.
    fields->setColumnStretch(6, 1);
    layout->addLayout(fields);
    layout->addWidget(new TItemFilterBar(*versionPage_));
    layout->addWidget(ctlVerInfGrid_);
    return page;
}

void TfrmTranslationPack::CreateGrids() {
    formsPage_ = new TFormsPage(this);
    stringsPage_ = new TResourceStringsPage(this);
    customPage_ = new TCustomResourcesPage(this);
    versionPage_ = new TVersionPage(this);
    ctlTranslatedProperties_ = new TZRStringGrid(formsPage_, &styles_, "ctlTranslatedProperties", nullptr);
    ctlDRC_ = new TZRStringGrid(stringsPage_, &styles_, "ctlDRC", nullptr);
    CustomResources_ = new TZRStringGrid(customPage_, &styles_, "CustomResources", nullptr);
    ctlVerInfGrid_ = new TZRStringGrid(versionPage_, &styles_, "ctlVerInfGrid", nullptr);
    // Pairs each page object with its grid; ShowIn binds them together.
    const std::pair<TItemPage*, TZRStringGrid*> shown[] = {{formsPage_, ctlTranslatedProperties_},
                                                           {stringsPage_, ctlDRC_},
                                                           {customPage_, CustomResources_},
                                                           {versionPage_, ctlVerInfGrid_}};
    for (const auto& [page, grid] : shown) {
        page->ShowIn(grid);
        // Every page converts text to bytes through the window's TranslationBytes.
        page->TranslationBytes = [this](const QString& text) { return TranslationBytes(text); };
        // Pages are keyed by Kind, so two pages of the same kind would leave only the last one.
        itemPages_[page->Kind()] = page;
    }
    formsPage_->IsHighlighted = [this](const std::string& path) { return data_.HighLighting.IsHighlighted(path); };
    // A single findings lookup over workbench_ serves all four pages; each lambda keeps a plain
    // pointer to it.
    const auto* findings = new TItemFindingsLookup(*workbench_, this);
    for (const auto& [kind, page] : itemPages_)
        page->HasFindings = [findings](const TItemRef& item) { return findings->HasFindings(item); };
    for (TZRStringGrid* grid : {ctlTranslatedProperties_, ctlDRC_, CustomResources_, ctlVerInfGrid_}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            // Command states are refreshed before the popup, so its items match the current state.
            UpdateCommands();
            ItemPopup_->popup(grid->viewport()->mapToGlobal(at));
        });
        // When the user resizes any column, all columns are laid out again.
        connect(grid, &TZRStringGrid::ColumnResizedByUser, this, &TfrmTranslationPack::LayoutColumns);
    }
    // Only the forms and resource-string grids sort on header clicks; the resource-string grid
    // also toggles the dictionary on DictClicked.
    connect(ctlTranslatedProperties_, &TZRStringGrid::HeaderClicked, this,
            [this](int column) { SortGrid(*ctlTranslatedProperties_, column); });
    connect(ctlDRC_, &TZRStringGrid::HeaderClicked, this, [this](int column) { SortGrid(*ctlDRC_, column); });
    connect(ctlDRC_, &TZRStringGrid::DictClicked, this, &TfrmTranslationPack::ToggleDictionary);
}

void TfrmTranslationPack::CreateReloader() {
    // Reload order 210, with this window as the owner whose definitions are re-read.
    auto* reloader = new TZRLCFormReloader(this, {"TfrmTranslationPack"}, 210);
    // Saves the language, module and page before the window's form definitions are re-read.
    reloader->BeforeFormReload = [this] {
        reloadLanguage_ = CurrentLanguage();
        reloadModule_ = CurrentModule();
        reloadPage_ = ShownPage();
    };
    reloader->AfterFormReload = [this] { Run([this] { RestoreAfterReload(); }); };
}

void TfrmTranslationPack::RestoreAfterReload() {
    // Headers and node texts are rewritten first, since the reload brings resource strings in the
    // new language.
    WriteHeaders();
    formsNode_->setText(0, ResStr(TfrmTranslationPack_SFormsNode));
    customResourcesNode_->setText(0, ResStr(TfrmTranslationPack_SCustomResourcesNode));
    RefreshLanguageList();
    RefreshModuleTree();
    RefreshCustomResourceTree();
    // With no open project there is nothing to reselect; the module is reselected only when the
    // saved language is above 0.
    if (!project_->FileName().empty()) {
        SwitchLanguage(reloadLanguage_);
        if (reloadLanguage_ > 0) SelectModule(reloadModule_);
        ShowPage(reloadPage_);
    }
    UpdateTitle();
}

void TfrmTranslationPack::WriteHeaders() {
    const QString trn = ResStr(TfrmTranslationPack_SColTrn);
    const QString originalFile = ResStr(TfrmTranslationPack_SColOriginalResourceFile);
    const QString translatedFile = ResStr(TfrmTranslationPack_SColTranslatedResourceFile);
    // The forms grid has five columns and the version grid four, each with an untitled second
    // column; resource strings have six columns and custom resources three.
    formsPage_->SetHeaders({ResStr(TfrmTranslationPack_SColProperty), QString(),
                            ResStr(TfrmTranslationPack_SColOriginalValue), trn,
                            ResStr(TfrmTranslationPack_SColTranslatedValue)});
    stringsPage_->SetHeaders({ResStr(TfrmTranslationPack_SColID), ResStr(TfrmTranslationPack_SColName),
                              ResStr(TfrmTranslationPack_SColOriginalValue), trn, ResStr(TfrmTranslationPack_SColDict),
                              ResStr(TfrmTranslationPack_SColTranslatedValue)});
    customPage_->SetHeaders({originalFile, trn, translatedFile});
    versionPage_->SetHeaders({originalFile, QString(), trn, translatedFile});
    // The filter bars also rewrite their own texts.
    for (TItemFilterBar* bar : findChildren<TItemFilterBar*>()) bar->WriteTexts();
}

bool TfrmTranslationPack::event(QEvent* event) {
    // Status tips of menus and actions become the application hint, as the hint-change event does.
    if (event->type() == QEvent::StatusTip) {
        TheApplication().SetHint(Utf8(static_cast<QStatusTipEvent*>(event)->tip()));
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmTranslationPack::closeEvent(QCloseEvent* event) {
    // Only an open project asks about saving; a Cancel answer keeps the window open.
    if (!project_->FileName().empty()) {
        TModalResult answer = TModalResult::mrCancel;
        Run([&] { answer = AskSave(); });
        if (answer == TModalResult::mrCancel) return event->ignore();
    }
    // The layout is kept before the project closes.
    RememberLayout();
    Run([this] { CloseProject(); });
    event->accept();
}

void TfrmTranslationPack::resizeEvent(QResizeEvent* event) {
    // The base class runs first, so LayoutColumns sees the new size.
    QMainWindow::resizeEvent(event);
    LayoutColumns();
}

void TfrmTranslationPack::AppendLog(const QString& text) {
    QList<int> sizes = splitter_->sizes();
    // A log shorter than 70 pixels is opened to 70, with the space taken from the tabs: sizes 400,
    // 160, 0 become 330, 160, 70.
    if (sizes.back() < 70) {
        sizes.front() -= 70 - sizes.back();
        sizes.back() = 70;
        splitter_->setSizes(sizes);
    }
    // Text is always put at the end and the view scrolls to the bottom; no line break is added
    // here, which AppendLogLine does.
    ctlLog_->moveCursor(QTextCursor::End);
    ctlLog_->insertPlainText(text);
    ctlLog_->verticalScrollBar()->setValue(ctlLog_->verticalScrollBar()->maximum());
}

void TfrmTranslationPack::AppendLogLine(const QString& text) { AppendLog(text + '\n'); }

void TfrmTranslationPack::ClearLog() { ctlLog_->clear(); }

}  // namespace localizer
