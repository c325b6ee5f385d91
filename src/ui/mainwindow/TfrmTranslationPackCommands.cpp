// The commands of the main window's menus, toolbar and pop-up menus.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

#include "env/Busy.h"
#include "env/AnsiCase.h"
#include "env/Files.h"
#include "env/Format.h"
#include "env/ProgramPath.h"
#include "env/WindowsPath.h"
#include "env/TranslatorRegistry.h"
#include "interchange/TranslatorFile.h"
#include "model/exchange/ExchangeFileReader.h"
#include "memory/HiddenPropertyFilter.h"
#include "model/exchange/ExchangeFileWriter.h"
#include "model/forms/TModuleHelper.h"
#include "env/TSymbolFileStream.h"
#include "ui/UiStrings.h"
#include "ui/shared/TDataModules.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TChangeEnvLanguageForm.h"
#include "ui/dialogs/TfrmInfo.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/dialogs/TfrmProjectOptions.h"
#include "ui/dialogs/TfrmWriteExchangeFile.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/pages/TItemFilterBar.h"
#include "ui/pages/TResourceStringsPage.h"
#include "ui/mainwindow/AddModuleGroup.h"
#include "ui/mainwindow/TProjectHistory.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/resources/TFileDialogDefinition.h"
#include "ui/shared/TranslationLength.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TWorkbench.h"
#include "uilang/LanguageDisplayName.h"

