/*
 * Shows a frameless, fixed-size 420×220 start-up window centred on the primary screen. The title
 * and subtitle sit in the layout, while the picture and the frame are painted by hand. showEvent
 * starts a timer, and HideAfterMinimum waits on it, processing events, before hiding the window.
 */
#include "ui/dialogs/TfrmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "ui/shared/TSharedImages.h"
#include "ui/text/TFormBinder.h"

namespace localizer {

TfrmSplash::TfrmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    auto* layout = new QVBoxLayout(this);
    // The wide left margin leaves room for the 72-pixel picture painted at x 28.
    layout->setContentsMargins(120, 40, 24, 40);
    auto* title = new QLabel;
    title->setObjectName("lblTitle");
    QFont font = title->font();
    font.setPointSize(22);
    font.setBold(true);
    title->setFont(font);
    auto* subtitle = new QLabel;
    subtitle->setObjectName("lblSubTitle");
    font.setPointSize(14);
    font.setBold(false);
    subtitle->setFont(font);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addStretch(1);
    setFixedSize(420, 220);
    BindForm(*this, {"TfrmSplash"});
    // Centres the window on the primary screen when there is one.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmSplash::showEvent(QShowEvent* event) {
    shown_.start();
    QWidget::showEvent(event);
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xF4, 0xF6, 0xFA));
    painter.setPen(QColor(0x2F, 0x6F, 0xD0));
    // Shrunk by one pixel so the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawPixmap(QRect(28, 70, 72, 72), ProjectTreeImage(5));
}

void TfrmSplash::HideAfterMinimum() {
    // If the window was never shown, the timer is invalid and the window hides at once. Otherwise
    // the loop waits in 20 ms steps while processing events, so the window keeps painting.
    while (shown_.isValid() && shown_.elapsed() <= 1000) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    hide();
}

}  // namespace localizer
