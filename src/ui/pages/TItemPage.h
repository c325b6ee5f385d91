#pragma once
// An item page of the main window: the model of its grid, holding the page's items as typed
// handles, and what the item tools ask of it. Rows are counted as the grid shows them (sorted).
#include <functional>
#include <optional>
#include <string>

#include "ui/grids/TItemGridModel.h"
#include "ui/pages/TMainPage.h"

namespace localizer {

class TZRStringGrid;

class TItemPage : public TItemGridModel {
    Q_OBJECT
public:
    // The columns tools read: the item's name, its original and its translation.
    struct TColumns {
        int Name, Original, Translation;
    };

    TItemPage(TMainPage kind, TColumns columns, int columnCount, int stateColumn, int dictColumn, QObject* parent);

    TMainPage Kind() const { return kind_; }
    TColumns Columns() const { return columns_; }
    // Its items carry translated texts with a translation state (properties, resource strings).
    virtual bool TranslatesTexts() const { return false; }

    // The grid showing the page; set once.
    void ShowIn(TZRStringGrid* grid) { grid_ = grid; }
    TZRStringGrid& Grid() const { return *grid_; }

    size_t ShownRows() const;
    // The item of a shown row; nothing for the row of an empty page.
    const TItemRef& Item(size_t row) const;
    std::string ShownCell(size_t row, int column) const;
    int CurrentRow() const;
    const TItemRef& CurrentItem() const;
    void SelectRow(int row);
    // The shown row of an item; nothing when no row holds it.
    std::optional<size_t> ShownRowOf(const TItemRef& item) const;
    // Makes the row of an item current; false when no row holds it.
    bool SelectItem(const TItemRef& item);
    // Repaints rows after their items changed.
    void RefreshRow(size_t row);
    void RefreshCurrent();
    void RefreshAll() { AllRowsChanged(); }
    // Stores a text as if typed into the editable cell of a shown row; false when refused.
    bool Type(size_t row, const QString& text);

    // Turns typed text into the bytes of a translation; nothing when refused (the user was told).
    std::function<std::optional<std::string>(const QString& text)> TranslationBytes;

private:
    TMainPage kind_;
    TColumns columns_;
    TZRStringGrid* grid_ = nullptr;
};

// The text of a translation's state and the display style of a row in that state.
std::string StateText(int32_t state);
int StateStyle(int32_t state, bool highlighted);

}  // namespace localizer
