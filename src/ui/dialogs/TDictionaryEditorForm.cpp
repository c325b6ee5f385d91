/*
 * Window for editing the translation memory, made of two grids on the dictionary data module. The
 * upper grid holds the source strings; the lower one holds their translations, reloaded when the
 * current source moves and filtered by the language chosen in the combo box. The grid columns
 * decode the stored literals for display and encode typed text back, using the ANSI code page of
 * the row's language. Commands are named QActions in actions_, each run through Run, which shows
 * any exception and then calls UpdateActions to enable them from the two tables' states. Each time
 * the window becomes active it re-reads the dictionary unless a row is being edited. Import, TMX
 * import and TMX export go through file dialogs and end with a summary box.
 */
#include "ui/dialogs/TDictionaryEditorForm.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

#include "env/Busy.h"
#include "env/Escapes.h"
#include "env/Exception.h"
#include "env/SystemCodePages.h"
#include "interchange/MemoryTmxExport.h"
#include "interchange/MemoryTmxImport.h"
#include "memory/TdatDictionaryEdit.h"
#include "memory/TdatTranslationHistory.h"
#include "ui/langswitch/TZRLCFormReloader.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/grids/StorableText.h"
#include "ui/grids/TDBGrid.h"
#include "ui/resources/TFileDialogDefinition.h"
#include "ui/text/TFormBinder.h"
#include "ui/text/UiText.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// The longest encoded literal a dictionary field takes.
constexpr size_t kMaxStoredLength = 255;
// Position of LangId in a translation row's values.
constexpr size_t kLangIdField = 1;  // of TrnsHist
// Preselected as the source language of a TMX export.
constexpr LangID kEnglishUnitedStates = 0x0409;

// The stored form of a typed text; longer than a field holds it is refused, never cut.
std::string StoredLiteral(unsigned codePage, const QString& text) {
    // The limit applies to the encoded literal, so escapes count against the 255 characters.
    std::string stored = EncodeDbLiteral(StorableText(codePage, text));
    if (stored.size() > kMaxStoredLength)
        throw EConvertError(Utf8(ResFormat(TDictionaryEditorForm_STooLong, {static_cast<int>(kMaxStoredLength)})));
    return stored;
}

// Language 0 (none, or the All filter) uses the system's ANSI code page.
unsigned StoreCodePage(LangID language) {
    return language == 0 ? SystemAnsiCodePage() : LanguageAnsiCodePage(language);
}

// The language cell is chosen from the abbreviations of the language list.
class LanguageDelegate : public QStyledItemDelegate {
public:
    LanguageDelegate(TZRTable& languages, QObject* parent) : QStyledItemDelegate(parent), languages_(languages) {}

    // The empty first item lets a row's language be cleared.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->addItem(QString());
        // Lists every language by walking the table, which moves its current row.
        for (languages_.First(); !languages_.Eof(); languages_.Next())
            combo->addItem(SystemAnsiToQString(languages_.FieldByName("Abbr").AsString()));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The abbreviation column's Write then turns this text into a LangId.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    TZRTable& languages_;
};

// Texts of the import summary from the interface strings; tags are shown as they are.
TTmxImportSummaryTexts ImportSummaryTexts() {
    TTmxImportSummaryTexts texts;
    texts.UnitsRead = Utf8(ResStr(TDictionaryEditorForm_STmxUnitsRead));
    texts.Added = Utf8(ResStr(TDictionaryEditorForm_STmxAdded));
    texts.Known = Utf8(ResStr(TDictionaryEditorForm_STmxKnown));
    texts.TooLong = Utf8(ResStr(TDictionaryEditorForm_STmxTooLong));
    texts.OutsideCodePage = Utf8(ResStr(TDictionaryEditorForm_STmxOutsideCodePage));
    texts.NoSource = Utf8(ResStr(TDictionaryEditorForm_STmxNoSource));
    texts.UnknownTag = Utf8(ResStr(TDictionaryEditorForm_STmxUnknownTag));
    texts.TagText = [](std::string_view tag) { return std::string(tag); };
    return texts;
}

TTmxExportSummaryTexts ExportSummaryTexts() {
    TTmxExportSummaryTexts texts;
    texts.UnitsWritten = Utf8(ResStr(TDictionaryEditorForm_STmxUnitsWritten));
    texts.TranslationsWritten = Utf8(ResStr(TDictionaryEditorForm_STmxTranslationsWritten));
    texts.Untagged = Utf8(ResStr(TDictionaryEditorForm_STmxUntagged));
    return texts;
}

