// The main window's workbench: the editor pane and the memory's suggestions beside it, moving
// between unfinished items and items with warnings, progress in the status bar, the form box and the overview, the unsaved mark in the
// title, undo and redo, and the recovery of confirmed changes after a crash.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

#include <filesystem>
#include <unordered_map>

#include "env/AnsiCase.h"
#include "env/Application.h"
#include "env/SystemCodePages.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "memory/AutoTranslate.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TCustomResources.h"
#include "model/project/TResourceStrListItem.h"
#include "model/project/TVersionInfo.h"
#include "model/translations/TLanguageSession.h"
#include "ui/UiStrings.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/pages/TFormsPage.h"
#include "ui/pages/TResourceStringsPage.h"
#include "ui/shared/TDataModules.h"
#include "ui/shared/TQuestions.h"
#include "ui/text/UiText.h"
#include "ui/workbench/FindingText.h"
#include "ui/workbench/TSuggestionPane.h"
#include "ui/workbench/TTranslationEditorPane.h"
#include "ui/workbench/TWorkbench.h"
#include "uilang/LanguageDisplayName.h"

namespace localizer {
namespace {

// The editor shows line breaks as such; a text whose original breaks lines with CR LF keeps them so.
QString Shown(const QString& text) { return QString(text).replace("\r\n", "\n"); }

// Puts CR LF back only when the original breaks lines with CR LF. For example, original "a\r\nb"
// and typed "x\ny" give "x\r\ny". An original with bare LF breaks, or none, keeps the typed text
// unchanged.
QString Stored(const QString& typed, const std::string& original) {
    return original.find("\r\n") != std::string::npos ? QString(typed).replace("\n", "\r\n") : typed;
}

// Converts the language's display name from the system ANSI code page and trims the spaces around
// it; the recovery question names the language this way.
QString LanguageName(LangID language) {
    return SystemAnsiToQString(LanguageDisplayName(language, TZRLCLangDisplayStyle::lsldsLangName)).trimmed();
}

// Which item the suggestions were asked for: the language, the item and its original.
std::string SuggestionKey(LangID language, const TItemRef& item) {
    // The key starts with the language number. Forms add \x01, path and original, and strings add
    // \x02, name and original, so a form key and a string key never match. Any other item kind
    // clears the key, and callers read an empty key as "no suggestions for this item".
    std::string key = std::to_string(language);
    if (const auto* form = std::get_if<TFormItem>(&item))
        key += '\x01' + form->Path + '\x01' + form->Value->Original();
    else if (const auto* string = std::get_if<TResourceStrListItem*>(&item))
        key += '\x02' + (*string)->Name() + '\x01' + (*string)->Original();
    else
        key.clear();
    return key;
}

}  // namespace

// Must run before ConnectWorkbench, which looks up the SuggestionsAction stored here and connects
// the panes and the workbench created here.
void TfrmTranslationPack::CreateWorkbench() {
    workbench_ = new TWorkbench(this);
    editorPane_ = new TTranslationEditorPane;
    // The suggestions in a dock under the pages, shown and hidden from the View menu.
    auto* dock = new QDockWidget(this);
    dock->setObjectName("ctlSuggestionDock");
    suggestionPane_ = new TSuggestionPane(dock);
    dock->setWidget(suggestionPane_);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    QAction* show = dock->toggleViewAction();
    show->setObjectName("SuggestionsAction");
    actions_["SuggestionsAction"] = show;
    // Each change of the toggle action updates the dock's title to the action's text with the '&'
    // mnemonic marker removed.
    connect(show, &QAction::changed, dock, [dock, show] { dock->setWindowTitle(show->text().remove('&')); });
    // Only writes while the window is visible, so the setVisible call below, made while the window
    // is being created, does not overwrite the stored choice.
    connect(show, &QAction::toggled, this, [this](bool shown) {
        if (isVisible()) TranslatorRegistry().WriteBool("ShowSuggestions", shown);
    });
    // With no stored value the suggestions start shown.
    dock->setVisible(TranslatorRegistry().ReadBoolDef("ShowSuggestions", true));
    // UpdateProgress fills this label with ProgressText.
    statusProgress_ = new QLabel;
    statusProgress_->setObjectName("ctlStatusBarProgress");
    statusProgress_->setContentsMargins(4, 0, 4, 0);
}

void TfrmTranslationPack::ConnectWorkbench() {
    // Connects a named action so that its command runs through Run when triggered.
    const auto on = [this](const char* name, std::function<void()> command) {
        connect(Action(name), &QAction::triggered, this, [this, command] { Run(command); });
    };
    on("ConfirmNextAction", [this] { ConfirmAndNext(); });
    on("NextUnfinishedAction", [this] { GoToNextUnfinished(1); });
    on("PreviousUnfinishedAction", [this] { GoToNextUnfinished(-1); });
    on("NextWarningAction", [this] { GoToNextWarning(1); });
    on("PreviousWarningAction", [this] { GoToNextWarning(-1); });
    on("NextPageAction", [this] { ShowNextPage(1); });
    on("PreviousPageAction", [this] { ShowNextPage(-1); });
    // The editor's unstored text is stored and the workbench synced first, so undo acts on a state
    // that already includes what was typed. Redo does the same.
    on("UndoAction", [this] {
        CommitEditor();
        workbench_->Sync();
        workbench_->UndoStack().undo();
    });
    on("RedoAction", [this] {
        CommitEditor();
        workbench_->Sync();
        workbench_->UndoStack().redo();
    });
    // Ctrl+1 to Ctrl+9 insert suggestions 0 to 8; for example, Ctrl+3 gives n = 3 and index 2.
    // Qt::Key_0 + n works because the digit keys are consecutive.
    for (int n = 1; n <= 9; ++n) {
        auto* insert = new QAction(this);
        insert->setObjectName(QString("InsertSuggestion%1Action").arg(n));
        insert->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + n)));
        connect(insert, &QAction::triggered, this, [this, n] { Run([this, n] { InsertSuggestion(static_cast<size_t>(n - 1)); }); });
        addAction(insert);
    }
    // A choice made in the pane passes its zero-based index straight to InsertSuggestion.
    connect(suggestionPane_, &TSuggestionPane::Chosen, this,
            [this](size_t index) { Run([this, index] { InsertSuggestion(index); }); });
    // The menu is found by object name; without an "mnuView" menu the action stays out of the
    // menus.
    if (auto* view = menuBar()->findChild<QMenu*>("mnuView")) view->addAction(Action("SuggestionsAction"));
    // Both the main Return key and the keypad Enter confirm.
    Action("ConfirmNextAction")->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Adding the actions to the window keeps their shortcuts working whether or not a menu holds
    // them.
    for (const char* name : {"ConfirmNextAction", "NextUnfinishedAction", "PreviousUnfinishedAction", "NextWarningAction",
                             "PreviousWarningAction", "NextPageAction", "PreviousPageAction", "UndoAction", "RedoAction"})
        addAction(Action(name));
    // Every page and the version page are refreshed. editorItem_ is cleared so that
    // ShowCurrentItem's same-item check fails and the pane reloads the item's new text.
    connect(workbench_, &TWorkbench::TranslationsChanged, this, [this] {
        for (const auto& [kind, page] : itemPages_) page->RefreshAll();
        RefreshVersionPage();
        editorItem_ = {};
        ShowCurrentItem();
    });
    connect(workbench_, &TWorkbench::ProgressChanged, this, &TfrmTranslationPack::UpdateProgress);
    // Undo and redo stay disabled without a chosen language (CurrentLanguage() > 0), even when the
    // stack could act.
    connect(&workbench_->UndoStack(), &QUndoStack::canUndoChanged, this,
            [this](bool can) { Action("UndoAction")->setEnabled(can && CurrentLanguage() > 0); });
    connect(&workbench_->UndoStack(), &QUndoStack::canRedoChanged, this,
            [this](bool can) { Action("RedoAction")->setEnabled(can && CurrentLanguage() > 0); });
    for (const auto& [kind, page] : itemPages_) {
        TZRStringGrid& grid = page->Grid();
        // Moving to another row of any grid reloads the pane.
        connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowCurrentItem(); });
        // A translation typed into a grid is a change of its own.
        connect(page, &QAbstractItemModel::dataChanged, this, [this] { AfterTranslationsChanged(); });
        // The editor's text goes to its item before the filter may hide it.
        connect(page, &TItemPage::FilterAboutToChange, this, [this] { CommitEditor(); });
        // After filtering, the current row may hold a different item, or none.
        connect(page, &TItemPage::FilterChanged, this, [this] { ShowCurrentItem(); });
    }
    // Switching tabs shows the current item of the new page, or nothing when it is not an item
    // page.
    connect(Tabs_, &QTabWidget::currentChanged, this, [this] { ShowCurrentItem(); });
}

