#pragma once
// "Spelling": one misspelled word in its context with suggestions; the button pressed is the
// answer (Change, Change All, Ignore, Ignore All, Add, Cancel).
#include <string>
#include <vector>

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace localizer {

enum class TSpellAnswer { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };

class TfrmSpellCheck : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSpellCheck(QWidget* parent = nullptr);

    // Shows the word at [start, start + length) of the text and the suggestions, the first one
    // proposed.
    void ShowWord(const QString& text, int start, int length, const QStringList& suggestions);
    TSpellAnswer Answer() const { return answer_; }
    QString Replacement() const;

    QTextEdit* ctlContext;
    QLineEdit* ctlChangeTo;
    QListWidget* ctlSuggestions;
    QPushButton *btnChange, *btnChangeAll, *btnIgnore, *btnIgnoreAll, *btnAdd, *btnCancel;

protected:
    // Opens with the focus in the replacement.
    void showEvent(QShowEvent* event) override;

private:
    void Answered(TSpellAnswer answer);
    TSpellAnswer answer_ = TSpellAnswer::Cancel;
};

}  // namespace localizer