// The heading, an empty line and the summary lines (UTF-8), in an information box.
void ShowSummary(const QString& heading, const std::vector<std::string>& lines) {
    // The heading, then an empty line, then one line per summary entry.
    QStringList text{heading, QString()};
    for (const std::string& line : lines) text << FromUtf8(line);
    Questions().MessageDlg(text.join('\n'), TMsgDlgType::mtInformation, mbOK);
}

}  // namespace

// The file dialogs, actions and grids are created before BindForm, because binding finds them by
// object name. Actions come before the grids because the toolbar and popups look them up by name.
TDictionaryEditorForm::TDictionaryEditorForm(TdatDictionaryEdit& dictionary, TdatTranslationHistory& history,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), dictionary_(dictionary), history_(history) {
    // InstallDatabaseWindows finds an existing editor by this name.
    setObjectName("DictionaryEditorForm");
    setMinimumSize(600, 400);
    resize(720, 520);
    dlgImport_ = new TFileDialogDefinition("dlgImport", this);
    dlgImportTmx_ = new TFileDialogDefinition("dlgImportTmx", this);
    dlgExportTmx_ = new TFileDialogDefinition("dlgExportTmx", this);
    CreateActions();
    CreateGrids();
    BindForm(*this, {"TDictionaryEditorForm"});
    auto* reloader = new TZRLCFormReloader(this, {"TDictionaryEditorForm"}, 200);
    // After the interface language changes and the form reloads, the dictionary is re-read.
    reloader->AfterFormReload = [this] { OpenDictionary(); };
    // A change of the source table's state also reloads the translations, which belong to the
    // current source.
    dictionary_.OnStrIdxStateChange = [this] {
        UpdateActions();
        dbgTrnsHist_->Reload();
    };
    dictionary_.OnTrnsHistStateChange = [this] { UpdateActions(); };
    // Moving to another source shows its translations.
    dictionary_.tblStrIdx.AfterScroll = [this](TZRTable&) { dbgTrnsHist_->Reload(); };
    FillLanguageComboBox();
    UpdateActions();
}

TDictionaryEditorForm::~TDictionaryEditorForm() {
    // The grids give up the focus while the window is torn down; the actions are gone by then.
    for (TDBGrid* grid : {dbgStrIdx_, dbgTrnsHist_}) disconnect(grid, nullptr, this, nullptr);
    strIdxModel_.reset();
    trnsHistModel_.reset();
    // The data module outlives the window, so its callbacks that capture this are cleared.
    dictionary_.OnStrIdxStateChange = nullptr;
    dictionary_.OnTrnsHistStateChange = nullptr;
    dictionary_.tblStrIdx.AfterScroll = nullptr;
}

void TDictionaryEditorForm::CreateActions() {
    // Each action runs its operation inside Run and is stored in actions_ under its object name.
    const auto add = [this](const char* name, std::function<void()> operation) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, operation] { Run(operation); });
        actions_[name] = action;
    };
    add("actClose", [this] { close(); });
    add("actImport", [this] { Import(); });
    add("actImportTmx", [this] { ImportTmx(); });
    add("actExportTmx", [this] { ExportTmx(); });
    // Both tables get the same five operations, e.g. actStrIdxAdd and actTrnsHistAdd.
    for (auto [prefix, table] : {std::pair{std::string("actStrIdx"), &dictionary_.tblStrIdx},
                                 std::pair{std::string("actTrnsHist"), &dictionary_.tblTrnsHist}}) {
        const bool sources = table == &dictionary_.tblStrIdx;
        // Adding and deleting go through the grid; editing, posting and cancelling go straight to
        // the table.
        add((prefix + "Add").c_str(), [this, sources] { (sources ? dbgStrIdx_ : dbgTrnsHist_)->AppendRow(); });
        add((prefix + "Edit").c_str(), [table] { table->Edit(); });
        add((prefix + "Ok").c_str(), [table] { table->Post(); });
        add((prefix + "Cancel").c_str(), [table] { table->Cancel(); });
        add((prefix + "Delete").c_str(), [this, sources] { (sources ? dbgStrIdx_ : dbgTrnsHist_)->DeleteRow(); });
    }
}

