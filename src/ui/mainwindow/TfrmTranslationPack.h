#pragma once
// The main window: the open project in five pages (overview, forms, resource strings, custom
// resources, version resource), the log, and every command of the menus and the toolbar.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QMainWindow>

#include "env/LangId.h"
#include "model/exchange/ExchangeQuestions.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "ui/grids/TDisplayStyles.h"
#include "ui/mainwindow/TCommandState.h"
#include "ui/mainwindow/TUnsavedTranslations.h"
#include "ui/grids/TItemRef.h"
#include "ui/pages/TItemView.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace localizer {

struct TDataModules;
class TFileDialogDefinition;
class TComponentHelper;
class TCHValue;
class TCustomResourcesPage;
class TFormPreview;
class TSuggestionPane;
struct TCheckFinding;
class TFormsPage;
class TResourceStringsPage;
class TVersionPage;
class TZRStringGrid;
class TTranslationEditorPane;
class TWorkbench;

// The windows of later features plug in here; a command without its hook says it is not available.
struct TMainWindowHooks {
    std::function<void()> EditItem, AutoTranslateItem, SpellCheckItem, AutoTranslateAll, SpellCheckAll,
        EditDictionary, LookForDuplicateShortcuts, Configuration, UserDefinedProperties, Find, Replace, SearchAgain;
    // The module-group selection dialog: the chosen group's name, empty when cancelled.
    std::function<std::string()> SelectModuleGroup;
    std::function<bool()> HasSearchText;
};

class TfrmTranslationPack : public QMainWindow, public TItemView {
    Q_OBJECT
public:
    explicit TfrmTranslationPack(TDataModules& data, QWidget* parent = nullptr);
    ~TfrmTranslationPack() override;

    TProjectData& Project() { return *project_; }
    // The language being translated and its current module.
    TLanguageSession& Session() { return *session_; }
    TMainWindowHooks Hooks;

    // State and views.
    // The language being translated; 0 or less in internationalization mode.
    int CurrentLanguage() const override { return session_->IsOpen() ? static_cast<int>(session_->Language()) : -1; }
    const std::string& CurrentModule() const { return session_->ModuleName(); }
    void SwitchLanguage(int language);
    void SelectModule(const std::string& module);
    void RefreshModuleTree();
    void RefreshCustomResourceTree();
    void RefreshLanguageList();
    void RefreshResourceStringGrid();
    void RefreshCustomResourceGrid();
    void RefreshVersionPage();
    void LoadDisplayStyles();
    void AppendLog(const QString& text);
    void AppendLogLine(const QString& text);
    void ClearLog();
    void UpdateCommands();
    void SetDisplayCharSet(int index);
    TMainPage ShownPage() const;
    void ShowPage(TMainPage page);

    // Commands.
    void OpenProject(const std::string& fileName);
    void CloseProject();
    // Writes the translations of the current language and the project settings.
    void SaveAll();
    // Asks whether to save the changed translations of the current language (only when they
    // changed) and then the project settings, saving what the user agrees to; mrCancel when a
    // question was cancelled.
    TModalResult AskSave();
    bool EnsureInternationalization();
    void GenerateCurrent();
    void CompileCurrent();
    void CompileAllLanguages();
    void RemoveSelected();
    // "Change Translator Environment Language...": the libraries beside this program file.
    void ChangeEnvironmentLanguage(const std::string& programFile);
    // One run of the check for form and .DRC files changed outside.
    void CheckForChanges();

    QAction* Action(const char* name) const;
    TZRStringGrid& FormsGrid() const { return *ctlTranslatedProperties_; }
    TZRStringGrid& ResourceStringGrid() const { return *ctlDRC_; }
    TZRStringGrid& CustomResourceGrid() const { return *CustomResources_; }
    TZRStringGrid& VersionGrid() const { return *ctlVerInfGrid_; }
    // The grid of the shown item page; null on the overview.
    TZRStringGrid* VisibleGrid() const;
    TFormPreview& Preview() const { return *preview_; }
    const TDisplayStyles& DisplayStyles() const { return styles_; }

