/*
 * Builds the "Edit Item" dialog and converts between the item texts' CR/LF line ends and the
 * memo's LF. The host sets the item through the setters, then calls LookUpMemoryMatches; its
 * OnMemoryMatches callback is expected to answer with SetMemoryMatches, which fills the list and
 * memoTexts_ in proposal order, so a list row indexes its memo text. readOnly_ and language_
 * together decide whether anything can be edited or taken. An event filter on the translation memo
 * drops Return and Enter while multi-line text is off.
 */
#include "ui/dialogs/TItemEditorForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/MemoryMatchList.h"
#include "ui/shared/TQuestions.h"
#include "ui/shared/TranslationLength.h"

namespace localizer {
namespace {

// A lone CR or LF counts as a break, so "a\rb" turns multi-line on just as "a\r\nb" does.
bool HasLineBreak(const QString& text) { return text.contains('\r') || text.contains('\n'); }

// Memo text uses LF; item texts use CR/LF.
QString ToMemo(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }
// Every LF in the memo becomes CR/LF, so a text loaded with a lone CR comes back with CR/LF in its
// place.
QString WithCrLf(const QPlainTextEdit& memo) { return memo.toPlainText().replace('\n', "\r\n"); }

}  // namespace

// Labels go in column 0 and editors in column 1: rows 0 to 3 hold the texts, row 4 the check box
// and buttons, row 5 the proposals.
TItemEditorForm::TItemEditorForm(QWidget* parent) : TfrmAbstractDialog("ItemEditorForm", 150, parent) {
    auto* grid = new QGridLayout;
    PropertyNameEdit = AddLabelled<QLineEdit>(*grid, 0, "lblPropertyName", "PropertyNameEdit");
    PropertyTypeEdit = AddLabelled<QLineEdit>(*grid, 1, "lblPropertyType", "PropertyTypeEdit");
    OriginalValueEdit = AddLabelled<QPlainTextEdit>(*grid, 2, "lblOriginalValue", "OriginalValueEdit");
    TranslatedValueEdit = AddLabelled<QPlainTextEdit>(*grid, 3, "lblTranslatedValue", "TranslatedValueEdit");
    // Only the translation stays editable here; SetReadOnly decides about it later.
    for (QLineEdit* edit : {PropertyNameEdit, PropertyTypeEdit}) edit->setReadOnly(true);
    OriginalValueEdit->setReadOnly(true);
    for (QPlainTextEdit* memo : {OriginalValueEdit, TranslatedValueEdit}) {
        memo->setMinimumSize(520, 90);
        memo->setMaximumHeight(160);
        // Tab moves to the next control instead of inserting a tab character into the text.
        memo->setTabChangesFocus(true);
    }
    auto* row = new QHBoxLayout;
    AllowMultiLineCB = AddNamed<QCheckBox>("AllowMultiLineCB", *row);
    row->addStretch(1);
    AutoTranslateButton = AddNamed<QPushButton>("AutoTranslateButton", *row);
    SpellingButton = AddNamed<QPushButton>("SpellingButton", *row);
    grid->addLayout(row, 4, 1);
    // The memory's proposals, with "Take" under their label.
    lvMemoryMatches = NewMemoryMatchList("lvMemoryMatches");
    auto* matchesLabel = new QVBoxLayout;
    auto* label = AddNamed<QLabel>("lblMemoryMatches", *matchesLabel);
    label->setBuddy(lvMemoryMatches);
    TakeMatchButton = AddNamed<QPushButton>("TakeMatchButton", *matchesLabel);
    matchesLabel->addStretch(1);
    grid->addLayout(matchesLabel, 5, 0);
    grid->addWidget(lvMemoryMatches, 5, 1);
    Body().addLayout(grid);
    // Without this filter, eventFilter never sees the memo's key presses and Enter would always
    // insert a line break.
    TranslatedValueEdit->installEventFilter(this);
    // The callbacks may be left empty, in which case the buttons do nothing.
    connect(AutoTranslateButton, &QPushButton::clicked, this, [this] {
        if (OnAutoTranslate) OnAutoTranslate(*this);
    });
    connect(SpellingButton, &QPushButton::clicked, this, [this] {
        if (OnSpelling) OnSpelling(*this);
    });
    connect(TakeMatchButton, &QPushButton::clicked, this, &TItemEditorForm::TakeMemoryMatch);
    connect(lvMemoryMatches, &QTreeWidget::itemDoubleClicked, this, &TItemEditorForm::TakeMemoryMatch);
    // A changed selection can enable or disable "Take".
    connect(lvMemoryMatches, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    Bind({"TfrmAbstractDialog", "TItemEditorForm"});
    // Starts unchecked; only a text with a line break passed to SetOriginal or SetTranslatedValue,
    // or taken from a proposal, turns it on.
    AllowMultiLineCB->setChecked(false);
    UpdateButtons();
}

bool TItemEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TranslatedValueEdit && event->type() == QEvent::KeyPress && !AllowMultiLineCB->isChecked()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key, so single-line text gets no break by typing; pasted
        // text is not filtered and keeps its breaks.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return TfrmAbstractDialog::eventFilter(watched, event);
}

void TItemEditorForm::accept() {
    // The check runs on the CR/LF form; when it refuses, the dialog stays open.
    if (AcceptTranslationLength(GetTranslatedValue())) TfrmAbstractDialog::accept();
}

void TItemEditorForm::SetLanguage(int language) {
    language_ = language;
    UpdateButtons();
}

void TItemEditorForm::SetItemName(const QString& text) { PropertyNameEdit->setText(text); }
void TItemEditorForm::SetItemType(const QString& text) { PropertyTypeEdit->setText(text); }

void TItemEditorForm::SwitchOnMultiLineFor(const QString& text) {
    // Only ever turns the box on: a translation without breaks set after an original with one
    // leaves it checked.
    if (HasLineBreak(text)) AllowMultiLineCB->setChecked(true);
}

void TItemEditorForm::SetOriginal(const QString& text) {
    OriginalValueEdit->setPlainText(ToMemo(text));
    SwitchOnMultiLineFor(text);
}

void TItemEditorForm::SetTranslatedValue(const QString& text) {
    TranslatedValueEdit->setPlainText(ToMemo(text));
    // The loaded text counts as unmodified, so only later edits mark the document as changed.
    TranslatedValueEdit->document()->setModified(false);
    SwitchOnMultiLineFor(text);
}

void TItemEditorForm::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // Spelling and Take are left to UpdateButtons, which also looks at the language.
    for (QWidget* control : std::initializer_list<QWidget*>{TranslatedValueEdit, AllowMultiLineCB, btnOK(), AutoTranslateButton})
        control->setEnabled(!readOnly);
    UpdateButtons();
}

