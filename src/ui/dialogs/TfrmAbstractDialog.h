#pragma once
// The base of the program's dialogs: a fixed dialog centred on the screen with the buttons
// "OK" (default), "Cancel" and "&Help" (opens the help page of the dialog's context).
#include <initializer_list>

#include <QDialog>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace localizer {

class TfrmAbstractDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbstractDialog(const char* objectName, int helpContext, QWidget* parent = nullptr);

    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnHelp() const { return btnHelp_; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

protected:
    // Opens with the focus in the first input.
    void showEvent(QShowEvent* event) override;
    // The area above the buttons.
    QVBoxLayout& Body() const { return *body_; }
    // The row of buttons at the bottom.
    QHBoxLayout& Buttons() const { return *buttons_; }
    // Applies the form definitions, the base's first; call at the end of the derived constructor.
    void Bind(std::initializer_list<const char*> classChain);

private:
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
    QPushButton* btnHelp_;
    QVBoxLayout* body_;
    QHBoxLayout* buttons_;
    int helpContext_;
};

// Opens the help page of a help context ("context-5.html"); 0 opens the contents.
void ShowHelpContext(int context);
// Opens a page of the help ("search.html").
void ShowHelpPage(const QString& page);

}  // namespace localizer