QMenu* TDictionaryEditorForm::CreatePopup(const char* name, const char* prefix) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    // A popup has the five operations of one table, in this order.
    for (const char* operation : {"Add", "Edit", "Ok", "Cancel", "Delete"})
        menu->addAction(Action((std::string(prefix) + operation).c_str()));
    return menu;
}

void TDictionaryEditorForm::CreateGrids() {
    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QToolBar;
    toolBar->setObjectName("ToolBar");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Action looks each name up in actions_, so CreateActions must have run.
    for (const char* name : {"actClose", "actStrIdxAdd", "actStrIdxEdit", "actStrIdxOk", "actStrIdxCancel",
                             "actTrnsHistDelete", "actImport", "actImportTmx", "actExportTmx"})
        toolBar->addAction(Action(name));
    layout->addWidget(toolBar);
    auto* splitter = new QSplitter(Qt::Vertical);
    layout->addWidget(splitter, 1);

    TDBGridColumn source("SourceString");
    // Source strings are always stored in the system ANSI code page.
    source.Text = [](const std::string& stored, const TStoreRow&) { return SystemAnsiToQString(DecodeDbLiteral(stored)); };
    source.Write = [](TZRTable& table, const QString& text) {
        table.FieldByName("SourceString").SetAsString(StoredLiteral(SystemAnsiCodePage(), text));
    };
    strIdxModel_ = std::make_unique<TDBGridModel>(dictionary_.tblStrIdx, std::vector<TDBGridColumn>{source}, nullptr);
    TDBGridColumn translation("Translation");
    translation.Text = [](const std::string& stored, const TStoreRow& row) {
        // A row whose LangId is not an int32, such as a null one, is shown with the system code
        // page.
        const auto* language = row.Values.size() > kLangIdField ? std::get_if<int32_t>(&row.Values[kLangIdField]) : nullptr;
        return AnsiToQString(StoreCodePage(language ? static_cast<LangID>(*language) : 0), DecodeDbLiteral(stored));
    };
    translation.Write = [this](TZRTable& table, const QString& text) {
        TField& language = table.FieldByName("LangId");
        // A new row with no language is encoded for the filter language. Under the All filter,
        // which is 0, it uses the system code page.
        const LangID id = language.IsNull() || language.AsInteger() == 0 ? dictionary_.LanguageFilter()
                                                                          : static_cast<LangID>(language.AsInteger());
        table.FieldByName("Translation").SetAsString(StoredLiteral(StoreCodePage(id), text));
    };
    TDBGridColumn abbreviation("LangAbbr");
    abbreviation.Write = [this](TZRTable& table, const QString& text) {
        TZRTable& languages = dictionary_.tblLangList;
        // An empty or unknown abbreviation clears the row's language.
        if (!text.isEmpty() && languages.Locate({"Abbr"}, {Utf8(text)}, true))
            table.FieldByName("LangId").SetAsInteger(languages.FieldByName("LangId").AsInteger());
        else
            table.FieldByName("LangId").Clear();
    };
    trnsHistModel_ = std::make_unique<TDBGridModel>(dictionary_.tblTrnsHist,
                                                    std::vector<TDBGridColumn>{translation, abbreviation}, nullptr);
    for (TDBGridModel* model : {strIdxModel_.get(), trnsHistModel_.get()})
        model->OnError = [](const std::exception& error) { ShowException(error); };

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel;
    text->setObjectName("lblText");
    dbgStrIdx_ = new TDBGrid(strIdxModel_.get(), "dbgStrIdx");
    dbgStrIdx_->SetStretchedColumn(0);
    // The label focuses the source grid by its shortcut.
    text->setBuddy(dbgStrIdx_);
    topLayout->addWidget(text);
    topLayout->addWidget(dbgStrIdx_, 1);
    splitter->addWidget(top);

    auto* bottom = new QWidget;
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QHBoxLayout;
    auto* translations = new QLabel;
    translations->setObjectName("lblTranslations");
    auto* languages = new QLabel;
    languages->setObjectName("lblLanguages");
    SelectedLanguageComboBox_ = new QComboBox;
    SelectedLanguageComboBox_->setObjectName("SelectedLanguageComboBox");
    SelectedLanguageComboBox_->setMinimumWidth(300);
    languages->setBuddy(SelectedLanguageComboBox_);
    panel->addWidget(translations);
    panel->addStretch(1);
    panel->addWidget(languages);
    panel->addWidget(SelectedLanguageComboBox_);
    bottomLayout->addLayout(panel);
    dbgTrnsHist_ = new TDBGrid(trnsHistModel_.get(), "dbgTrnsHist");
    dbgTrnsHist_->SetStretchedColumn(0);
    // Column 1 is the language abbreviation, edited through a combo box of the known
    // abbreviations.
    dbgTrnsHist_->setColumnWidth(1, 60);
    dbgTrnsHist_->setItemDelegateForColumn(1, new LanguageDelegate(dictionary_.tblLangList, dbgTrnsHist_));
    translations->setBuddy(dbgTrnsHist_);
    bottomLayout->addWidget(dbgTrnsHist_, 1);
    splitter->addWidget(bottom);

    for (auto [grid, popup] : {std::pair{dbgStrIdx_, CreatePopup("StrIdxPopup", "actStrIdx")},
                               std::pair{dbgTrnsHist_, CreatePopup("TrnsHistPopup", "actTrnsHist")}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, popup](const QPoint& at) { popup->popup(grid->viewport()->mapToGlobal(at)); });
        // Add, Edit and the rest follow the grid that has the focus.
        connect(grid, &TDBGrid::FocusEntered, this, &TDictionaryEditorForm::UpdateActions);
        connect(grid, &TDBGrid::FocusLeft, this, &TDictionaryEditorForm::UpdateActions);
    }
    // Leaving the source grid settles a pending source row through CheckBrowseMode. It runs in
    // Run, so a refused row shows its error.
    connect(dbgStrIdx_, &TDBGrid::FocusLeft, this, [this] { Run([this] { dictionary_.tblStrIdx.CheckBrowseMode(); }); });
    connect(SelectedLanguageComboBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // -1 comes while the combo box is empty.
        if (index < 0) return;
        Run([this, index] {
            // The item data is the LangId, 0 for All.
            dictionary_.SetLanguageFilter(static_cast<LangID>(SelectedLanguageComboBox_->itemData(index).toInt()));
        });
        // The translations are reloaded even when setting the filter threw.
        dbgTrnsHist_->Reload();
    });
}