// A failed sync is shown to the user, and the title is still updated afterwards.
void TfrmTranslationPack::AfterTranslationsChanged() {
    try {
        workbench_->Sync();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    UpdateTitle();
}

// Dropping the editor's page first means a later CommitEditor finds no page and stores nothing
// into items that no longer exist.
void TfrmTranslationPack::ForgetWorkbench() {
    editorItem_ = {};
    editorPage_ = nullptr;
    workbench_->Clear();
}

// editorPage_ is cleared before ShowCurrentItem, so its CommitEditor stores nothing: text pending
// in the editor is dropped, not written into the rebuilt units.
void TfrmTranslationPack::RebuildWorkbench() {
    editorItem_ = {};
    editorPage_ = nullptr;
    workbench_->Rebuild(
        *session_, data_.HighLighting.HiddenNow(), SystemAnsiCodePage(),
        TranslationCodePage());
    ShowCurrentItem();
}

// Returns nullopt when the shown page is not an item page or has no current row. It also returns
// nullopt when the item is not a form property or resource string, or when the workbench does not
// find it.
std::optional<size_t> TfrmTranslationPack::CurrentUnit() const {
    const auto shown = itemPages_.find(ShownPage());
    if (shown == itemPages_.end() || shown->second->CurrentRow() < 0) return std::nullopt;
    const TItemRef& item = shown->second->CurrentItem();
    if (const auto* form = std::get_if<TFormItem>(&item)) return workbench_->Units().FindValue(form->Value);
    if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) return workbench_->Units().FindString(*string);
    return std::nullopt;
}

