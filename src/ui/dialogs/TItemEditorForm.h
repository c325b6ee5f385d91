#pragma once
// "Edit Item": one item's name, type and original, and its translation in a large memo with
// optional multi-line text, auto-translation and spell checking; below, the translation memory's
// proposals for the original, of which the user takes one into the memo.
#include <functional>
#include <vector>

#include <QString>

#include "memory/AutoTranslate.h"

#include "ui/dialogs/TfrmAbstractDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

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
    // Looks up the memory's proposals for the shown item (SetMemoryMatches), asked by
    // LookUpMemoryMatches.
    std::function<void(TItemEditorForm& editor)> OnMemoryMatches;

    // After the item is set: an editable item with a language gets the memory's proposals, any
    // other an empty, disabled list.
    void LookUpMemoryMatches();
    // The proposals, sources in one code page, translations in another; taking one puts
    // memoText(its translation) into the memo.
    void SetMemoryMatches(const std::vector<TMemoryProposal>& proposals, unsigned sourceCodePage,
                          unsigned translationCodePage, const std::function<QString(const std::string&)>& memoText);
    // "Take": the selected proposal into the memo.
    void TakeMemoryMatch();

    QLineEdit *PropertyNameEdit, *PropertyTypeEdit;
    QPlainTextEdit *OriginalValueEdit, *TranslatedValueEdit;
    QCheckBox* AllowMultiLineCB;
    QPushButton *AutoTranslateButton, *SpellingButton, *TakeMatchButton;
    QTreeWidget* lvMemoryMatches;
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
    std::vector<QString> memoTexts_;  // of the proposals listed
};

}  // namespace localizer
