#pragma once
// "Edit Item": one item's name, type and original, and its translation in a large memo with
// optional multi-line text, auto-translation and spell checking.
#include <functional>

#include <QString>

#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace localizer {

class TItemEditorForm : public TfrmAbstractDialog {
    Q_OBJECT
public:
    explicit TItemEditorForm(QWidget* parent = nullptr);

    void SetLanguage(int language);
    void SetItemName(const QString& text);
    void SetItemType(const QString& text);
    // Texts with CR/LF line ends; either holding a line break turns multi-line editing on.
    void SetOriginal(const QString& text);
    void SetTranslatedValue(const QString& text);
    void SetReadOnly(bool readOnly);
    void SetMultiLineAllowed(bool allowed);
    // The original and the translation with CR/LF line ends.
    QString GetOriginal() const;
    QString GetTranslatedValue() const;

    // Whether a language has a spell checker (asked when the language or read-only flag changes).
    std::function<bool(int language)> HasSpellChecker;
    // "AutoTranslate..." and "Spelling"; the editor's language is passed.
    std::function<void(TItemEditorForm& editor)> OnAutoTranslate;
    std::function<void(TItemEditorForm& editor)> OnSpelling;

    QLineEdit *PropertyNameEdit, *PropertyTypeEdit;
    QPlainTextEdit *OriginalValueEdit, *TranslatedValueEdit;
    QCheckBox* AllowMultiLineCB;
    QPushButton *AutoTranslateButton, *SpellingButton;
    int Language() const { return language_; }

    // Closes the dialog unless the translation is longer than a translation may be.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    void SwitchOnMultiLineFor(const QString& text);
    int language_ = 0;
    bool readOnly_ = false;
};

}  // namespace localizer