// The findings of the item, listed by the workbench or not (a numeric property of the shown form).
const std::vector<TCheckFinding>& TfrmTranslationPack::ShownFindings(const TItemRef& item) const {
    // Items with no unit of their own fall through. For a form item, the session's module is
    // matched among the project's modules, and the findings kept for that module path and property
    // path are returned. Items of any other kind match no module and get the static empty list,
    // which keeps the returned reference valid.
    if (const std::optional<size_t> unit = CurrentUnit()) return workbench_->Findings().Of(*unit);
    const auto* form = std::get_if<TFormItem>(&item);
    TModuleHelper* module = form ? session_->Module() : nullptr;
    for (const TModuleListEntry& entry : project_->Modules())
        if (module && entry.Module.get() == module)
            return workbench_->Findings().OfOther(TUnitKind::ukFormProperty, entry.Path, form->Path);
    static const std::vector<TCheckFinding> none;
    return none;
}

void TfrmTranslationPack::ShowCurrentItem() {
    TItemPage* page = ShownItemPage();
    // The pane is visible only with an item page shown and a language chosen.
    const bool shown = page && CurrentLanguage() > 0;
    editorPane_->setVisible(shown);
    if (!shown) {
        suggestionPane_->Clear();
        return editorPane_->ShowNothing();
    }
    // A page shows an item in the pane as soon as it has one.
    if (page->CurrentRow() < 0 && page->ItemCount() > 0) page->SelectRow(0);
    const TItemRef item = page->CurrentRow() >= 0 ? page->CurrentItem() : TItemRef();
    // The same item on the same page with unstored edits keeps the pane untouched, so a repeated
    // currentChanged or tab signal does not replace what is being typed.
    if (editorPage_ == page && SameItem(editorItem_, item) && editorPane_->Changed()) return;
    // Any text typed for the previous item is stored before the pane takes the new one.
    CommitEditor();
    editorPage_ = page;
    editorItem_ = item;
    // Bytes are decoded with the code pages of the page's original and translation columns.
    const unsigned originals = page->CodePageOf(page->Columns().Original);
    const unsigned translations = page->CodePageOf(page->Columns().Translation);
    QString name, original, translation;
    bool editable = true;
    if (const auto* form = std::get_if<TFormItem>(&item)) {
        name = SystemAnsiToQString(form->Path);
        original = AnsiToQString(originals, form->Value->Original());
        translation = AnsiToQString(translations, form->Value->Translation());
        editable = form->Value->State != tsProtected;
    } else if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) {
        // Shows the identifier, two spaces, then the name.
        name = QString::number((*string)->Identifier()) + "  " + SystemAnsiToQString((*string)->Name());
        original = AnsiToQString(originals, (*string)->OriginalText());
        translation = AnsiToQString(translations, (*string)->TranslationText());
        editable = (*string)->State() != tsProtected;
    } else if (const auto* resource = std::get_if<TCustomResource*>(&item)) {
        // A custom resource shows its file name as both name and original, and stays editable.
        name = original = SystemAnsiToQString((*resource)->FileName);
        translation = AnsiToQString(translations, (*resource)->TranslatedFileName);
    } else if (const auto* label = std::get_if<TVersionInfoLabel*>(&item)) {
        name = SystemAnsiToQString((*label)->Key);
        original = AnsiToQString(originals, (*label)->Value);
        translation = AnsiToQString(translations, (*label)->Translation);
    } else {
        suggestionPane_->Clear();
        return editorPane_->ShowNothing();
    }
    // Suggestions are asked for before the findings are listed. SuggestionKey clears the pane for
    // resources and version labels.
    RequestSuggestions(*page, item);
    QStringList errors, warnings;
    for (const TCheckFinding& finding : ShownFindings(item))
        (finding.Severity == TFindingSeverity::fsError ? errors : warnings) << FindingText(finding);
    editorPane_->ShowItem(name, Shown(original), Shown(translation), editable, errors, warnings);
}