namespace localizer {
namespace {

// The help context that the Help action opens; Help Contents opens context 0 instead.
constexpr int kMainWindowHelpContext = 5;

// Every question of these commands is a confirmation box with the given buttons; the result is the
// button that closed it.
TModalResult Ask(const QString& text, TMsgDlgButtons buttons) {
    return Questions().MessageDlg(text, TMsgDlgType::mtConfirmation, buttons);
}

}  // namespace

// Every translation a command changes is one undo step.
void TfrmTranslationPack::Run(const std::function<void()>& command) {
    // The scope ends with this try block, even when the command throws, so the command's changes
    // are closed as one undo step before Sync runs. Only std::exception is caught and shown;
    // anything else leaves Run.
    try {
        TWorkbench::TCommandScope scope(*workbench_);
        command();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    // Sync has its own try so that it still runs after a failed command, and its own error is
    // shown as a second box.
    try {
        workbench_->Sync();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    UpdateCommands();
}

void TfrmTranslationPack::RunHook(const std::function<void()>& hook) {
    // An empty hook gets only the "not available" box; a set one runs through Run, so it gets the
    // undo step, the error box and Sync too.
    if (hook) return Run(hook);
    Questions().MessageDlg(ResStr(TfrmTranslationPack_SNotAvailable), TMsgDlgType::mtInformation, mbOK);
}

// Callers treat an empty list as nothing chosen and stop.
QStringList TfrmTranslationPack::ChooseFiles(const TFileDialogDefinition& dialog, const QString& initialFile) {
    return Questions().OpenFileNames(dialog, initialFile);
}

// Action finds the actions by name, and the widget pointers start null, so the actions, combo
// boxes, trees and timer connected here must already exist.
void TfrmTranslationPack::ConnectCommands() {
    // Each command is copied into the slot, which outlives this call, and runs through Run on
    // every trigger.
    const auto on = [this](const char* name, std::function<void()> command) {
        connect(Action(name), &QAction::triggered, this, [this, command] { Run(command); });
    };
    // The slot keeps a pointer to the member, not the function, so it reads the hook at trigger
    // time and a hook set after this call still takes effect.
    const auto hook = [this](const char* name, std::function<void()> TMainWindowHooks::*member) {
        connect(Action(name), &QAction::triggered, this, [this, member] { RunHook(Hooks.*member); });
    };
    on("OpenProjectAction", [this] { OpenProjectCommand(); });
    on("SaveProjectAction", [this] { SaveAll(); });
    on("CloseProjectAction", [this] {
        // Closing needs an open project (a file name) and stops when one of the save questions was
        // cancelled.
        if (!project_->FileName().empty() && AskSave() != TModalResult::mrCancel) CloseProject();
    });
    on("ImportModuleAction", [this] { ImportModuleCommand(); });
    // Exit goes through QWidget::close, so the close event handles it rather than Run.
    connect(Action("ExitAction"), &QAction::triggered, this, &QWidget::close);
    // A language of -1 is internationalization mode, where CurrentLanguage is 0 or less.
    on("miInternationalize", [this] { SwitchLanguage(-1); });
    on("AddLanguageAction", [this] { AddLanguageCommand(); });
    on("AddFormAction", [this] { AddFormCommand(); });
    on("AddCustResAction", [this] { AddCustomResourceCommand(); });
    on("AddModuleGroupAction", [this] { AddModuleGroupCommand(); });
    on("RemoveAction", [this] { RemoveSelected(); });
    on("GenerateAction", [this] { GenerateCurrent(); });
    on("CompileAction", [this] { CompileCurrent(); });
    on("CompileAllAction", [this] { CompileAllLanguages(); });
    on("WriteExchangeFileAction", [this] { WriteExchangeFileCommand(); });
    on("ReadExchangeFileAction", [this] { ReadExchangeFileCommand(); });
    on("ProjectOptionsAction", [this] { ProjectOptionsCommand(); });
    on("ResetTranslationAction", [this] { ResetTranslationCommand(); });
    on("SetTranslatedAction", [this] { SetStateCommand(tsTranslated); });
    on("SetProtectedAction", [this] { SetStateCommand(tsProtected); });
    hook("EditItemAction", &TMainWindowHooks::EditItem);
    hook("AutoTranslateItemAction", &TMainWindowHooks::AutoTranslateItem);
    hook("SpellCheckItemAction", &TMainWindowHooks::SpellCheckItem);
    hook("AutoTranslateAllAction", &TMainWindowHooks::AutoTranslateAll);
    hook("SpellCheckAllAction", &TMainWindowHooks::SpellCheckAll);
    hook("EditDictionaryAction", &TMainWindowHooks::EditDictionary);
    hook("LookForDuplicateShortcutsAction", &TMainWindowHooks::LookForDuplicateShortcuts);
    hook("UserDefinedPropertiesAction", &TMainWindowHooks::UserDefinedProperties);
    hook("FindAction", &TMainWindowHooks::Find);
    hook("ReplaceAction", &TMainWindowHooks::Replace);
    hook("SearchAgainAction", &TMainWindowHooks::SearchAgain);
    on("FilterAction", [this] {
        // The filter bar is looked for among the children of the shown page; a page without one
        // ignores the command.
        if (auto* bar = pages_.at(ShownPage())->findChild<TItemFilterBar*>()) bar->FocusText();
    });
    on("ChangeEnvLanguageAction", [this] { ChangeEnvironmentLanguage(ProgramFileName()); });
    connect(Action("ConfigurationAction"), &QAction::triggered, this, [this] {
        // With a Configuration hook, the display styles are reloaded and the window repainted
        // after it returns; without one, an empty function makes RunHook show "not available".
        RunHook(Hooks.Configuration ? std::function<void()>([this] {
            Hooks.Configuration();
            LoadDisplayStyles();
            update();
        })
                                    : std::function<void()>());
    });
    // Each filter has a menu item and a toolbar button that must show the same checked state.
    const std::pair<const char*, const char*> filters[] = {
        {"ShowStringPropertiesAction", "btnShowStringProperties"},
        {"ShowNumericPropertiesAction", "btnShowNumericProperties"},
        {"ShowSymbolPropertiesAction", "btnShowSymbolProperties"}};
    for (const auto& [menuItem, button] : filters) {
        QAction* item = Action(menuItem);
        QAction* toolButton = Action(button);
        // Whichever of the two is triggered passes itself first, and the other copies its state;
        // setChecked does not emit triggered, so the pair does not loop.
        connect(item, &QAction::triggered, this, [this, item, toolButton] { ToggleFilter(item, toolButton); });
        connect(toolButton, &QAction::triggered, this, [this, item, toolButton] { ToggleFilter(toolButton, item); });
    }
    connect(Action("HelpAction"), &QAction::triggered, this, [] { ShowHelpContext(kMainWindowHelpContext); });
    connect(Action("HelpContentsAction"), &QAction::triggered, this, [] { ShowHelpContext(0); });
    connect(Action("HelpSearchAction"), &QAction::triggered, this, [] { ShowHelpPage("search.html"); });
    connect(Action("InfoAction"), &QAction::triggered, this, [this] { ShowInfo(); });
    // Changing the character set does not go through Run: no undo step, error box or Sync.
    connect(ctlCharSets_, &QComboBox::activated, this, &TfrmTranslationPack::SetDisplayCharSet);
    connect(ctlSelectedForm_, &QComboBox::activated, this, [this](int index) {
        // The combo box keeps each module name as the item data; capturing by reference works
        // because Run calls the command before the slot returns.
        Run([&] { SelectModule(ctlSelectedForm_->itemData(index).toByteArray().toStdString()); });
    });
    // Another tab shows another grid, so the columns are laid out again and the commands updated
    // for that page.
    connect(Tabs_, &QTabWidget::currentChanged, this, [this] {
        LayoutColumns();
        UpdateCommands();
    });
    // Activated: double-clicked, or Enter pressed on it.
    connect(ProjectOverviewTree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* node) {
        // Only children of the forms node select a module; a child of the custom resources node
        // just shows that page.
        if (node->parent() == formsNode_) Run([&] { SelectModule(Utf8(node->data(0, Qt::UserRole).toString())); });
        if (node->parent() == customResourcesNode_) ShowPage(TMainPage::CustomResources);
    });
    // Each row keeps its language ID as user data.
    connect(LanguageList_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row) {
        Run([&] { SwitchLanguage(row->data(0, Qt::UserRole).toInt()); });
    });
    // Both overview lists record in lastOverviewFocus_ that they were touched last, before the
    // commands are updated.
    for (QTreeWidget* view : {LanguageList_, ProjectOverviewTree_}) {
        connect(view, &QTreeWidget::itemSelectionChanged, this, [this, view] {
            lastOverviewFocus_ = view;
            UpdateCommands();
        });
        connect(view, &QTreeWidget::itemClicked, this, [this, view] {
            lastOverviewFocus_ = view;
            UpdateCommands();
        });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            lastOverviewFocus_ = view;
            UpdateCommands();
            // The requested point is in viewport coordinates, so it is mapped to the screen before
            // the menu pops up.
            OverviewPopup_->popup(view->viewport()->mapToGlobal(at));
        });
    }
    // Each timer tick runs the check through Run; CheckForChanges itself ignores a tick that comes
    // while a check is still running.
    connect(ctlCheckTimer_, &QTimer::timeout, this, [this] { Run([this] { CheckForChanges(); }); });
}