void TDictionaryEditorForm::FillLanguageComboBox() {
    BusyScope busy("");
    TZRTable& languages = dictionary_.tblLangList;
    languages.Open();
    // Keeps the chosen language across a refill; 0 is All.
    const int remembered = SelectedLanguageComboBox_->currentIndex() >= 0 ? SelectedLanguageComboBox_->currentData().toInt() : 0;
    {
        // Signals are blocked so the filter is set once, below, and not on every added item.
        const QSignalBlocker block(SelectedLanguageComboBox_);
        SelectedLanguageComboBox_->clear();
        SelectedLanguageComboBox_->addItem(ResStr(TDictionaryEditorForm_SAll), 0);
        for (languages.First(); !languages.Eof(); languages.Next()) {
            const LangID id = static_cast<LangID>(languages.FieldByName("LangId").AsInteger());
            SelectedLanguageComboBox_->addItem(
                SystemAnsiToQString(DictionaryLanguageText(languages.FieldByName("Language").AsString(),
                                                           languages.FieldByName("Country").AsString(), id,
                                                           languages.FieldByName("Abbr").AsString())),
                static_cast<int>(id));
        }
        // If the remembered language is gone, All, at index 0, is chosen.
        SelectedLanguageComboBox_->setCurrentIndex(std::max(SelectedLanguageComboBox_->findData(remembered), 0));
    }
    dictionary_.SetLanguageFilter(static_cast<LangID>(SelectedLanguageComboBox_->currentData().toInt()));
    dbgTrnsHist_->Reload();
}

void TDictionaryEditorForm::UpdateActions() {
    for (auto [prefix, table] : {std::pair{std::string("actStrIdx"), &dictionary_.tblStrIdx},
                                 std::pair{std::string("actTrnsHist"), &dictionary_.tblTrnsHist}}) {
        // Only while a row is edited or inserted can it be posted or cancelled. In that state Add,
        // Edit and Delete are off, so dsInsert leaves just Ok and Cancel enabled.
        const bool editing = table->State() == TDataSetState::dsEdit || table->State() == TDataSetState::dsInsert;
        // A closed table counts as empty.
        const bool empty = !table->Active() || table->IsEmpty();
        Action((prefix + "Add").c_str())->setEnabled(table->Active() && !editing);
        Action((prefix + "Edit").c_str())->setEnabled(!editing && !empty);
        Action((prefix + "Ok").c_str())->setEnabled(editing);
        Action((prefix + "Cancel").c_str())->setEnabled(editing);
        Action((prefix + "Delete").c_str())->setEnabled(!editing && !empty);
    }
}

