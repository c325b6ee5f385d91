#pragma once
// The filter above an item grid: a state box and a text box. It sets the filter of its page and
// shows the page's filter when it changes otherwise. Escape in the text box clears it, and once
// empty gives the focus back to the grid.
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace localizer {

class TItemPage;

class TItemFilterBar : public QWidget {
    Q_OBJECT
public:
    TItemFilterBar(TItemPage& page, QWidget* parent = nullptr);

    QComboBox& StateBox() const { return *state_; }
    QLineEdit& TextBox() const { return *text_; }
    // Puts the focus into the text box, its text selected.
    void FocusText();
    // The texts of the boxes in the current interface language.
    void WriteTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyToPage();
    void ShowPageFilter();

    TItemPage& page_;
    QComboBox* state_;
    QLineEdit* text_;
};

}  // namespace localizer