// Returns false, with nothing stored, when TranslationBytes cannot convert a string's text or the
// page's TypeInto refuses the text. Form text gets its CR LF breaks back the same way as strings;
// other kinds pass the typed text unchanged.
bool TfrmTranslationPack::StoreEditorText(TItemPage& page, const TItemRef& item, const QString& typed) {
    if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) {
        const std::optional<std::string> bytes = TranslationBytes(Stored(typed, (*string)->OriginalText()));
        if (!bytes) return false;
        (*string)->SetTranslationText(*bytes);
    } else {
        const auto* form = std::get_if<TFormItem>(&item);
        if (!page.TypeInto(item, form ? Stored(typed, form->Value->Original()) : typed)) return false;
    }
    // The filter may hide the item by now.
    if (const auto row = page.ShownRowOf(item))
        page.RefreshRow(*row);
    else
        AfterTranslationsChanged();
    return true;
}

void TfrmTranslationPack::CommitEditor() {
    // Does nothing without an editor page or unstored edits.
    if (!editorPage_ || !editorPane_->Changed()) return;
    // Page and item are copied first: storing can reach ShowCurrentItem through the signals
    // connected in ConnectWorkbench, which replaces editorPage_ and editorItem_.
    TItemPage* page = editorPage_;
    const TItemRef item = editorItem_;
    // The modified mark is cleared before storing. It is set again only on failure, so rejected
    // text stays pending in the editor.
    editorPane_->TranslationEdit().document()->setModified(false);
    if (!StoreEditorText(*page, item, editorPane_->Translation())) editorPane_->TranslationEdit().document()->setModified(true);
}

