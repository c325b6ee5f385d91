/*
 * Builds the editor pane: a name label, a rich-text findings label that hides when empty, and two
 * plain-text boxes side by side with the original read-only. ShowItem fills every part and resets
 * the translation's modified flag, so Changed reports only typing done after the item was shown.
 * ShowNothing is ShowItem with empty values and editing off. SetFindings turns errors, then
 * warnings, into escaped HTML lines.
 */
#include "ui/workbench/TTranslationEditorPane.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "ui/workbench/TPlaceholderHighlighter.h"

namespace localizer {
namespace {

// Each box gets a highlighter on its document, which is not kept here. Tab moves focus instead of
// inserting a tab, so the keyboard can still leave a multi-line box.
QPlainTextEdit* TextBox(const char* name) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    new TPlaceholderHighlighter(edit->document());
    return edit;
}

}  // namespace

TTranslationEditorPane::TTranslationEditorPane(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlEditorPane");
    ctlItemName_ = new QLabel;
    ctlItemName_->setObjectName("ctlItemName");
    ctlItemName_->setTextFormat(Qt::PlainText);
    ctlItemFindings_ = new QLabel;
    ctlItemFindings_->setObjectName("ctlItemFindings");
    ctlItemFindings_->setTextFormat(Qt::RichText);
    ctlItemFindings_->setWordWrap(true);
    ctlItemFindings_->setVisible(false);
    auto* lblOriginal = new QLabel;
    lblOriginal->setObjectName("lblOriginalText");
    auto* lblTranslation = new QLabel;
    lblTranslation->setObjectName("lblTranslationText");
    ctlOriginalText_ = TextBox("ctlOriginalText");
    ctlOriginalText_->setReadOnly(true);
    // Click focus only, so tabbing through the pane skips the read-only original and lands on the
    // translation.
    ctlOriginalText_->setFocusPolicy(Qt::ClickFocus);
    ctlTranslationText_ = TextBox("ctlTranslationText");
    lblOriginal->setBuddy(ctlOriginalText_);
    lblTranslation->setBuddy(ctlTranslationText_);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(ctlItemName_, 0, 0, 1, 2);
    layout->addWidget(ctlItemFindings_, 1, 0, 1, 2);
    layout->addWidget(lblOriginal, 2, 0);
    layout->addWidget(lblTranslation, 2, 1);
    layout->addWidget(ctlOriginalText_, 3, 0);
    layout->addWidget(ctlTranslationText_, 3, 1);
    // Row 3 takes all extra height, so the text boxes grow while the labels keep their size.
    layout->setRowStretch(3, 1);
    // Starts empty, with the translation read-only until ShowItem is called with editable set.
    ShowNothing();
}

void TTranslationEditorPane::ShowItem(const QString& name, const QString& original, const QString& translation,
                                      bool editable, const QStringList& errors, const QStringList& warnings) {
    ctlItemName_->setText(name);
    ctlOriginalText_->setPlainText(original);
    ctlTranslationText_->setPlainText(translation);
    ctlTranslationText_->setReadOnly(!editable);
    // Clearing the flag after the text is set makes Changed count only edits made since this item
    // was shown.
    ctlTranslationText_->document()->setModified(false);
    SetFindings(errors, warnings);
}

void TTranslationEditorPane::ShowNothing() { ShowItem({}, {}, {}, false, {}, {}); }

QString TTranslationEditorPane::Translation() const { return ctlTranslationText_->toPlainText(); }

bool TTranslationEditorPane::Changed() const {
    // A read-only translation never counts as changed, even if its document is marked modified.
    return !ctlTranslationText_->isReadOnly() && ctlTranslationText_->document()->isModified();
}

void TTranslationEditorPane::SetFindings(const QStringList& errors, const QStringList& warnings) {
    QStringList lines;
    // Texts are HTML-escaped because the label renders rich text. Errors come first in red, then
    // warnings in amber, one per line.
    for (const QString& error : errors) lines << "<span style='color:#c00000'>&#9888; " + error.toHtmlEscaped() + "</span>";
    for (const QString& warning : warnings) lines << "<span style='color:#906000'>&#9888; " + warning.toHtmlEscaped() + "</span>";
    ctlItemFindings_->setText(lines.join("<br>"));
    ctlItemFindings_->setVisible(!lines.isEmpty());
}

void TTranslationEditorPane::SetTextFont(const QFont& font) {
    ctlOriginalText_->setFont(font);
    ctlTranslationText_->setFont(font);
}

}  // namespace localizer
