/*
 * Builds the translator configuration dialog on one tab. A database group chooses between a local
 * directory and a server connection, and a second group holds a shared directory; each path has a
 * browse button. The dialog's logic lives in a TTranslatorConfiguration built from the dialog at
 * the end of the constructor, and the test button forwards to it. EnableChoice greys the fields of
 * the choice not taken; it runs on every server toggle and after each SetUseServer.
 */
#include "ui/dialogs/TfrmTranslatorConfiguration.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/FirstInput.h"
#include "ui/text/TFormBinder.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Creates a word-wrapped blue note that spans all three grid columns.
QLabel* Note(const char* name, QGridLayout& grid, int row) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet("color: blue");
    grid.addWidget(label, row, 0, 1, 3);
    return label;
}

}  // namespace

TfrmTranslatorConfiguration::TfrmTranslatorConfiguration(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTranslatorConfiguration");
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget;
    pages->setObjectName("PageControl");
    auto* page = new QWidget;
    page->setObjectName("sheetDatabase");
    auto* pageLayout = new QVBoxLayout(page);
    // Adds a titled group box to the page and returns its grid.
    const auto group = [pageLayout](const char* name) {
        auto* box = new QGroupBox;
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        pageLayout->addWidget(box);
        return grid;
    };
    // Adds a labelled path row with its browse button, which fills that same field through Browse.
    const auto row = [this](QGridLayout& grid, int at, const char* label, const char* edit, const char* button) {
        auto* caption = new QLabel;
        caption->setObjectName(label);
        auto* field = new QLineEdit;
        field->setObjectName(edit);
        field->setMinimumWidth(300);
        auto* browse = new QPushButton;
        browse->setObjectName(button);
        caption->setBuddy(field);
        grid.addWidget(caption, at, 0);
        grid.addWidget(field, at, 1);
        grid.addWidget(browse, at, 2);
        connect(browse, &QPushButton::clicked, this, [this, field] { Browse(*field); });
        return field;
    };
    QGridLayout* database = group("grpDatabase");
    Note("lblDatabaseNote", *database, 0);
    rbLocalDirectory = new QRadioButton;
    rbLocalDirectory->setObjectName("rbLocalDirectory");
    database->addWidget(rbLocalDirectory, 1, 0, 1, 3);
    ctlDatabaseDirectory = row(*database, 2, "lblDatabaseDirectory", "ctlDatabaseDirectory", "btnBrowseDatabase");
    rbServer = new QRadioButton;
    rbServer->setObjectName("rbServer");
    database->addWidget(rbServer, 3, 0, 1, 3);
    auto* connectionLabel = new QLabel;
    connectionLabel->setObjectName("lblConnection");
    ctlConnection = new QLineEdit;
    ctlConnection->setObjectName("ctlConnection");
    connectionLabel->setBuddy(ctlConnection);
    btnTestConnection = new QPushButton;
    btnTestConnection->setObjectName("btnTestConnection");
    database->addWidget(connectionLabel, 4, 0);
    database->addWidget(ctlConnection, 4, 1);
    database->addWidget(btnTestConnection, 4, 2);
    Note("lblServerNote", *database, 5);
    // configuration_ is set only at the end of the constructor; the lambda reads it at click time,
    // when it exists.
    connect(btnTestConnection, &QPushButton::clicked, this, [this] { configuration_->btnTestConnectionClick(); });
    // Switching between the two radio buttons always changes rbServer's state, so this one
    // connection covers both directions.
    connect(rbServer, &QRadioButton::toggled, this, [this] { EnableChoice(); });
    QGridLayout* netDir = group("grpNetDir");
    Note("lblNetDirNote1", *netDir, 0);
    Note("lblNetDirNote2", *netDir, 1);
    ctlNetDir = row(*netDir, 2, "lblNetDir", "ctlNetDir", "btnBrowseNetDir");
    pages->addTab(page, QString());
    layout->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton;
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton;
    cancel->setObjectName("btnCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    BindForm(*this, {"TfrmTranslatorConfiguration"});
    // Created last, after every field exists, since it is given the whole dialog.
    configuration_ = std::make_unique<TTranslatorConfiguration>(*this);
    // Neither radio button is checked yet, so this enables the local directory fields and greys
    // the server ones.
    EnableChoice();
}

// The edits of the choice not taken are greyed.
void TfrmTranslatorConfiguration::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focuses the first input only when the program shows the dialog.
    if (!event->spontaneous()) FocusFirstInput(*this);
}

void TfrmTranslatorConfiguration::EnableChoice() {
    const bool server = rbServer->isChecked();
    ctlDatabaseDirectory->setEnabled(!server);
    // The browse button is not kept as a member, so it is found by the object name the row lambda
    // gave it.
    findChild<QPushButton*>("btnBrowseDatabase")->setEnabled(!server);
    ctlConnection->setEnabled(server);
    btnTestConnection->setEnabled(server);
}

bool TfrmTranslatorConfiguration::UseServer() const { return rbServer->isChecked(); }

void TfrmTranslatorConfiguration::SetUseServer(bool server) {
    (server ? rbServer : rbLocalDirectory)->setChecked(true);
    // Called directly, because checking an already checked button emits no toggled signal.
    EnableChoice();
}

std::string TfrmTranslatorConfiguration::Connection() const { return Utf8(ctlConnection->text()); }
// A long connection string shows its start: the scheme and the host.
void TfrmTranslatorConfiguration::SetConnection(const std::string& text) {
    ctlConnection->setText(FromUtf8(text));
    ctlConnection->setCursorPosition(0);
}

void TfrmTranslatorConfiguration::ShowConnectionMissing() {
    Questions().MessageDlg(ResStr(TfrmTranslatorConfiguration_SConnectionMissing), TMsgDlgType::mtError, mbOK);
}

void TfrmTranslatorConfiguration::ShowConnectionTested(const std::string& server) {
    // The server name is inserted into the resource text.
    Questions().MessageDlg(ResFormat(TfrmTranslatorConfiguration_SConnectionTested, {server}),
                           TMsgDlgType::mtInformation, mbOK);
}

std::string TfrmTranslatorConfiguration::DatabaseDirectory() const { return Utf8(ctlDatabaseDirectory->text()); }
void TfrmTranslatorConfiguration::SetDatabaseDirectory(const std::string& text) { ctlDatabaseDirectory->setText(FromUtf8(text)); }
std::string TfrmTranslatorConfiguration::NetDir() const { return Utf8(ctlNetDir->text()); }
void TfrmTranslatorConfiguration::SetNetDir(const std::string& text) { ctlNetDir->setText(FromUtf8(text)); }

void TfrmTranslatorConfiguration::ShowError(const std::string& message) {
    Questions().MessageDlg(MessageText(message), TMsgDlgType::mtError, mbOK);
}

void TfrmTranslatorConfiguration::Browse(QLineEdit& edit) {
    // Opens a save-file dialog on a placeholder name inside the current directory, so it starts
    // there. A cancelled dialog returns an empty string and leaves the field unchanged; otherwise
    // the chosen file's directory is written back.
    const QString chosen = Questions().SaveFileName(edit.text() + "/_");
    if (!chosen.isEmpty()) edit.setText(FromUtf8(TTranslatorConfiguration::DirectoryOfChosenFile(Utf8(chosen))));
}

}  // namespace localizer
