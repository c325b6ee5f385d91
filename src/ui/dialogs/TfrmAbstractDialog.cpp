/*
 * Builds the common frame of the program's dialogs: a stretching body area above a right-aligned
 * row of OK, Cancel and Help buttons, with OK wired to accept, Cancel to reject and Help to the
 * dialog's current help context. Derived dialogs fill Body() and Buttons() and then call Bind.
 * Each non-spontaneous show moves the focus to the first input. ShowHelpContext turns a context
 * number into a page name, and ShowHelpPage opens that page from the help directory as a local
 * file.
 */
#include "ui/dialogs/TfrmAbstractDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/UiStrings.h"
#include "ui/dialogs/FirstInput.h"
#include "ui/shared/TQuestions.h"
#include "ui/text/TFormBinder.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// Installed beside the program under ../share/localizer/help, else the source tree's pages.
QString HelpDirectory() {
    // The path is relative to the executable's directory; when it is absent, the compiled-in
    // source directory is returned without checking that it exists.
    const QString installed = QCoreApplication::applicationDirPath() + "/../share/localizer/help";
    return QFileInfo::exists(installed) ? QDir(installed).absolutePath() : QString(LOCALIZER_HELP_SOURCE_DIR);
}

}  // namespace

TfrmAbstractDialog::TfrmAbstractDialog(const char* objectName, int helpContext, QWidget* parent)
    : QDialog(parent), helpContext_(helpContext) {
    setObjectName(objectName);
    // Only title, system menu and close button are requested, so the frame has no minimize or
    // maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_, 1);
    auto* buttons = buttons_ = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK_ = new QPushButton;
    btnOK_->setObjectName("btnOK");
    // As the default button, OK is triggered by Enter pressed in an input.
    btnOK_->setDefault(true);
    btnCancel_ = new QPushButton;
    btnCancel_->setObjectName("btnCancel");
    btnHelp_ = new QPushButton;
    btnHelp_->setObjectName("btnHelp");
    for (QPushButton* button : {btnOK_, btnCancel_, btnHelp_}) {
        button->setMinimumWidth(80);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda reads helpContext_ at click time, so a later SetHelpContext changes which page
    // Help opens.
    connect(btnHelp_, &QPushButton::clicked, this, [this] { ShowHelpContext(helpContext_); });
}

void TfrmAbstractDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // shows the program asks for move the focus.
    if (!event->spontaneous()) FocusFirstInput(*this);
}

void TfrmAbstractDialog::Bind(std::initializer_list<const char*> classChain) { BindForm(*this, classChain); }

void ShowHelpContext(int context) {
    // Context 5 gives "context-5.html"; zero and negative contexts both open "index.html".
    ShowHelpPage(context > 0 ? QString("context-%1.html").arg(context) : QString("index.html"));
}

void ShowHelpPage(const QString& page) {
    Questions().OpenDocument(QUrl::fromLocalFile(HelpDirectory() + '/' + page));
}

}  // namespace localizer
