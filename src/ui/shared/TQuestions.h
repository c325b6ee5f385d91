#pragma once
// Every question the windows ask, every file they let the user pick, every modal dialog they
// show and every document they open goes through this interface: the program shows real message
// boxes and dialogs, tests answer from a script without a modal loop.
#include <exception>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "model/exchange/ExchangeQuestions.h"

class QDialog;

namespace localizer {

class TFileDialogDefinition;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

enum TMsgDlgButton : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAll = 16 };
using TMsgDlgButtons = unsigned;

class TQuestions {
public:
    virtual ~TQuestions() = default;
    virtual TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // The chosen files (one unless the definition allows several); empty when cancelled.
    virtual QStringList OpenFileNames(const TFileDialogDefinition& dialog, const QString& initialFile) = 0;
    // A file name to save to, starting at the given one; empty when cancelled.
    virtual QString SaveFileName(const QString& initialFile) = 0;
    // A file name to save to in the dialog the definition describes (the default extension is
    // added to a name without one; replacing a file is confirmed); empty when cancelled.
    virtual QString SaveFileName(const TFileDialogDefinition& dialog, const QString& initialFile) = 0;
    // Shows the dialog modally; true when it was accepted.
    virtual bool Execute(QDialog& dialog) = 0;
    virtual void OpenDocument(const QUrl& url) = 0;
};

// The interface in use; the program's message boxes until one is installed.
TQuestions& Questions();
// Returns the previous one; null restores the message boxes.
TQuestions* SetQuestions(TQuestions* questions);

// The standard error box with the exception's message.
void ShowException(const std::exception& error);

// The exchange-file reader's questions as message boxes of the interface.
class TExchangeQuestionBoxes : public TExchangeQuestions {
public:
    TModalResult Warning(const std::string& message) override;
    TModalResult Confirmation(const std::string& message) override;
};

// A Delphi filter ("Text|*.a;*.B|...") as a Qt file dialog filter; each pattern matches both
// letter cases, as on Windows.
QString QtFileFilter(const QString& delphiFilter);

}  // namespace localizer