// Needs an item page, a chosen language and a current row.
void TfrmTranslationPack::ConfirmAndNext() {
    TItemPage* page = ShownItemPage();
    if (!page || CurrentLanguage() <= 0 || page->CurrentRow() < 0) return;
    if (editorPane_->Changed()) {
        // A failed store stops here: the item is neither confirmed nor left.
        if (!StoreEditorText(*page, page->CurrentItem(), editorPane_->Translation())) return;
        editorPane_->TranslationEdit().document()->setModified(false);
    }
    const TItemRef& item = page->CurrentItem();
    // Items without a state (resources, version labels) and protected items keep their state;
    // every other item becomes translated.
    if (const std::optional<int32_t> state = TranslationState(item); state && *state != tsProtected)
        SetTranslationState(item, tsTranslated);
    page->RefreshCurrent();
    workbench_->Sync();
    // Only form properties and resource strings, the items with units, reach the memory. The move
    // to the next unfinished item happens even if the memory update fails.
    RememberConfirmed(item);
    GoToNextUnfinished(1);
}

// Passes the unit and the registry's QuickSave setting to Remember. A failure is reported in a
// message box, and the confirmed state stays.
void TfrmTranslationPack::RememberConfirmed(const TItemRef& item) {
    std::optional<size_t> unit;
    if (const auto* form = std::get_if<TFormItem>(&item)) unit = workbench_->Units().FindValue(form->Value);
    if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) unit = workbench_->Units().FindString(*string);
    if (!unit) return;
    try {
        workbench_->Remember(*unit, TranslatorRegistry().QuickSave());
    } catch (const std::exception& error) {
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SMemoryNotUpdated, {Utf8(MessageText(error.what()))}),
                               TMsgDlgType::mtError, mbOK);
    }
}

// The lookup closure holds the memory by reference and copies the original and the language, so it
// may run later. The memory must therefore outlive the request.
void TfrmTranslationPack::RequestSuggestions(const TItemPage& page, const TItemRef& item) {
    const std::string key = SuggestionKey(session_->Language(), item);
    if (key.empty()) return suggestionPane_->Clear();
    const auto* form = std::get_if<TFormItem>(&item);
    // The memory holds resource strings as a user reads them.
    std::string original = form ? form->Value->Original() : std::get<TResourceStrListItem*>(item)->OriginalText();
    TdatTranslationHistory& memory = data_.TranslationHistory;
    const LangID language = session_->Language();
    suggestionPane_->Request(
        key, [&memory, original = std::move(original), language] { return MemoryProposals(memory, original, language); },
        page.CodePageOf(page.Columns().Original), page.CodePageOf(page.Columns().Translation));
}

// Needs an item page, a chosen language and a current row.
void TfrmTranslationPack::InsertSuggestion(size_t index) {
    TItemPage* page = ShownItemPage();
    if (!page || CurrentLanguage() <= 0 || page->CurrentRow() < 0) return;
    const TItemRef item = page->CurrentItem();
    const std::string key = SuggestionKey(session_->Language(), item);
    // If the pane holds suggestions for another item, they are asked for this one and looked up at
    // once; a lookup still waiting is also forced. Either way, the proposals are known before the
    // index is checked.
    if (key.empty() || key != suggestionPane_->Key()) {
        RequestSuggestions(*page, item);
        suggestionPane_->LookUpNow();
    } else if (suggestionPane_->Waiting()) {
        suggestionPane_->LookUpNow();
    }
    // Nothing happens if the lookup ended for another key or the index is past the proposals; for
    // example, Ctrl+5 with three proposals.
    if (suggestionPane_->Key() != key || index >= suggestionPane_->Proposals().size()) return;
    const std::optional<int32_t> state = TranslationState(item);
    // Protected items, and items without a state, take no suggestion.
    if (!state || *state == tsProtected) return;
    const TMemoryProposal proposal = suggestionPane_->Proposals()[index];
    // As auto-translation takes them: an exact match translates, a fuzzy one leaves the item unclear.
    const int32_t taken = proposal.Exact ? tsTranslated : tsUnclear;
    {
        // The scope closes at the brace below, before the pane reloads and
        // AfterTranslationsChanged runs.
        TWorkbench::TCommandScope command(*workbench_);
        if (const auto* form = std::get_if<TFormItem>(&item)) {
            form->Value->SetTranslation(proposal.Translation);
            form->Value->SetState(taken);
        } else if (auto* const* string = std::get_if<TResourceStrListItem*>(&item)) {
            (*string)->SetTranslationText(proposal.Translation);
            (*string)->SetState(taken);
        }
        page->RefreshCurrent();
    }
    // The editor shows the item's new translation, whatever was typed there.
    editorPane_->TranslationEdit().document()->setModified(false);
    // With the mark cleared and editorItem_ emptied, ShowCurrentItem stores nothing and reloads
    // the item.
    editorItem_ = {};
    ShowCurrentItem();
    AfterTranslationsChanged();
}