void TItemEditorForm::SetMultiLineAllowed(bool allowed) {
    // Ignored while the translation is disabled, so call it after SetReadOnly; a read-only editor
    // keeps its check box disabled whatever is passed.
    if (TranslatedValueEdit->isEnabled()) AllowMultiLineCB->setEnabled(allowed);
}

QString TItemEditorForm::GetOriginal() const { return WithCrLf(*OriginalValueEdit); }
QString TItemEditorForm::GetTranslatedValue() const { return WithCrLf(*TranslatedValueEdit); }

void TItemEditorForm::LookUpMemoryMatches() {
    lvMemoryMatches->clear();
    // A language of 0 or below counts as none, like read-only.
    const bool editable = !readOnly_ && language_ > 0;
    lvMemoryMatches->setEnabled(editable);
    // A memory that cannot answer leaves the editor usable.
    try {
        if (editable && OnMemoryMatches) OnMemoryMatches(*this);
    } catch (const std::exception& error) {
        // The list stays cleared and the dialog open; the error is only shown.
        ShowException(error);
    }
    UpdateButtons();
}

void TItemEditorForm::SetMemoryMatches(const std::vector<TMemoryProposal>& proposals, unsigned sourceCodePage,
                                       unsigned translationCodePage,
                                       const std::function<QString(const std::string&)>& memoText) {
    FillMemoryMatchList(*lvMemoryMatches, proposals, sourceCodePage, translationCodePage);
    memoTexts_.clear();
    for (const TMemoryProposal& proposal : proposals) memoTexts_.push_back(memoText(proposal.Translation));
    // The first proposal is selected so "Take" works at once.
    if (!proposals.empty()) lvMemoryMatches->setCurrentItem(lvMemoryMatches->topLevelItem(0));
    UpdateButtons();
}

void TItemEditorForm::TakeMemoryMatch() {
    const int row = lvMemoryMatches->indexOfTopLevelItem(lvMemoryMatches->currentItem());
    // Row is -1 with no selection; the size check also covers list rows without a stored memo
    // text.
    if (readOnly_ || row < 0 || static_cast<size_t>(row) >= memoTexts_.size()) return;
    // As typed: the user can take it back.
    TranslatedValueEdit->selectAll();
    TranslatedValueEdit->insertPlainText(ToMemo(memoTexts_[static_cast<size_t>(row)]));
    // The stored text is checked for breaks rather than the converted memo text, which would give
    // the same answer.
    SwitchOnMultiLineFor(memoTexts_[static_cast<size_t>(row)]);
    TranslatedValueEdit->setFocus();
}

void TItemEditorForm::UpdateButtons() {
    const bool editable = !readOnly_ && language_ > 0;
    TakeMatchButton->setEnabled(editable && lvMemoryMatches->currentItem() != nullptr);
    AutoTranslateButton->setEnabled(editable);
    // With HasSpellChecker unset, Spelling stays disabled even for an editable item.
    SpellingButton->setEnabled(editable && HasSpellChecker && HasSpellChecker(language_));
}

}  // namespace localizer
