/*
 * Builds the configuration dialog as five tabs over a TConfigDialog that holds the settings and
 * their tables: directories, highlight and hide pattern grids, module groups with their files, and
 * font and colour choices per element. Grids show TZRTable tables through models owned by models_.
 * Table callbacks set here keep the group edits and the files grid in step with the current group.
 * Changes made through buttons, the colour grid and the style boxes go straight to the dialog
 * object through Write. Directory fields and check boxes are copied back only in accept, where
 * btnOKClick validates before the dialog closes.
 */
#include "ui/dialogs/TfrmConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "ui/shared/TQuestions.h"
#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/TColorGrid.h"
#include "ui/grids/TDBEdit.h"
#include "ui/grids/TDBGrid.h"
#include "ui/grids/TDisplayStyles.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

QWidget* NamedPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

// The label becomes the edit's buddy and takes column 0 of the row, the edit column 1.
QLineEdit* LabelledEdit(const char* label, const char* name, QGridLayout& layout, int row) {
    auto* caption = new QLabel;
    caption->setObjectName(label);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    caption->setBuddy(edit);
    layout.addWidget(caption, row, 0);
    layout.addWidget(edit, row, 1);
    return edit;
}

template <typename Widget>
Widget* Named(const char* name, QWidget* parent = nullptr) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

}  // namespace

TfrmConfig::TfrmConfig(TdatCommon& common, TdatSettings& settings, QWidget* parent)
    : TfrmAbstractDialog("frmConfig", 3, parent), dialog_(std::make_unique<TConfigDialog>(common, settings)) {
    PageControl = AddNamed<QTabWidget>("PageControl", Body());
    // Tabs are added with empty captions, and their order fixes their indexes; index 1 below is
    // the highlighting page.
    PageControl->addTab(CreateDirectoriesPage(), {});
    TdatConfig& config = dialog_->Config();
    PageControl->addTab(CreatePatternPage("tabHighlighting", config.tblHiLight, dbgHiLight, btnHiLightDefaults,
                                          &TdatConfig::AddDefaultHighlightPatterns),
                        {});
    chkShowHighlightedOnly = Named<QCheckBox>("chkShowHighlightedOnly");
    // widget(1) is the highlighting page, whose layout is the QVBoxLayout CreatePatternPage gave
    // it, so the check box goes below its defaults button.
    PageControl->widget(1)->layout()->addWidget(chkShowHighlightedOnly);
    PageControl->addTab(CreatePatternPage("tabHiding", config.tblHide, dbgHide, btnHideDefaults,
                                          &TdatConfig::AddDefaultHidePatterns),
                        {});
    PageControl->addTab(CreateModuleGroupsPage(), {});
    PageControl->addTab(CreateFontsPage(), {});
    setMinimumSize(620, 460);
    Bind({"TfrmAbstractDialog", "TfrmConfig"});
    // Runs after Bind because cbFontSize's current index needs the items the form definitions put
    // into the list.
    FillControls();
    // Connected after the form definition filled the list.
    connect(cbFontSize, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A cleared list reports -1, which must not be stored as the font size index.
        if (index < 0) return;
        dialog_->FontSizeIndex = index;
        UpdatePreview();
    });
}

TfrmConfig::~TfrmConfig() {
    // AfterScroll and OnStateChange capture this and touch the edits and grids, so they are
    // removed here along with the models.
    models_.clear();
    dialog_->Config().tblModGrps.AfterScroll = nullptr;
    dialog_->Config().tblModGrps.OnStateChange = nullptr;
}

QWidget* TfrmConfig::CreateDirectoriesPage() {
    QWidget* page = NamedPage("tabDirectories");
    auto* layout = new QVBoxLayout(page);
    auto* group = AddNamed<QGroupBox>("grpDirectories", *layout);
    auto* grid = new QGridLayout(group);
    edtDelphiRootDir = LabelledEdit("lblDelphiRootDir", "edtDelphiRootDir", *grid, 0);
    edtDelphiBinDir = LabelledEdit("lblDelphiBinDir", "edtDelphiBinDir", *grid, 1);
    edtCommonDelphiLibDir = LabelledEdit("lblCommonDelphiLibDir", "edtCommonDelphiLibDir", *grid, 2);
    btnUseDelphiDefaults = Named<QPushButton>("btnUseDelphiDefaults");
    grid->addWidget(btnUseDelphiDefaults, 3, 1, Qt::AlignRight);
    QVBoxLayout& names = AddGroup("grpFilenames", *layout);
    chkUseShortFileNames = AddNamed<QCheckBox>("chkUseShortFileNames", names);
    layout->addStretch(1);
    connect(btnUseDelphiDefaults, &QPushButton::clicked, this, [this] {
        // The dialog object computes the defaults, and the edits are refreshed from it because
        // accept copies the edits back and would otherwise overwrite them.
        dialog_->UseDelphiDefaultDirectories();
        edtDelphiRootDir->setText(FromUtf8(dialog_->DelphiRootDir));
        edtDelphiBinDir->setText(FromUtf8(dialog_->DelphiBinDir));
        edtCommonDelphiLibDir->setText(FromUtf8(dialog_->CommonDelphiLibDir));
    });
    return page;
}

