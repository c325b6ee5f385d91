#pragma once
// An item page of the main window: the model of its grid, holding the page's items as typed
// handles, and what the item tools ask of it. Rows are counted as the grid shows them (sorted and
// filtered).
#include <functional>
#include <optional>
#include <string>

#include "ui/grids/TItemGridModel.h"
#include "ui/pages/TItemFilter.h"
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
    // SelectItem; when the filter hides the item, the filter is cleared first.
    bool RevealItem(const TItemRef& item);
    // Repaints rows after their items changed.
    void RefreshRow(size_t row);
    void RefreshCurrent();
    void RefreshAll() { AllRowsChanged(); }
    // Stores a text as if typed into the editable cell of a shown row; false when refused.
    bool Type(size_t row, const QString& text);
    // The same for any item of the page's kind, shown or not; its row is not repainted.
    bool TypeInto(const TItemRef& item, const QString& text);
    // The bytes of a column for any item of the page's kind.
    std::string CellOf(const TItemRef& item, int column) const;

    // The filter of the grid; setting it keeps the current item when it stays shown.
    const TItemFilter& Filter() const { return filter_; }
    void SetFilter(const TItemFilter& filter);
    // The filter shows the item (any item of the page's kind).
    bool Accepts(const TItemRef& item) const;
    // Whether the checks found something in an item; without it, nothing is.
    std::function<bool(const TItemRef& item)> HasFindings;

    // Turns typed text into the bytes of a translation; nothing when refused (the user was told).
    std::function<std::optional<std::string>(const QString& text)> TranslationBytes;

signals:
    void FilterAboutToChange();
    void FilterChanged();

private:
    bool ContainsText(const TItemRef& item, int column) const;
    std::optional<size_t> ModelRowOf(const TItemRef& item) const;

    TMainPage kind_;
    TColumns columns_;
    TZRStringGrid* grid_ = nullptr;
    TItemFilter filter_;
};

// The text of a translation's state and the display style of a row in that state.
std::string StateText(int32_t state);
int StateStyle(int32_t state, bool highlighted);

}  // namespace localizer