    // The workbench: the items of the language, undo, recovery, progress and the editor pane.
    TWorkbench& Workbench() const override { return *workbench_; }
    TTranslationEditorPane& EditorPane() const { return *editorPane_; }
    // The translation memory's suggestions for the item in the editor pane.
    TSuggestionPane& SuggestionPane() const { return *suggestionPane_; }
    // Ctrl+1 to Ctrl+9: the suggestion (0-based) becomes the item's translation, translated when
    // it is an exact match, unclear when a fuzzy one; one undo step.
    void InsertSuggestion(size_t index);
    // "Translated 52 of 80 (65 %) • Remaining 28 • 3 errors"; empty without a language.
    QString ProgressText() const;
    // The item of the shown page's current row, as an index of the workbench's items.
    std::optional<size_t> CurrentUnit() const;
    // Shows the item on its page (opening its form) and makes its row current.
    void GoToUnit(size_t unit) override;
    // Ctrl+Enter: the editor's text becomes the translation, translated; then the next unfinished item.
    void ConfirmAndNext();
    void GoToNextUnfinished(int direction);
    void GoToNextWarning(int direction);
    void ShowNextPage(int direction);

    // What the item tools see.
    TItemPage* ShownItemPage() override;
    TItemPage& ItemPage(TMainPage page) override;
    unsigned TranslationCodePage() const override;
    TModuleHelper* ShownModule() override;
    void RefillModule() override;
    QWidget* DialogParent() override { return this; }
    bool PassesFilters(const TCHValue& value, const std::string& path) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Construction.
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void CreatePages();
    // The form preview in its dock and the View menu item showing it.
    void CreatePreview();
    QWidget* CreateOverviewPage();
    QWidget* CreateFormsPage();
    QWidget* CreateVersionPage();
    void CreateGrids();
    void CreateReloader();
    void RestoreAfterReload();
    void ConnectCommands();
    void WriteHeaders();

    // The workbench (TfrmTranslationPackWorkbench.cpp).
    void CreateWorkbench();
    void ConnectWorkbench();
    void RebuildWorkbench();
    // Before the session changes language: what happens to the items then is no change to record.
    void ForgetWorkbench();
    void ShowCurrentItem();
    const std::vector<TCheckFinding>& ShownFindings(const TItemRef& item) const;
    // Asks the memory for the suggestions of the item the editor shows.
    void RequestSuggestions(const TItemPage& page, const TItemRef& item);
    // The pair of a confirmed item goes to the memory at once; a failure is said.
    void RememberConfirmed(const TItemRef& item);
    // Stores the editor's text as the translation of the item it shows, when it was typed.
    void CommitEditor();
    bool StoreEditorText(TItemPage& page, const TItemRef& item, const QString& text);
    void UpdateProgress();
    void UpdateTitle();
    void RefreshFormBox();
    int FormBoxIndex(const std::string& module) const;
    void CountLanguages();
    void OfferRecovery();
    // The window's layout and each project's language, form and page, kept for the next start.
    void RestoreLayout();
    void RememberLayout();
    void RestorePlace();
    void RememberPlace();
    void WarnReadOnlyProject();
    void AfterTranslationsChanged();

    // Views.
    // Shows the properties of a module that pass the filters on the "Forms" page.
    void FillFormsGrid(const std::string& module, TComponentHelper& root);
    void LayoutColumns();
    void SortGrid(TZRStringGrid& grid, int column);
    void UpdateStatusPanel();
    void RebuildLanguageMenu();
    void RebuildReopenEntries();
    void UpdateGridCodePages();
    std::optional<std::string> TranslationBytes(const QString& text);
    void ToggleDictionary(int row);
    // Writes the translation files of the current language, if one is open (with the "QuickSave"
    // setting of now).
    void SaveTranslations();
    TOverviewSelection OverviewSelection() const;
    QString OverviewText(const std::string& path) const;

