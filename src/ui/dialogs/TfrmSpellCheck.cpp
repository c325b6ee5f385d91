/*
 * Builds the spelling dialog: the context with the word highlighted, a replacement edit, a
 * suggestion list and one button per answer. The caller calls ShowWord, runs the dialog, then
 * reads Answer and Replacement. Each button records its answer before closing the dialog, Cancel
 * through reject and the others through accept.
 */
#include "ui/dialogs/TfrmSpellCheck.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/dialogs/DialogWidgets.h"
#include "ui/dialogs/FirstInput.h"
#include "ui/text/TFormBinder.h"

namespace localizer {

TfrmSpellCheck::TfrmSpellCheck(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSpellCheck");
    auto* layout = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    ctlContext = AddLabelled<QTextEdit>(*grid, 0, "lblNotInDictionary", "ctlContext");
    ctlContext->setReadOnly(true);
    ctlContext->setMinimumSize(360, 80);
    ctlContext->setMaximumHeight(110);
    ctlChangeTo = AddLabelled<QLineEdit>(*grid, 1, "lblChangeTo", "ctlChangeTo");
    ctlSuggestions = AddLabelled<QListWidget>(*grid, 2, "lblSuggestions", "ctlSuggestions");
    ctlSuggestions->setMaximumHeight(150);
    layout->addLayout(grid, 1);
    auto* buttons = new QVBoxLayout;
    btnChange = AddNamed<QPushButton>("btnChange", *buttons);
    btnChangeAll = AddNamed<QPushButton>("btnChangeAll", *buttons);
    btnIgnore = AddNamed<QPushButton>("btnIgnore", *buttons);
    btnIgnoreAll = AddNamed<QPushButton>("btnIgnoreAll", *buttons);
    btnAdd = AddNamed<QPushButton>("btnAdd", *buttons);
    buttons->addStretch(1);
    btnCancel = AddNamed<QPushButton>("btnCancel", *buttons);
    layout->addLayout(buttons);
    // Enter presses Change.
    btnChange->setDefault(true);
    const std::pair<QPushButton*, TSpellAnswer> answers[] = {
        {btnChange, TSpellAnswer::Change},       {btnChangeAll, TSpellAnswer::ChangeAll},
        {btnIgnore, TSpellAnswer::Ignore},       {btnIgnoreAll, TSpellAnswer::IgnoreAll},
        {btnAdd, TSpellAnswer::Add},             {btnCancel, TSpellAnswer::Cancel}};
    for (const auto& [button, answer] : answers)
        connect(button, &QPushButton::clicked, this, [this, answer = answer] { Answered(answer); });
    // Picking a suggestion puts it into the replacement edit.
    connect(ctlSuggestions, &QListWidget::currentTextChanged, ctlChangeTo, &QLineEdit::setText);
    BindForm(*this, {"TfrmSpellCheck"});
}

void TfrmSpellCheck::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only when the program shows the dialog, not when the window system shows it again.
    if (!event->spontaneous()) FocusFirstInput(*this);
}

void TfrmSpellCheck::ShowWord(const QString& text, int start, int length, const QStringList& suggestions) {
    const QString before = text.left(start).toHtmlEscaped(), word = text.mid(start, length).toHtmlEscaped(),
                  after = text.mid(start + length).toHtmlEscaped();
    // Every part is HTML-escaped, and pre-wrap keeps spaces and line breaks. For "Teh cat" with
    // start 0 and length 3, the bold red part is "Teh" and " cat" follows it.
    ctlContext->setHtml("<p style=\"white-space:pre-wrap\">" + before + "<b><span style=\"color:#c00000\">" + word +
                        "</span></b>" + after + "</p>");
    ctlSuggestions->clear();
    ctlSuggestions->addItems(suggestions);
    // Without suggestions the word itself is proposed, so Change leaves it as it is unless the
    // user edits it.
    ctlChangeTo->setText(suggestions.isEmpty() ? text.mid(start, length) : suggestions.front());
    // Selecting row 0 also fires currentTextChanged, which writes the same first suggestion into
    // the edit again.
    if (!suggestions.isEmpty()) ctlSuggestions->setCurrentRow(0);
    // Reset for each word, so closing by Escape or by the window frame, which bypasses Answered,
    // reads as Cancel.
    answer_ = TSpellAnswer::Cancel;
}

QString TfrmSpellCheck::Replacement() const { return ctlChangeTo->text(); }

void TfrmSpellCheck::Answered(TSpellAnswer answer) {
    answer_ = answer;
    if (answer == TSpellAnswer::Cancel)
        reject();
    else
        accept();
}

}  // namespace localizer
