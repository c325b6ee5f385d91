#pragma once
// A data-aware edit: shows a field of a table's current record; typing puts the table in edit
// mode and writes the field.
#include <exception>
#include <functional>
#include <string>

#include <QLineEdit>

namespace localizer {

class TZRTable;

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    TDBEdit(TZRTable& table, std::string fieldName, const char* objectName, QWidget* parent = nullptr);

    // Shows the field of the current record again.
    void Refresh();
    std::function<void(const std::exception& error)> OnError;

private:
    void Write(const QString& text);

    TZRTable& table_;
    std::string fieldName_;
};

}  // namespace localizer