TDBGrid* TfrmConfig::CreateGrid(TZRTable& table, std::vector<std::string> fields, const char* name) {
    std::vector<TDBGridColumn> columns;
    // Each field name becomes one column, in the given order.
    for (std::string& field : fields) columns.push_back({std::move(field)});
    // models_ owns the model and the grid receives only a pointer, so the model lives as long as
    // the dialog holds it.
    models_.push_back(std::make_unique<TDBGridModel>(table, std::move(columns), nullptr));
    models_.back()->OnError = [](const std::exception& error) { ShowException(error); };
    return new TDBGrid(models_.back().get(), name);
}

QWidget* TfrmConfig::CreatePatternPage(const char* name, TZRTable& table, TDBGrid*& grid, QPushButton*& defaults,
                                       void (TdatConfig::*addDefaults)()) {
    QWidget* page = NamedPage(name);
    auto* layout = new QVBoxLayout(page);
    // The page name picks the object names: "tabHiding" gives dbgHide and btnHideDefaults, and any
    // other name the highlighting ones.
    grid = CreateGrid(table, {"PropertyName"}, name == std::string("tabHiding") ? "dbgHide" : "dbgHiLight");
    grid->horizontalHeader()->hide();
    grid->SetStretchedColumn(0);
    layout->addWidget(grid, 1);
    defaults = Named<QPushButton>(name == std::string("tabHiding") ? "btnHideDefaults" : "btnHiLightDefaults");
    layout->addWidget(defaults, 0, Qt::AlignRight);
    // The grid pointer is captured by value after it was assigned through the reference parameter.
    connect(defaults, &QPushButton::clicked, this, [this, grid, addDefaults] {
        Write([this, addDefaults] { (dialog_->Config().*addDefaults)(); });
        // The reload runs after Write even when adding the defaults failed, so the grid shows
        // whatever the table holds.
        grid->Reload();
    });
    return page;
}

QWidget* TfrmConfig::CreateModuleGroupsPage() {
    QWidget* page = NamedPage("tabModuleGroups");
    auto* layout = new QGridLayout(page);
    TdatConfig& config = dialog_->Config();
    // New, Modify, Cancel and Post change the record the edits show.
    config.tblModGrps.OnStateChange = [this](TZRTable&) {
        // The null checks cover state changes before the edits below are created.
        if (edtGroupName) edtGroupName->Refresh();
        if (edtRemarks) edtRemarks->Refresh();
    };
    auto* groups = Named<QLabel>("lblGroups");
    dbgModGrps = CreateGrid(config.tblModGrps, {"GroupName", "Remarks"}, "dbgModGrps");
    // Groups are edited only through the edits and the New, Modify and Delete buttons, never
    // inside the grid.
    dbgModGrps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgModGrps->setColumnWidth(0, 200);
    dbgModGrps->setColumnWidth(1, 220);
    dbgModGrps->horizontalHeader()->setStretchLastSection(true);
    groups->setBuddy(dbgModGrps);
    layout->addWidget(groups, 0, 0, 1, 2);
    layout->addWidget(dbgModGrps, 1, 0, 1, 2);
    edtGroupName = new TDBEdit(config.tblModGrps, "GroupName", "edtGroupName");
    edtRemarks = new TDBEdit(config.tblModGrps, "Remarks", "edtRemarks");
    int row = 2;
    // row starts at 2, below the groups label and grid, so the name edit fills row 2 and the
    // remarks edit row 3.
    for (auto [label, edit] : {std::pair{"lblGroupName", edtGroupName}, std::pair{"lblRemarks", edtRemarks}}) {
        auto* caption = Named<QLabel>(label);
        caption->setBuddy(edit);
        edit->OnError = [](const std::exception& error) { ShowException(error); };
        layout->addWidget(caption, row, 0);
        layout->addWidget(edit, row++, 1);
    }
    auto* modules = Named<QLabel>("lblModules");
    dbgModGrps2 = CreateGrid(config.tblModGrps2, {"File", "Remarks"}, "dbgModGrps2");
    // File entries are paths: the column takes at least its width and grows to show them whole.
    dbgModGrps2->setColumnWidth(0, 200);
    dbgModGrps2->horizontalHeader()->setMinimumSectionSize(200);
    dbgModGrps2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dbgModGrps2->setColumnWidth(1, 210);
    dbgModGrps2->horizontalHeader()->setStretchLastSection(true);
    modules->setBuddy(dbgModGrps2);
    // row is 4 after the two edits, so the modules label takes row 4, its grid row 5 and the
    // buttons row 6.
    layout->addWidget(modules, row++, 0, 1, 2);
    layout->addWidget(dbgModGrps2, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    btnNew = Named<QPushButton>("btnNew");
    btnModify = Named<QPushButton>("btnModify");
    btnDelete = Named<QPushButton>("btnDelete");
    buttons->addStretch(1);
    for (QPushButton* button : {btnNew, btnModify, btnDelete}) buttons->addWidget(button);
    layout->addLayout(buttons, row, 0, 1, 2);
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Write([this] { dialog_->Config().NewGroup(); });
        // The focus goes to the name edit so the new or opened record can be typed at once;
        // OnStateChange refreshes the edits.
        edtGroupName->setFocus();
    });
    connect(btnModify, &QPushButton::clicked, this, [this] {
        Write([this] { dialog_->Config().ModifyGroup(); });
        edtGroupName->setFocus();
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        Write([this] { dialog_->Config().DeleteGroup(); });
        // Reloaded so the deleted group leaves the grid, even when the delete failed.
        dbgModGrps->Reload();
    });
    // Each move to another group refreshes the edits and reloads the files grid; the call below
    // shows the starting record.
    config.tblModGrps.AfterScroll = [this](TZRTable&) { ShowGroup(); };
    ShowGroup();
    return page;
}