void TfrmTranslationPack::ToggleFilter(QAction* changed, QAction* twin) {
    // The twin takes the new state, and the current module is selected again, so its grid is
    // refilled with the properties that pass the changed filters.
    twin->setChecked(changed->isChecked());
    SelectModule(CurrentModule());
}

void TfrmTranslationPack::ChangeEnvironmentLanguage(const std::string& programFile) {
    TChangeEnvLanguageForm dialog(programFile, this);
    Questions().Execute(dialog);
}

void TfrmTranslationPack::ShowInfo() {
    TfrmInfo info(this);
    Questions().Execute(info);
}

// File menu.

void TfrmTranslationPack::OpenProjectCommand() {
    // Only the first chosen file is opened.
    const QStringList files = ChooseFiles(*fileDialogs_.at("dlgOpenProject"));
    if (!files.isEmpty()) OpenProject(Utf8(files.front()));
}

void TfrmTranslationPack::OpenProject(const std::string& fileName) {
    // With a project open, a cancelled save question keeps it open and nothing else happens.
    if (!project_->FileName().empty() && AskSave() == TModalResult::mrCancel) return;
    {
        // The braces end the busy state before the commands are updated, the read-only warning is
        // shown and the remembered place is restored.
        BusyScope busy(Utf8(ResFormat(TfrmTranslationPack_SOpeningProject, {fileName})));
        try {
            // The current project is released before the new one is read.
            CloseProject();
            project_->Open(fileName, false);
        } catch (...) {
            // The views must not keep showing the released project.
            CloseProject();
            // After the second close, the error goes on to the caller (Run shows it), and no
            // refresh runs.
            throw;
        }
        // The history gets the file name as the project holds it after opening.
        AddToHistory(project_->FileName());
        CountLanguages();
        RefreshModuleTree();
        RefreshLanguageList();
        RefreshCustomResourceTree();
        RefreshCustomResourceGrid();
        RefreshResourceStringGrid();
        RefreshVersionPage();
        // The project starts in internationalization mode; RestorePlace then brings back the
        // language, form and page kept for this project.
        SwitchLanguage(-1);
    }
    UpdateCommands();
    WarnReadOnlyProject();
    RestorePlace();
}

