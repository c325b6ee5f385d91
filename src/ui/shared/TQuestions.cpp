/*
 * Routes the interface's dialogs through one TQuestions object. The built-in TMessageBoxes shows
 * Qt message boxes and file dialogs parented to the active window, and SetQuestions can install a
 * replacement. Message boxes translate the Delphi-style dialog types and button sets into Qt's.
 * File dialogs take their title, filter and extension from a form's TFileDialogDefinition;
 * QtFileFilter rewrites its Delphi filter into Qt's syntax.
 */
#include "ui/shared/TQuestions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "ui/UiStrings.h"
#include "ui/resources/TFileDialogDefinition.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

QString Caption(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return ResStr(Consts_SMsgDlgWarning);
        case TMsgDlgType::mtError: return ResStr(Consts_SMsgDlgError);
        case TMsgDlgType::mtInformation: return ResStr(Consts_SMsgDlgInformation);
        case TMsgDlgType::mtConfirmation: return ResStr(Consts_SMsgDlgConfirm);
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QMessageBox::Icon Icon(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtWarning: return QMessageBox::Warning;
        case TMsgDlgType::mtError: return QMessageBox::Critical;
        case TMsgDlgType::mtInformation: return QMessageBox::Information;
        case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The file dialog as the definition describes it; the chosen files, empty when cancelled.
QStringList FileNames(const TFileDialogDefinition& definition, const QString& initialFile, QFileDialog::AcceptMode mode,
                      QFileDialog::FileMode fileMode) {
    // The definition's Delphi-form filter is converted before Qt sees it.
    QFileDialog dialog(QApplication::activeWindow(), definition.Title, initialFile, QtFileFilter(definition.Filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    // DefaultExt is kept without the dot, the form setDefaultSuffix takes.
    dialog.setDefaultSuffix(definition.DefaultExt);
    // Preselects the initial file, so a save dialog opens with its name filled in.
    if (!initialFile.isEmpty()) dialog.selectFile(initialFile);
    // Cancelling gives an empty list, which callers read as no choice.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

class TMessageBoxes : public TQuestions {
public:
    TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
        QMessageBox box(Icon(type), Caption(type), text, QMessageBox::NoButton, QApplication::activeWindow());
        // Only buttons in the set are added, in this order; mbAll shows as Qt's Yes-to-all.
        const std::pair<TMsgDlgButton, QMessageBox::StandardButton> map[] = {
            {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No}, {mbOK, QMessageBox::Ok},
            {mbCancel, QMessageBox::Cancel}, {mbAll, QMessageBox::YesToAll}};
        for (const auto& [ours, qt] : map)
            if (buttons & ours) box.addButton(qt);
        // Closing the box, or any result not listed here, maps to mrCancel.
        switch (box.exec()) {
            case QMessageBox::Yes: return TModalResult::mrYes;
            case QMessageBox::No: return TModalResult::mrNo;
            case QMessageBox::Ok: return TModalResult::mrOk;
            case QMessageBox::YesToAll: return TModalResult::mrAll;
            default: return TModalResult::mrCancel;
        }
    }

    QStringList OpenFileNames(const TFileDialogDefinition& definition, const QString& initialFile) override {
        return FileNames(definition, initialFile, QFileDialog::AcceptOpen,
                         definition.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }

    QString SaveFileName(const QString& initialFile) override {
        // Without a definition the dialog has no title or filter, only the suggested name.
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), initialFile);
    }

    QString SaveFileName(const TFileDialogDefinition& definition, const QString& initialFile) override {
        const QStringList files = FileNames(definition, initialFile, QFileDialog::AcceptSave, QFileDialog::AnyFile);
        // Only the first selected name is used; cancelling returns an empty string.
        return files.isEmpty() ? QString() : files.front();
    }

    bool Execute(QDialog& dialog) override { return dialog.exec() == QDialog::Accepted; }

    void OpenDocument(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

TQuestions*& Installed() {
    // Null until SetQuestions installs an object; this code never deletes it.
    static TQuestions* questions = nullptr;
    return questions;
}

QString BothCases(const QString& pattern) {
    const QString lower = pattern.toLower(), upper = pattern.toUpper();
    // "*.txt" becomes "*.txt *.TXT", so filters match either case on case-sensitive file systems.
    // "*.*" has no letters and stays as it is.
    return lower == upper ? pattern : lower + ' ' + upper;
}

}  // namespace

TQuestions& Questions() {
    static TMessageBoxes boxes;
    // An installed object takes precedence over the default boxes, which live for the whole
    // program.
    return Installed() ? *Installed() : boxes;
}

// Returns the previously installed object, so the caller can restore it later.
TQuestions* SetQuestions(TQuestions* questions) { return std::exchange(Installed(), questions); }

void ShowException(const std::exception& error) {
    Questions().MessageDlg(MessageText(error.what()), TMsgDlgType::mtError, mbOK);
}

TModalResult TExchangeQuestionBoxes::Warning(const std::string& message) {
    // Offers OK and Cancel; the caller reads mrOk as going ahead.
    return Questions().MessageDlg(MessageText(message), TMsgDlgType::mtWarning, mbOK | mbCancel);
}

// Offers Yes, No, Cancel and All; All is shown as Qt's Yes-to-all.
TModalResult TExchangeQuestionBoxes::Confirmation(const std::string& message) {
    return Questions().MessageDlg(MessageText(message), TMsgDlgType::mtConfirmation,
                                  mbYes | mbNo | mbCancel | mbAll);
}

QString QtFileFilter(const QString& delphiFilter) {
    const QStringList parts = delphiFilter.split('|');
    QStringList filters;
    // Strips a trailing "(...)" from a description, because the converted patterns are appended in
    // parentheses again; "Texts (*.txt)" becomes "Texts".
    static const QRegularExpression trailingPatterns(R"(\s*\([^()]*\)\s*$)");
    // Parts come in description/pattern pairs, and a final description without patterns is
    // dropped. "Texts|*.txt;*.log" gives "Texts (*.txt *.TXT *.log *.LOG)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) patterns << BothCases(pattern.trimmed());
        filters << description + " (" + patterns.join(' ') + ")";
    }
    // Qt separates filters with double semicolons.
    return filters.join(";;");
}

}  // namespace localizer