void TfrmConfig::ShowGroup() {
    edtGroupName->Refresh();
    edtRemarks->Refresh();
    dbgModGrps2->Reload();
}

QWidget* TfrmConfig::CreateFontsPage() {
    QWidget* page = NamedPage("tabFontsAndColors");
    auto* layout = new QGridLayout(page);
    lstElements = Named<QListWidget>("lstElements");
    // The element list spans rows 0 to 2, beside the colour, attribute and size boxes.
    layout->addWidget(lstElements, 0, 0, 3, 1);
    auto* color = Named<QGroupBox>("grpColor");
    auto* colorLayout = new QVBoxLayout(color);
    auto* choice = new QHBoxLayout;
    rbSystem = Named<QRadioButton>("rbSystem");
    rbSelected = Named<QRadioButton>("rbSelected");
    choice->addWidget(rbSystem);
    choice->addWidget(rbSelected);
    choice->addStretch(1);
    colorLayout->addLayout(choice);
    ctlColorGrid = Named<TColorGrid>("ctlColorGrid");
    colorLayout->addWidget(ctlColorGrid);
    layout->addWidget(color, 0, 1);
    auto* attributes = Named<QGroupBox>("grpAttributes");
    auto* attributeLayout = new QHBoxLayout(attributes);
    chkBold = AddNamed<QCheckBox>("chkBold", *attributeLayout);
    chkItalic = AddNamed<QCheckBox>("chkItalic", *attributeLayout);
    chkUnderline = AddNamed<QCheckBox>("chkUnderline", *attributeLayout);
    layout->addWidget(attributes, 1, 1);
    auto* size = Named<QGroupBox>("grpFontSize");
    auto* sizeLayout = new QHBoxLayout(size);
    cbFontSize = AddNamed<QComboBox>("cbFontSize", *sizeLayout);
    sizeLayout->addStretch(1);
    layout->addWidget(size, 2, 1);
    layout->addWidget(Named<QLabel>("lblPreview"), 3, 0, 1, 2);
    pnlPreview = Named<QLabel>("pnlPreview");
    pnlPreview->setFrameShape(QFrame::StyledPanel);
    pnlPreview->setAlignment(Qt::AlignCenter);
    pnlPreview->setMinimumHeight(60);
    pnlPreview->setAutoFillBackground(true);
    layout->addWidget(pnlPreview, 4, 0, 1, 2);
    // Row 5 takes the spare height, so the rows above keep their natural size.
    layout->setRowStretch(5, 1);

    connect(lstElements, &QListWidget::currentRowChanged, this, [this](int element) {
        // -1 comes when the list has no current row; nothing is selected then.
        if (element < 0) return;
        dialog_->SelectElement(element);
        ShowElement();
    });
    // Each choice is written at once; Write then calls ShowElement, which reloads the radio
    // buttons, colour grid, style boxes and preview from the dialog object, so a refused change
    // shows the stored state again.
    connect(ctlColorGrid, &TColorGrid::CellChosen, this,
            [this](int cell) { Write([this, cell] { dialog_->ChooseColorCell(cell); }); });
    connect(rbSystem, &QRadioButton::clicked, this, [this] { Write([this] { dialog_->ChooseSystemColor(); }); });
    connect(rbSelected, &QRadioButton::clicked, this, [this] { Write([this] { dialog_->ChooseSelectedColor(); }); });
    for (QCheckBox* box : {chkBold, chkItalic, chkUnderline})
        connect(box, &QCheckBox::clicked, this, [this] {
            Write([this] {
                dialog_->SetStyles({chkBold->isChecked(), chkItalic->isChecked(), chkUnderline->isChecked()});
            });
        });
    return page;
}