void TfrmTranslationPack::CloseProject() {
    // The place is remembered first, while the closing project's language, module and page still
    // exist.
    RememberPlace();
    // AskSave has saved what the user wanted saved: leaving the language writes nothing more.
    ForgetWorkbench();
    session_->Close();
    // The module and the language are dropped before the project data is cleared, so no view keeps
    // pointing into released modules.
    SelectModule("");
    SwitchLanguage(-1);
    project_->Clear();
    RefreshModuleTree();
    RefreshCustomResourceTree();
    RefreshLanguageList();
    RefreshResourceStringGrid();
    RefreshCustomResourceGrid();
    RefreshVersionPage();
    // The per-language percentages belong to the closed project, so they are cleared.
    languagePercents_.clear();
    UpdateTitle();
}

void TfrmTranslationPack::SaveTranslations() {
    if (!session_->IsOpen()) return;
    // The setting is read at each save, so a change made since the last save applies to this one.
    session_->QuickSave = TranslatorRegistry().QuickSave();
    session_->Save();
    // The unsaved tracker takes the project's saved state as its new base, and the workbench marks
    // itself saved.
    unsaved_.Remember(*project_);
    workbench_->Saved();
}

void TfrmTranslationPack::SaveAll() {
    // Translations first, then the project settings.
    SaveTranslations();
    project_->Save();
}

TModalResult TfrmTranslationPack::AskSave() {
    // Without a project, nothing is asked and mrNo comes back.
    if (project_->FileName().empty()) return TModalResult::mrNo;
    // The translations question is asked only when a language is open and the tracker sees
    // changes.
    if (CurrentLanguage() > 0 && unsaved_.Any(*project_)) {
        // The trimmed display name of the current language goes into the question.
        const std::string language = Utf8(SystemAnsiToQString(LanguageDisplayName(
            static_cast<LangID>(CurrentLanguage()), TZRLCLangDisplayStyle::lsldsLangName)).trimmed());
        const TModalResult answer =
            Ask(ResFormat(TfrmTranslationPack_SAskSaveTranslations, {language}), mbYes | mbNo | mbCancel);
        if (answer == TModalResult::mrCancel) return answer;
        if (answer == TModalResult::mrYes) SaveTranslations();
        // Declined: the journal must not offer them again.
        if (answer == TModalResult::mrNo) workbench_->DiscardRecovery();
    }
    // The project question is asked even after the translations were declined; its answer is the
    // one returned, so mrCancel here also stops the caller.
    const TModalResult answer = Ask(ResStr(TfrmTranslationPack_SAskSave), mbYes | mbNo | mbCancel);
    if (answer == TModalResult::mrYes) project_->Save();
    return answer;
}

