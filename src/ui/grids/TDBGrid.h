#pragma once
// A data-aware grid: a table view over a TDBGridModel whose current row follows the table's
// cursor and moves it. Reports when it gains or loses the focus.
#include <QTableView>

#include "ui/grids/TDBGridModel.h"

namespace localizer {

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    TDBGrid(TDBGridModel* model, const char* objectName, QWidget* parent = nullptr);

    TDBGridModel& Model() const { return *model_; }
    // Reads the rows again and shows the table's current record.
    void Reload();
    // Puts the cursor on the table's current record.
    void ShowCurrentRecord();
    // Insert (or Down on the last row) appends, Escape cancels, Ctrl+Delete deletes the row.
    void AppendRow();
    void CancelRow();
    void DeleteRow();
    // The stretched column fills what the others leave of the width.
    void SetStretchedColumn(int column);

signals:
    void FocusEntered();
    void FocusLeft();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Run(void (TZRTable::*operation)());

    TDBGridModel* model_;
    bool following_ = false;
};

}  // namespace localizer
