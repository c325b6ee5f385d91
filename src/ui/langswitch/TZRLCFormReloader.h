#pragma once
// Re-reads a window's form definitions from the current resources when the interface language
// changes, keeping the window's state, position and size; for a data module it only runs its
// handlers around the reload. Every reloader alive is known to the language switcher.
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace localizer {

class TZRLCFormReloader : public QObject {
    Q_OBJECT
public:
    // owner: the window whose form definitions (classChain, base class first) are re-read; null for
    // a data module. The reloader is a child of the owner when there is one.
    TZRLCFormReloader(QObject* owner, std::vector<std::string> classChain, int reloadOrder);
    ~TZRLCFormReloader() override;

    std::function<void()> BeforeFormReload;
    std::function<void()> AfterFormReload;
    std::function<void(bool& canReload)> OnQueryReload;
    int ReloadOrder = 999;
    bool DoNotReload = false;
    bool BackupWindowState = true;
    bool BackupPos = true;
    bool BackupSize = true;

    void Reload();
    bool QueryReload();
    void BeforeReload();
    void AfterReload();

    // The reloaders alive, in the order they were made.
    static const std::vector<TZRLCFormReloader*>& Live();

private:
    QWidget* Window() const;

    QPointer<QObject> owner_;
    std::vector<std::string> classChain_;
    Qt::WindowStates savedState_;
    QRect savedGeometry_;
};

}  // namespace localizer