void TfrmTranslationPack::ImportModuleCommand() {
    // Importing needs a language, since the translations go into that language.
    if (CurrentLanguage() <= 0) return;
    const QStringList files = ChooseFiles(*fileDialogs_.at("dlgImportModule"));
    if (files.isEmpty()) return;
    const std::string file = Utf8(files.front());
    // A .drc file, with any case of the extension, imports resource string translations; any other
    // file goes to the current module, if one is selected and found.
    if (files.front().endsWith(".drc", Qt::CaseInsensitive)) {
        project_->ResourceStrings.ImportTranslations(file);
        RefreshResourceStringGrid();
    } else if (TModuleHelper* module = project_->FindModule(CurrentModule()); module && !CurrentModule().empty()) {
        module->ImportTranslations(file);
        // Selecting the module again refills the forms grid with the imported translations.
        SelectModule(CurrentModule());
    }
}

// Project menu.

bool TfrmTranslationPack::EnsureInternationalization() {
    // Commands that change the project's contents run only in internationalization mode: Yes
    // switches to it, No returns false and the caller stops.
    if (CurrentLanguage() <= 0) return true;
    if (Ask(ResStr(TfrmTranslationPack_SEnsureInternationalization), mbYes | mbNo) != TModalResult::mrYes) return false;
    SwitchLanguage(-1);
    return true;
}

void TfrmTranslationPack::AddLanguageCommand() {
    if (!EnsureInternationalization()) return;
    TfrmNewLanguage dialog(this);
    if (!Questions().Execute(dialog)) return;
    const LangID language = dialog.GetSelectedLanguage();
    // The throw ends the command before anything is added, and Run shows the message.
    if (project_->HasLanguage(language))
        throw Exception(Utf8(ResStr(TfrmTranslationPack_SLanguageAlreadyExists)));
    project_->AddLanguage(language);
    RefreshLanguageList();
}

void TfrmTranslationPack::AddFormCommand() {
    if (!EnsureInternationalization()) return;
    // Each chosen file is added in turn; with none chosen, the tree is still refreshed.
    for (const QString& file : ChooseFiles(*fileDialogs_.at("dlgAddForm"))) project_->AddModule(Utf8(file), true);
    RefreshModuleTree();
}

void TfrmTranslationPack::AddCustomResourceCommand() {
    if (!EnsureInternationalization()) return;
    for (const QString& file : ChooseFiles(*fileDialogs_.at("dlgAddCustRes"))) project_->CustomResources.Add(Utf8(file));
    RefreshCustomResourceTree();
    RefreshCustomResourceGrid();
}

void TfrmTranslationPack::AddModuleGroupCommand() {
    if (!EnsureInternationalization()) return;
    // Without the group selection hook, the empty function makes RunHook say the command is not
    // available.
    if (!Hooks.SelectModuleGroup) return RunHook({});
    const std::string group = Hooks.SelectModuleGroup();
    // An empty name means the dialog was cancelled.
    if (group.empty()) return;
    AddModuleGroup(*project_, data_.ModuleGroups, group);
    RefreshModuleTree();
    RefreshCustomResourceTree();
    RefreshCustomResourceGrid();
}

