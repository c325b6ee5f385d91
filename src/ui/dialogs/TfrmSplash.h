#pragma once
// The start-up window: picture, "Vorlane Translator", "for Delphi"; stays at least one second.
#include <QElapsedTimer>
#include <QWidget>

namespace localizer {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    TfrmSplash();
    // Hides the window once more than a second has passed since it was shown.
    void HideAfterMinimum();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QElapsedTimer shown_;
};

}  // namespace localizer
