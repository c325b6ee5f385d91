/*
 * Binds a line edit to one field of a table. Refresh shows the current record's value with signals
 * blocked. Each user edit enters edit mode if the table is browsing and writes the field. A failed
 * write restores the shown value and reports through OnError.
 */
#include "ui/grids/TDBEdit.h"

#include <QSignalBlocker>

#include "env/SystemCodePages.h"
#include "memory/TZRTable.h"
#include "ui/grids/StorableText.h"
#include "ui/text/UiText.h"

namespace localizer {

TDBEdit::TDBEdit(TZRTable& table, std::string fieldName, const char* objectName, QWidget* parent)
    : QLineEdit(parent), table_(table), fieldName_(std::move(fieldName)) {
    setObjectName(objectName);
    const int size = table_.FieldByName(fieldName_).Size();
    // A field size of 0 or less keeps the edit's default length limit.
    if (size > 0) setMaxLength(size);
    // textEdited fires only for user input, not for setText, so Refresh never writes back.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::Write);
}

void TDBEdit::Refresh() {
    const QSignalBlocker block(this);
    setText(table_.Active() ? SystemAnsiToQString(table_.FieldByName(fieldName_).AsString()) : QString());
}

void TDBEdit::Write(const QString& text) {
    try {
        if (table_.State() == TDataSetState::dsBrowse) table_.Edit();
        table_.FieldByName(fieldName_).SetAsString(StorableText(SystemAnsiCodePage(), text));
    } catch (const std::exception& error) {
        // The stored value is shown again, so the edit never displays text the field does not
        // hold.
        Refresh();
        if (OnError) OnError(error);
    }
}

}  // namespace localizer