void TfrmTranslationPack::RemoveSelected() {
    // Removing works only on the overview, whose selection says what to remove.
    if (ShownPage() != TMainPage::Overview) return;
    switch (OverviewSelection()) {
        case TOverviewSelection::Language: {
            const LangID language = LanguageList_->currentItem()->data(0, Qt::UserRole).toInt();
            const std::string name = Utf8(LanguageList_->currentItem()->text(0));
            if (Ask(ResFormat(TfrmTranslationPack_SConfirmRemoveLanguage, {name}), mbYes | mbNo) == TModalResult::mrYes) {
                // Removing the open language first switches to language 0, so the session no
                // longer uses it; the list is refreshed whether or not the removal was confirmed.
                if (static_cast<int>(language) == CurrentLanguage()) SwitchLanguage(0);
                project_->RemoveLanguage(language);
            }
            RefreshLanguageList();
            break;
        }
        case TOverviewSelection::Module: {
            const std::string module = Utf8(ProjectOverviewTree_->currentItem()->data(0, Qt::UserRole).toString());
            const TModuleHelper* helper = project_->FindModule(module);
            // A module not listed in the project gets a warning first, but the removal question is
            // still asked.
            if (helper && !helper->Listed)
                Questions().MessageDlg(ResStr(TfrmTranslationPack_SNotManuallyAddedForm), TMsgDlgType::mtWarning, mbOK);
            if (Ask(ResFormat(TfrmTranslationPack_SConfirmRemoveForm, {module}), mbYes | mbNo) != TModalResult::mrYes)
                return;
            // Names are compared without regard to case; the current module is dropped before its
            // data goes, and the workbench is rebuilt without its items.
            if (SameText(module, CurrentModule())) SelectModule("");
            project_->RemoveModule(module);
            RefreshModuleTree();
            RebuildWorkbench();
            break;
        }
        case TOverviewSelection::CustomResource: {
            const std::string file = Utf8(ProjectOverviewTree_->currentItem()->data(0, Qt::UserRole).toString());
            if (Ask(ResFormat(TfrmTranslationPack_SConfirmRemoveCustomResource, {file}), mbYes | mbNo) !=
                TModalResult::mrYes)
                return;
            project_->CustomResources.Remove(file);
            RefreshCustomResourceTree();
            RefreshCustomResourceGrid();
            RebuildWorkbench();
            break;
        }
        case TOverviewSelection::None: break;
    }
}

void TfrmTranslationPack::GenerateCurrent() {
    // Everything is saved first, and all modules are loaded, so generation works from the stored
    // translations of every module.
    BusyScope busy("");
    SaveAll();
    session_->LoadAllModules();
    project_->GenerateLanguage(session_->Language());
}

void TfrmTranslationPack::CompileCurrent() {
    // The log is cleared at each compile, so after CompileAllLanguages it holds only the last
    // language's run.
    ClearLog();
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The stamp uses the locale's short date and long time formats.
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                          locale.toString(now.time(), QLocale::LongFormat);
    AppendLogLine(ResFormat(TfrmTranslationPack_SCompileLogHeader, {Utf8(stamp)}));
    GenerateCurrent();
    // The library is built only after the language has been generated.
    project_->BuildLibrary(CurrentLanguage(), 0);
}

// Each language is opened in the session alone, the views untouched until the remembered
// language is back.
void TfrmTranslationPack::CompileAllLanguages() {
    // The language and module are kept first, because opening each language in the session
    // replaces them.
    const int remembered = CurrentLanguage();
    const std::string module = CurrentModule();
    SaveAll();
    // The workbench is forgotten after SaveAll, so leaving the language records no change.
    ForgetWorkbench();
    const auto restore = [&] {
        session_->Close();
        SwitchLanguage(remembered);
        // A module is selected again only when a language was open; in internationalization mode
        // the switch is enough.
        if (remembered > 0) SelectModule(module);
    };
    try {
        // The loop runs over a copy, so it does not depend on the project's list staying the same
        // while each language compiles.
        for (const TLanguageListItem& language : std::vector<TLanguageListItem>(project_->Languages())) {
            // Each language opens for editing with all of its modules loaded.
            session_->Open(language.LanguageID, TLanguageAccess::laEdit, TModuleLoading::mlAll);
            CompileCurrent();
        }
    } catch (...) {
        // On failure the remembered language and module come back before the error goes on.
        restore();
        throw;
    }
    restore();
}

