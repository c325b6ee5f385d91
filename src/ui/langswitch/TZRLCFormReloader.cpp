/*
 * Reloads a window's texts while keeping its geometry and state. Each reloader adds itself to a
 * static list on construction and removes itself on destruction, so Live lists the existing ones.
 * Reload first asks OnQueryReload for permission. It then saves position, size and state as the
 * Backup flags choose, rebinds the owner for its class chain, restores what was saved and calls
 * AfterFormReload.
 */
#include "ui/langswitch/TZRLCFormReloader.h"

#include <QWidget>

#include <algorithm>

#include "ui/text/TFormBinder.h"

namespace localizer {
namespace {

std::vector<TZRLCFormReloader*>& Reloaders() {
    static std::vector<TZRLCFormReloader*> reloaders;
    return reloaders;
}

}  // namespace

TZRLCFormReloader::TZRLCFormReloader(QObject* owner, std::vector<std::string> classChain, int reloadOrder)
    : QObject(owner), ReloadOrder(reloadOrder), owner_(owner), classChain_(std::move(classChain)) {
    setObjectName("ZRLSFormReloader1");
    Reloaders().push_back(this);
}

TZRLCFormReloader::~TZRLCFormReloader() { std::erase(Reloaders(), this); }

const std::vector<TZRLCFormReloader*>& TZRLCFormReloader::Live() { return Reloaders(); }

QWidget* TZRLCFormReloader::Window() const { return qobject_cast<QWidget*>(owner_.data()); }

bool TZRLCFormReloader::QueryReload() {
    bool canReload = true;
    if (OnQueryReload) OnQueryReload(canReload);
    return canReload;
}

void TZRLCFormReloader::BeforeReload() {
    if (BeforeFormReload) BeforeFormReload();
    QWidget* window = Window();
    if (!window) return;
    if (BackupWindowState) savedState_ = window->windowState();
    // A maximised window keeps the geometry it returns to.
    const QRect geometry = window->windowState() & Qt::WindowMaximized ? window->normalGeometry() : window->geometry();
    // When a flag is off, the window's current position or size is saved instead, so setting the
    // geometry back leaves that part as it was.
    savedGeometry_ = QRect(BackupPos ? geometry.topLeft() : window->pos(), BackupSize ? geometry.size() : window->size());
}

void TZRLCFormReloader::AfterReload() {
    if (QWidget* window = Window()) {
        const bool maximised = BackupWindowState && (savedState_ & Qt::WindowMaximized);
        // The maximised bit is cleared before setGeometry, so the saved normal geometry is
        // applied. The full saved state, maximised included, is set again afterwards.
        if (maximised) window->setWindowState(savedState_ & ~Qt::WindowMaximized);
        if (BackupPos || BackupSize) window->setGeometry(savedGeometry_);
        if (BackupWindowState) window->setWindowState(savedState_);
    }
    if (AfterFormReload) AfterFormReload();
}

void TZRLCFormReloader::Reload() {
    // A handler that sets the flag to false stops the reload before anything is saved or rebound.
    if (!QueryReload()) return;
    BeforeReload();
    if (owner_) BindForm(*owner_, classChain_);
    AfterReload();
}

}  // namespace localizer
