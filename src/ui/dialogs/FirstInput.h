#pragma once
// The control a dialog opens with, so that typing goes where the user expects it: the first
// control in the tab order that takes input, never a push button.
class QWidget;

namespace localizer {

// The first visible, enabled control in the dialog's tab order that takes focus by Tab and is an
// input (an editable text field, a list, a combo box, a spin box, a check or radio box); null
// when there is none.
QWidget* FirstInput(QWidget& dialog);
// Gives that control the focus; a single-line field gets its text selected, as a dialog on
// Windows opens, and a multi-line one its caret after the text, so that typing adds to it.
// Nothing happens when there is no input.
void FocusFirstInput(QWidget& dialog);

}  // namespace localizer