void TfrmTranslationPack::WriteExchangeFileCommand() {
    TfrmWriteExchangeFile dialog(this);
    // The dialog starts with the default file name for the project and language, string properties
    // and the original texts included.
    dialog.SetFileName(DefaultExchangeFileName(*project_, CurrentLanguage()));
    dialog.SetPropertyTypes(kStringProperties);
    dialog.SetIncludeOriginal(true);
    if (!Questions().Execute(dialog)) return;
    TExchangeWriteOptions options = dialog.GetOptions();
    // Whatever the dialog set for hidden properties is replaced by the filter built from the
    // highlighting data.
    options.IsHidden = HiddenPropertyFilter(data_.HighLighting);
    WriteTranslatorFile(*session_, dialog.GetFileName(), options);
}

// The form's file types of exchange files, and XLIFF.
void TfrmTranslationPack::ReadExchangeFileCommand() {
    const TFileDialogDefinition& form = *fileDialogs_.at("dlgReadExchangeFile");
    // A copy is used, so adding the XLIFF type does not change the stored dialog definition.
    TFileDialogDefinition dialog(form.objectName(), nullptr);
    dialog.Title = form.Title;
    // Filter entries are separated by '|'.
    dialog.Filter = form.Filter + '|' + kXliffFileType;
    dialog.DefaultExt = form.DefaultExt;
    const QStringList files = ChooseFiles(dialog, FromUtf8(DefaultExchangeFileName(*project_, CurrentLanguage())));
    if (files.isEmpty()) return;
    TExchangeQuestionBoxes questions;
    session_->QuickSave = TranslatorRegistry().QuickSave();
    const std::optional<TXliffReadResult> result = ReadTranslatorFile(*session_, Utf8(files.front()), questions);
    // After the read the unsaved tracker is updated from the project, as after a save.
    unsaved_.Remember(*project_);
    RefreshResourceStringGrid();
    RefreshCustomResourceGrid();
    RefreshVersionPage();
    // Selecting the current module again refills the forms grid with what was read.
    SelectModule(CurrentModule());
    // A summary is shown only when the reader returned a result.
    if (result) {
        QStringList lines;
        for (const std::string& line : result->SummaryLines()) lines << FromUtf8(line);
        Questions().MessageDlg(lines.join('\n'), TMsgDlgType::mtInformation, mbOK);
    }
}

void TfrmTranslationPack::ProjectOptionsCommand() {
    TfrmProjectOptions dialog(this);
    // The output directory shown is the one for the current language.
    dialog.SetOutputDir(project_->OutputDirectory(CurrentLanguage(), true));
    dialog.SetGlobalExclusion(project_->GlobalExclusion);
    dialog.SetWriteTRDFiles(project_->WriteTRDFiles);
    dialog.SetWriteTRSFiles(project_->WriteTRSFiles);
    if (!Questions().Execute(dialog)) return;
    project_->SetOutputDir(dialog.GetOutputDir());
    project_->GlobalExclusion = dialog.GetGlobalExclusion();
    project_->WriteTRDFiles = dialog.GetWriteTRDFiles();
    project_->WriteTRSFiles = dialog.GetWriteTRSFiles();
}

// Item menu.

void TfrmTranslationPack::ResetTranslationCommand() {
    TItemPage* page = ShownItemPage();
    // A command on an item needs an item page to be shown and a current row in it.
    if (!page || page->CurrentRow() < 0) return;
    ResetTranslation(page->CurrentItem());
    page->RefreshCurrent();
}

void TfrmTranslationPack::SetStateCommand(int32_t state) {
    TItemPage* page = ShownItemPage();
    if (!page || page->CurrentRow() < 0) return;
    // Text typed into the editor pane belongs to the item whose state is set.
    CommitEditor();
    SetTranslationState(page->CurrentItem(), state);
    page->RefreshCurrent();
    // Marked translated is confirmed, as Ctrl+Enter confirms: the memory has it at once.
    if (state == tsTranslated) RememberConfirmed(page->CurrentItem());
}

