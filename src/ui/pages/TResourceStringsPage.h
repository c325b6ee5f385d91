#pragma once
// The "Resource Strings" page: every resource string of the project (identifier, name, original,
// state, dictionary flag, translation).
#include "ui/pages/TItemPage.h"

namespace localizer {

class TResourceStringsHelper;

class TResourceStringsPage : public TItemPage {
    Q_OBJECT
public:
    explicit TResourceStringsPage(QObject* parent);

    bool TranslatesTexts() const override { return true; }
    void Fill(TResourceStringsHelper& strings);
    // Turns the dictionary flag of a shown row's string over.
    void ToggleDictionary(size_t row);

protected:
    std::string Cell(const TItemRef& item, int column) const override;
    int Style(const TItemRef& item) const override;
    bool Edit(const TItemRef& item, const QString& text) override;
};

}  // namespace localizer
