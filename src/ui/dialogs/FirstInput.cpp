/*
 * Finds the control a dialog should start in by walking its focus chain and skipping hidden,
 * disabled, read-only and action controls, then focuses it and prepares its text for typing.
 */
#include "ui/dialogs/FirstInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace localizer {
namespace {

// A read-only field can take focus but not input, so it does not count.
bool IsReadOnlyText(const QWidget& control) {
    if (auto* line = qobject_cast<const QLineEdit*>(&control)) return line->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) return memo->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(&control)) return rich->isReadOnly();
    return false;
}

// Check and radio boxes are inputs; push and tool buttons act instead, and tabs only choose a page.
bool IsAction(const QWidget& control) {
    // A checkable button holds a value and counts as input; a non-checkable button or a tab bar
    // does not.
    auto* button = qobject_cast<const QAbstractButton*>(&control);
    return (button && !button->isCheckable()) || qobject_cast<const QTabBar*>(&control) ||
           qobject_cast<const QTabWidget*>(&control);
}

bool TakesInput(const QWidget& control, const QWidget& dialog) {
    // isVisibleTo also drops controls on a hidden tab page, and the focus policy must include Tab
    // focus.
    return control.isVisibleTo(&dialog) && control.isEnabled() && (control.focusPolicy() & Qt::TabFocus) &&
           !IsAction(control) && !IsReadOnlyText(control);
}

}  // namespace

QWidget* FirstInput(QWidget& dialog) {
    // The focus chain is circular, so the walk stops on coming back to the dialog.
    for (QWidget* control = dialog.nextInFocusChain(); control && control != &dialog; control = control->nextInFocusChain())
        if (TakesInput(*control, dialog)) return control;
    return nullptr;
}

void FocusFirstInput(QWidget& dialog) {
    QWidget* input = FirstInput(dialog);
    if (!input) return;
    input->setFocus(Qt::TabFocusReason);
    // Typing then replaces the whole text of a single-line field, including an editable combo
    // box's field.
    if (auto* line = qobject_cast<QLineEdit*>(input)) line->selectAll();
    if (auto* combo = qobject_cast<QComboBox*>(input); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(input)) memo->moveCursor(QTextCursor::End);
}

}  // namespace localizer
