#include "ui/dialogs/TItemEditorForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/dialogs/DialogWidgets.h"
#include "ui/shared/TranslationLength.h"

namespace localizer {
namespace {

bool HasLineBreak(const QString& text) { return text.contains('\r') || text.contains('\n'); }

// Memo text uses LF; item texts use CR/LF.
QString ToMemo(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }
QString WithCrLf(const QPlainTextEdit& memo) { return memo.toPlainText().replace('\n', "\r\n"); }

}  // namespace

TItemEditorForm::TItemEditorForm(QWidget* parent) : TfrmAbstractDialog("ItemEditorForm", 150, parent) {
    auto* grid = new QGridLayout;
    PropertyNameEdit = AddLabelled<QLineEdit>(*grid, 0, "lblPropertyName", "PropertyNameEdit");
    PropertyTypeEdit = AddLabelled<QLineEdit>(*grid, 1, "lblPropertyType", "PropertyTypeEdit");
    OriginalValueEdit = AddLabelled<QPlainTextEdit>(*grid, 2, "lblOriginalValue", "OriginalValueEdit");
    TranslatedValueEdit = AddLabelled<QPlainTextEdit>(*grid, 3, "lblTranslatedValue", "TranslatedValueEdit");
    for (QLineEdit* edit : {PropertyNameEdit, PropertyTypeEdit}) edit->setReadOnly(true);
    OriginalValueEdit->setReadOnly(true);
    for (QPlainTextEdit* memo : {OriginalValueEdit, TranslatedValueEdit}) {
        memo->setMinimumSize(460, 110);
        memo->setMaximumHeight(160);
        memo->setTabChangesFocus(true);
    }
    Body().addLayout(grid);
    auto* row = new QHBoxLayout;
    AllowMultiLineCB = AddNamed<QCheckBox>("AllowMultiLineCB", *row);
    row->addStretch(1);
    AutoTranslateButton = AddNamed<QPushButton>("AutoTranslateButton", *row);
    SpellingButton = AddNamed<QPushButton>("SpellingButton", *row);
    Body().addLayout(row);
    TranslatedValueEdit->installEventFilter(this);
    connect(AutoTranslateButton, &QPushButton::clicked, this, [this] {
        if (OnAutoTranslate) OnAutoTranslate(*this);
    });
    connect(SpellingButton, &QPushButton::clicked, this, [this] {
        if (OnSpelling) OnSpelling(*this);
    });
    Bind({"TfrmAbstractDialog", "TItemEditorForm"});
    AllowMultiLineCB->setChecked(false);
    UpdateButtons();
}

bool TItemEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TranslatedValueEdit && event->type() == QEvent::KeyPress && !AllowMultiLineCB->isChecked()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return TfrmAbstractDialog::eventFilter(watched, event);
}

void TItemEditorForm::accept() {
    if (AcceptTranslationLength(GetTranslatedValue())) TfrmAbstractDialog::accept();
}

void TItemEditorForm::SetLanguage(int language) {
    language_ = language;
    UpdateButtons();
}

void TItemEditorForm::SetItemName(const QString& text) { PropertyNameEdit->setText(text); }
void TItemEditorForm::SetItemType(const QString& text) { PropertyTypeEdit->setText(text); }

void TItemEditorForm::SwitchOnMultiLineFor(const QString& text) {
    if (HasLineBreak(text)) AllowMultiLineCB->setChecked(true);
}

void TItemEditorForm::SetOriginal(const QString& text) {
    OriginalValueEdit->setPlainText(ToMemo(text));
    SwitchOnMultiLineFor(text);
}

void TItemEditorForm::SetTranslatedValue(const QString& text) {
    TranslatedValueEdit->setPlainText(ToMemo(text));
    TranslatedValueEdit->document()->setModified(false);
    SwitchOnMultiLineFor(text);
}

void TItemEditorForm::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    for (QWidget* control : std::initializer_list<QWidget*>{TranslatedValueEdit, AllowMultiLineCB, btnOK(), AutoTranslateButton})
        control->setEnabled(!readOnly);
    UpdateButtons();
}

void TItemEditorForm::SetMultiLineAllowed(bool allowed) {
    if (TranslatedValueEdit->isEnabled()) AllowMultiLineCB->setEnabled(allowed);
}

QString TItemEditorForm::GetOriginal() const { return WithCrLf(*OriginalValueEdit); }
QString TItemEditorForm::GetTranslatedValue() const { return WithCrLf(*TranslatedValueEdit); }

void TItemEditorForm::UpdateButtons() {
    const bool editable = !readOnly_ && language_ > 0;
    AutoTranslateButton->setEnabled(editable);
    SpellingButton->setEnabled(editable && HasSpellChecker && HasSpellChecker(language_));
}

}  // namespace localizer