// A pending row is neither posted nor dropped by coming back to the window (an error box it
// showed would otherwise come again on every return).
void TDictionaryEditorForm::OpenDictionary() {
    for (TZRTable* table : {&dictionary_.tblStrIdx, &dictionary_.tblTrnsHist})
        if (table->State() == TDataSetState::dsEdit || table->State() == TDataSetState::dsInsert) return;
    // An error while opening is shown by Run, and the grids and actions are refreshed either way.
    Run([this] { dictionary_.OpenDictionary(); });
    dbgStrIdx_->Reload();
    dbgTrnsHist_->Reload();
    UpdateActions();
}

void TDictionaryEditorForm::Import() {
    // Only the first chosen file is imported.
    const QStringList files = Questions().OpenFileNames(*dlgImport_, {});
    if (files.isEmpty()) return;
    {
        BusyScope busy(Utf8(ResStr(TDictionaryEditorForm_SImporting)));
        // The busy scope ends before the dictionary is re-read.
        Run([this, &files] { history_.ImportITEXMLFile(Utf8(files.front())); });
    }
    OpenDictionary();
}

void TDictionaryEditorForm::ImportTmx() {
    // Pending rows are settled first; an exception from here or from the import goes to the Run of
    // the triggering action, and no summary is shown.
    PostPendingRows();
    const QStringList files = Questions().OpenFileNames(*dlgImportTmx_, {});
    if (files.isEmpty()) return;
    const std::string file = Utf8(files.front());
    TTmxImportResult result;
    {
        BusyScope busy(Utf8(ResFormat(TDictionaryEditorForm_SImportingTmx, {file})));
        result = ImportTmxIntoMemory(history_, file, {});
    }
    OpenDictionary();
    ShowSummary(ResFormat(TDictionaryEditorForm_STmxImported, {file}), result.SummaryLines(ImportSummaryTexts()));
}

void TDictionaryEditorForm::ExportTmx() {
    PostPendingRows();
    const QString file = Questions().SaveFileName(*dlgExportTmx_, {});
    if (file.isEmpty()) return;
    TfrmNewLanguage sourceLanguage(this);
    sourceLanguage.setWindowTitle(ResStr(TDictionaryEditorForm_SSourceLanguage));
    sourceLanguage.SelectLanguage(kEnglishUnitedStates);
    // Cancelling the source-language dialog ends the export.
    if (!Questions().Execute(sourceLanguage)) return;
    const LangID source = sourceLanguage.GetSelectedLanguage();
    const LangID filter = dictionary_.LanguageFilter();
    // The export reads the database itself, so it is connected first.
    if (!dictionary_.Database().Connected()) dictionary_.Database().Open();
    TTmxExportResult result;
    {
        BusyScope busy(Utf8(ResFormat(TDictionaryEditorForm_SExportingTmx, {Utf8(file)})));
        result = ExportMemoryToTmx(dictionary_.Database(), Utf8(file), source,
                                   filter == 0 ? std::vector<LangID>{} : std::vector<LangID>{filter});
    }
    ShowSummary(ResFormat(TDictionaryEditorForm_STmxExported, {Utf8(file)}), result.SummaryLines(ExportSummaryTexts()));
}

void TDictionaryEditorForm::PostPendingRows() {
    dictionary_.tblStrIdx.CheckBrowseMode();
    dictionary_.tblTrnsHist.CheckBrowseMode();
}

void TDictionaryEditorForm::Run(const std::function<void()>& operation) {
    // Any exception is shown, and the actions are updated whether or not the operation succeeded.
    try {
        operation();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    UpdateActions();
}

void TDictionaryEditorForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Re-reads the dictionary whenever this window becomes the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) OpenDictionary();
}

void TDictionaryEditorForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Typing starts in the source grid.
    dbgStrIdx_->setFocus();
}

}  // namespace localizer