// Editing in the grids.

std::optional<std::string> TfrmTranslationPack::TranslationBytes(const QString& text) {
    // The length check comes first; on a failed conversion the box names the code page and the
    // characters it cannot hold. Either failure yields no bytes.
    if (!AcceptTranslationLength(text)) return std::nullopt;
    const unsigned codePage = TranslationCodePage();
    std::optional<std::string> bytes = QStringToAnsi(codePage, text);
    if (!bytes)
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SCannotRepresent,
                                         {codePage, Utf8(UnrepresentableCharacters(codePage, text))}),
                               TMsgDlgType::mtError, mbOK);
    return bytes;
}

void TfrmTranslationPack::ToggleDictionary(int row) {
    // A negative row (none) or no open language ignores the toggle.
    if (row < 0 || CurrentLanguage() <= 0) return;
    stringsPage_->ToggleDictionary(static_cast<size_t>(row));
}

// The check for files changed outside.

bool TfrmTranslationPack::ModuleChangedOutside(TModuleHelper& module) {
    double time = FileModifiedDate(ModelFilePath(module.FileName));
    // A file date of 0 falls back to the stored date: a missing file reads as unchanged. A stored
    // date of 0 also counts as no change.
    if (time == 0) time = module.FileDate;
    if (time == 0 || module.FileDate == 0 || time == module.FileDate) return false;
    if (Ask(ResFormat(TfrmTranslationPack_SFileChanged, {module.FileName}), mbYes | mbNo) != TModalResult::mrYes) {
        // When the user declines, the new date is stored, so the same change is not asked about
        // again.
        module.FileDate = time;
        return false;
    }
    // Reloading happens in internationalization mode; CheckForChanges switches back to the
    // language afterwards.
    SwitchLanguage(-1);
    module.Reload();
    return true;
}

bool TfrmTranslationPack::DrcChangedOutside() {
    // The .DRC file sits beside the project file with the same base name.
    const std::string drc = ChangeFileExt(project_->FileName(), ".DRC");
    const double time = FileModifiedDate(ModelFilePath(drc));
    if (time == 0 || project_->DrcFileTime == 0 || time == project_->DrcFileTime) return false;
    if (Ask(ResFormat(TfrmTranslationPack_SFileChanged, {drc}), mbYes | mbNo) != TModalResult::mrYes) {
        project_->DrcFileTime = time;
        return false;
    }
    SwitchLanguage(-1);
    // Loading the resource strings again returns the file time that is stored next.
    project_->DrcFileTime = project_->ResourceStrings.LoadForProject(project_->FileName());
    RefreshResourceStringGrid();
    return true;
}

void TfrmTranslationPack::CheckForChanges() {
    // processEvents below lets the timer fire again during a check, so a running check blocks any
    // new one.
    if (checkBusy_ || project_->FileName().empty()) return;
    checkBusy_ = true;
    // The place is remembered before the checks, because a reload switches to internationalization
    // mode.
    const std::string module = CurrentModule();
    const int language = CurrentLanguage();
    const TMainPage page = ShownPage();
    bool reread = false;
    try {
        for (TModuleListEntry& entry : project_->Modules()) {
            // The check is called before the ||, so every module is checked even after an earlier
            // one was reloaded.
            reread = ModuleChangedOutside(*entry.Module) || reread;
            QApplication::processEvents();
        }
        reread = DrcChangedOutside() || reread;
        // After any reload, the remembered language, module and page come back.
        if (reread) {
            SwitchLanguage(language);
            SelectModule(module);
            ShowPage(page);
        }
    } catch (...) {
        // The flag is cleared on failure too, or no later tick would ever check again.
        checkBusy_ = false;
        throw;
    }
    checkBusy_ = false;
}

}  // namespace localizer