void TfrmConfig::FillControls() {
    edtDelphiRootDir->setText(FromUtf8(dialog_->DelphiRootDir));
    edtDelphiBinDir->setText(FromUtf8(dialog_->DelphiBinDir));
    edtCommonDelphiLibDir->setText(FromUtf8(dialog_->CommonDelphiLibDir));
    chkUseShortFileNames->setChecked(dialog_->UseShortFileNames);
    chkShowHighlightedOnly->setChecked(dialog_->ShowHighlightedPropertiesOnly);
    // The size connection does not exist yet, so this sets the index without storing it, and
    // UpdatePreview below applies it.
    cbFontSize->setCurrentIndex(dialog_->FontSizeIndex);
    {
        // With the signal blocked, SelectElement and ShowElement do not run here; the colour and
        // style controls keep the starting state set below.
        const QSignalBlocker block(lstElements);
        lstElements->setCurrentRow(0);
    }
    rbSystem->setChecked(true);
    UpdatePreview();
    for (TDBGrid* grid : {dbgHiLight, dbgHide, dbgModGrps}) grid->ShowCurrentRecord();
}

void TfrmConfig::ShowElement() {
    const QSignalBlocker blockSystem(rbSystem), blockSelected(rbSelected);
    (dialog_->SystemColor() ? rbSystem : rbSelected)->setChecked(true);
    // A system colour clears the grid's selection with -1; otherwise the stored cell is marked.
    ctlColorGrid->SetSelectedCell(dialog_->SystemColor() ? -1 : dialog_->ColorCell());
    const TFontStyles& styles = dialog_->Styles();
    for (auto [box, on] : {std::pair{chkBold, styles.Bold}, std::pair{chkItalic, styles.Italic},
                           std::pair{chkUnderline, styles.Underline}}) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    UpdatePreview();
}

void TfrmConfig::UpdatePreview() {
    // Size, styles and colour come from the dialog object; only the text colour is changed in the
    // palette, and the background keeps the palette's own.
    const TConfigDialog::TPreview preview = dialog_->Preview();
    QFont font = pnlPreview->font();
    font.setPointSize(preview.FontSize);
    font.setBold(preview.Styles.Bold);
    font.setItalic(preview.Styles.Italic);
    font.setUnderline(preview.Styles.Underline);
    pnlPreview->setFont(font);
    QPalette palette = pnlPreview->palette();
    palette.setColor(QPalette::WindowText, ColorFromStored(preview.Color));
    pnlPreview->setPalette(palette);
}

void TfrmConfig::Write(const std::function<void()>& write) {
    // Errors are shown rather than passed out of the calling slot, and the dialog stays open.
    try {
        write();
    } catch (const std::exception& error) {
        ShowException(error);
    }
    // Runs after failures too, so the controls show what the dialog object holds after the
    // attempt.
    ShowElement();
}

void TfrmConfig::accept() {
    // Only the directories and check boxes are copied here, because the other tabs wrote their
    // changes when they were made.
    dialog_->DelphiRootDir = Utf8(edtDelphiRootDir->text());
    dialog_->DelphiBinDir = Utf8(edtDelphiBinDir->text());
    dialog_->CommonDelphiLibDir = Utf8(edtCommonDelphiLibDir->text());
    dialog_->UseShortFileNames = chkUseShortFileNames->isChecked();
    dialog_->ShowHighlightedPropertiesOnly = chkShowHighlightedOnly->isChecked();
    std::string error;
    // btnOKClick reports a failure through error, and the dialog then stays open with the user's
    // input kept.
    if (!dialog_->btnOKClick(error)) {
        Questions().MessageDlg(MessageText(error), TMsgDlgType::mtError, mbOK);
        return;
    }
    TfrmAbstractDialog::accept();
}

bool ShowConfiguration(TdatCommon& common, TdatSettings& settings) {
    TfrmConfig dialog(common, settings);
    // The dialog lives on the stack, so its destructor removes the table callbacks as soon as this
    // call returns.
    return Questions().Execute(dialog);
}

}  // namespace localizer
