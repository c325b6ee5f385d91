#pragma once
// A file dialog as a form defines it (TOpenDialog): its title, filter and default extension.
// The window keeps one per dialog it opens; the binder fills it from the form definition.
#include <QObject>
#include <QString>

namespace localizer {

class TFileDialogDefinition : public QObject {
    Q_OBJECT
public:
    TFileDialogDefinition(const QString& objectName, QObject* parent) : QObject(parent) { setObjectName(objectName); }

    QString Title;
    // Delphi form: "Description|*.a;*.b|Description|*.c".
    QString Filter;
    // Without the dot.
    QString DefaultExt;
    bool MultiSelect = false;
};

}  // namespace localizer