    // Commands.
    void OpenProjectCommand();
    void ImportModuleCommand();
    void AddLanguageCommand();
    void AddFormCommand();
    void AddCustomResourceCommand();
    void AddModuleGroupCommand();
    void WriteExchangeFileCommand();
    void ReadExchangeFileCommand();
    void ProjectOptionsCommand();
    void ResetTranslationCommand();
    void SetStateCommand(int32_t state);
    void ToggleFilter(QAction* menuItem, QAction* button);
    void ShowInfo();
    // Runs a command: model errors go to the error box and the command stops there.
    void Run(const std::function<void()>& command);
    void RunHook(const std::function<void()>& hook);
    QStringList ChooseFiles(const TFileDialogDefinition& dialog, const QString& initialFile = {});
    bool ModuleChangedOutside(TModuleHelper& module);
    bool DrcChangedOutside();

    TDataModules& data_;
    TWorkbench* workbench_ = nullptr;
    TTranslationEditorPane* editorPane_ = nullptr;
    TSuggestionPane* suggestionPane_ = nullptr;
    QLabel* statusProgress_ = nullptr;
    TItemPage* editorPage_ = nullptr;
    TItemRef editorItem_;
    std::map<LangID, int> languagePercents_;
    std::unique_ptr<TProjectData> project_;
    std::unique_ptr<TLanguageSession> session_;
    TDisplayStyles styles_;
    int charSet_ = 1;
    TUnsavedTranslations unsaved_;
    bool checkBusy_ = false;

    std::map<std::string, QAction*> actions_;
    QLabel* statusPanel0_ = nullptr;
    QLabel* statusPanel1_ = nullptr;
    QTabWidget* Tabs_ = nullptr;
    std::map<TMainPage, QWidget*> pages_;
    QSplitter* splitter_ = nullptr;
    QPlainTextEdit* ctlLog_ = nullptr;
    QTreeWidget* LanguageList_ = nullptr;
    QTreeWidget* ProjectOverviewTree_ = nullptr;
    QTreeWidgetItem* formsNode_ = nullptr;
    QTreeWidgetItem* customResourcesNode_ = nullptr;
    QComboBox* ctlSelectedForm_ = nullptr;
    QComboBox* ctlCharSets_ = nullptr;
    TFormsPage* formsPage_ = nullptr;
    TResourceStringsPage* stringsPage_ = nullptr;
    TCustomResourcesPage* customPage_ = nullptr;
    TVersionPage* versionPage_ = nullptr;
    TFormPreview* preview_ = nullptr;
    std::map<TMainPage, TItemPage*> itemPages_;
    TZRStringGrid* ctlTranslatedProperties_ = nullptr;
    TZRStringGrid* ctlDRC_ = nullptr;
    TZRStringGrid* CustomResources_ = nullptr;
    TZRStringGrid* ctlVerInfGrid_ = nullptr;
    QCheckBox* ctlLinkVersionResource_ = nullptr;
    std::map<std::string, QLineEdit*> versionFields_;
    std::map<std::string, QCheckBox*> versionFlags_;
    QMenu* mnuProject_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QAction* miLanguageSeparator_ = nullptr;
    QAction* miHistorySeparator_ = nullptr;
    std::vector<QAction*> languageItems_;
    std::vector<QAction*> reopenItems_;
    QMenu* ItemPopup_ = nullptr;
    QMenu* OverviewPopup_ = nullptr;
    QTimer* ctlCheckTimer_ = nullptr;
    // Shows the last hint that came too soon after a painted one.
    QTimer* hintTimer_ = nullptr;
    QWidget* lastOverviewFocus_ = nullptr;
    // What a reload of the interface texts keeps.
    int reloadLanguage_ = -1;
    std::string reloadModule_;
    TMainPage reloadPage_ = TMainPage::Overview;
    std::map<std::string, TFileDialogDefinition*> fileDialogs_;
};

}  // namespace localizer