// A form unit switches module only when the name differs, compared with SameText, then reveals its
// property on the forms page. A string unit opens the strings page. Any other unit only reloads
// the pane.
void TfrmTranslationPack::GoToUnit(size_t index) {
    const TTranslationUnit& unit = workbench_->Units().Unit(index);
    if (unit.Value) {
        if (!SameText(unit.Name.Module, CurrentModule())) SelectModule(unit.Name.Module);
        ShowPage(TMainPage::Forms);
        formsPage_->RevealItem(TFormItem{unit.Name.Path, unit.Value});
    } else if (unit.String) {
        ShowPage(TMainPage::ResourceStrings);
        stringsPage_->RevealItem(unit.String);
    }
    ShowCurrentItem();
}

void TfrmTranslationPack::GoToNextUnfinished(int direction) {
    // Storing and syncing first means the item just edited is judged by its new text. The search
    // starts from the current unit, or from none.
    CommitEditor();
    workbench_->Sync();
    if (const auto next = workbench_->NextUnfinished(CurrentUnit(), direction)) return GoToUnit(*next);
    TheApplication().SetHint(Utf8(ResStr(TfrmTranslationPack_SNoOtherUnfinished)));
}

void TfrmTranslationPack::GoToNextWarning(int direction) {
    // Same order as GoToNextUnfinished, but searching for units with findings.
    CommitEditor();
    workbench_->Sync();
    if (const auto next = workbench_->NextWithFindings(CurrentUnit(), direction)) return GoToUnit(*next);
    TheApplication().SetHint(Utf8(ResStr(TfrmTranslationPack_SNoOtherFindings)));
}

void TfrmTranslationPack::ShowNextPage(int direction) {
    // Steps through the tabs cyclically and skips hidden ones, at most count − 1 times, so the
    // current tab is never chosen again. Adding count keeps the index non-negative: with 4 tabs,
    // tab 0 and direction −1 give (0 − 1 + 4) % 4 = 3. If every other tab is hidden, nothing
    // changes.
    const int count = Tabs_->count();
    for (int step = 1, at = Tabs_->currentIndex(); step < count; ++step) {
        at = (at + direction + count) % count;
        if (Tabs_->isTabVisible(at)) return Tabs_->setCurrentIndex(at);
    }
}

QString TfrmTranslationPack::ProgressText() const {
    // Empty while the workbench is not active.
    if (!workbench_->Active()) return {};
    const TTranslationProgress progress = workbench_->Units().Progress();
    QString text = ResFormat(TfrmTranslationPack_SProgress,
                             {progress.Done, progress.Total, progress.Percent(), progress.Remaining()});
    const size_t errors = workbench_->Findings().Errors();
    // No errors add nothing, one error adds the singular text, and more add their count.
    if (errors == 1) text += ResStr(TfrmTranslationPack_SProgressOneError);
    if (errors > 1) text += ResFormat(TfrmTranslationPack_SProgressErrors, {errors});
    return text;
}

void TfrmTranslationPack::UpdateProgress() {
    statusProgress_->setText(ProgressText());
    RefreshFormBox();
    if (workbench_->Active()) {
        // Only the current language's percentage is updated: the row whose UserRole data equals
        // the language gets column 3 rewritten.
        languagePercents_[session_->Language()] = workbench_->Units().Progress().Percent();
        for (int i = 0; i < LanguageList_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = LanguageList_->topLevelItem(i);
            if (row->data(0, Qt::UserRole).toInt() == static_cast<int>(session_->Language()))
                row->setText(3, ResFormat(TfrmTranslationPack_SLanguagePercent, {languagePercents_[session_->Language()]}));
        }
    }
    UpdateTitle();
}

// "vorlane Translator for Delphi - DemoApp", with "*" after the name while translations are unsaved.
void TfrmTranslationPack::UpdateTitle() {
    // The project name is its file's stem, without folder or extension. The '*' appears only with
    // a session open and unsaved changes.
    QString title = ResStr(TfrmTranslationPack_STitle);
    if (!project_->FileName().empty()) {
        title += " - " + FromUtf8(std::filesystem::path(HostPath(project_->FileName())).stem().string());
        if (session_->IsOpen() && unsaved_.Any(*project_)) title += '*';
    }
    setWindowTitle(title);
}

// Compares each entry's module data case-insensitively with SameText; returns -1 when no entry
// matches.
int TfrmTranslationPack::FormBoxIndex(const std::string& module) const {
    for (int i = 0; i < ctlSelectedForm_->count(); ++i)
        if (SameText(ctlSelectedForm_->itemData(i).toByteArray().toStdString(), module)) return i;
    return -1;
}

// Without an active workbench, each entry shows its plain module name and loses its warning icon.
void TfrmTranslationPack::RefreshFormBox() {
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    std::unordered_map<std::string, TTranslationProgress> progresses;
    std::unordered_map<std::string, size_t> errors;
    if (workbench_->Active()) {
        progresses = workbench_->Units().ModuleProgresses();
        errors = workbench_->Findings().ModuleErrors(workbench_->Units());
    }
    const unsigned codePage = SystemAnsiCodePage();
    for (int i = 0; i < ctlSelectedForm_->count(); ++i) {
        const std::string module = ctlSelectedForm_->itemData(i).toByteArray().toStdString();
        QString text = AnsiToQString(codePage, module);
        bool hasErrors = false;
        if (workbench_->Active()) {
            // operator[] gives a zero progress to a module without units.
            const TTranslationProgress& progress = progresses[module];
            text = ResFormat(TfrmTranslationPack_SFormProgress, {Utf8(text), progress.Done, progress.Total});
            hasErrors = errors.count(module) > 0;
        }
        // Only what differs: every change repaints the box's list.
        if (ctlSelectedForm_->itemText(i) != text) ctlSelectedForm_->setItemText(i, text);
        // Sets the icon only when its presence disagrees with hasErrors: a missing icon with
        // errors gets the warning, and an icon without errors is cleared.
        if (ctlSelectedForm_->itemIcon(i).isNull() == hasErrors) ctlSelectedForm_->setItemIcon(i, hasErrors ? warning : QIcon());
    }
}

// Each language's share of translated items, read once when the project opens.
void TfrmTranslationPack::CountLanguages() {
    // Each language is opened read-only with all modules loaded, and its units are collected with
    // the same hidden-highlight set and code page as the workbench.
    languagePercents_.clear();
    for (const TLanguageListItem& language : project_->Languages()) {
        try {
            TLanguageSession reader(*project_);
            reader.Open(language.LanguageID, TLanguageAccess::laRead, TModuleLoading::mlAll);
            TTranslationUnits units;
            units.Collect(reader, data_.HighLighting.HiddenNow(),
                          SystemAnsiCodePage());
            languagePercents_[language.LanguageID] = units.Progress().Percent();
            reader.Close();
        } catch (const std::exception&) {
            // A language whose files do not read shows no share; opening it says why.
        }
    }
}

// With no pending records nothing is asked. Yes restores the records; No discards them.
void TfrmTranslationPack::OfferRecovery() {
    const std::vector<TJournalRecord> pending = workbench_->PendingRecovery();
    if (pending.empty()) return;
    const QString question = ResFormat(TfrmTranslationPack_SRestoreRecovery,
                                       {pending.size(), Utf8(LanguageName(session_->Language()))});
    if (Questions().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == TModalResult::mrYes)
        workbench_->Restore(pending);
    else
        workbench_->DiscardRecovery();
}

void TfrmTranslationPack::WarnReadOnlyProject() {
    // The project file's folder is checked; when it is not writable the user is warned and nothing
    // else changes.
    const std::string folder = std::filesystem::path(HostPath(project_->FileName())).parent_path().string();
    if (!IsWritableDirectory(folder))
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SReadOnlyProject, {folder}), TMsgDlgType::mtWarning, mbOK);
}

}  // namespace localizer
