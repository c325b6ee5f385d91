#pragma once
// The "Forms" page: the properties of the shown module (path, type, original, state, translation).
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/pages/TItemPage.h"

namespace localizer {

class TFormsPage : public TItemPage {
    Q_OBJECT
public:
    explicit TFormsPage(QObject* parent);

    bool TranslatesTexts() const override { return true; }
    // Shows the properties of a module; nothing of any module when cleared.
    void Fill(const std::string& module, std::vector<TFormItem> items);
    void Clear() { Fill({}, {}); }
    const std::string& Module() const { return module_; }

    // Whether a property path matches a highlighting pattern; asked once per shown row after a fill.
    std::function<bool(const std::string& path)> IsHighlighted;

protected:
    std::string Cell(const TItemRef& item, int column) const override;
    int Style(const TItemRef& item) const override;
    bool Edit(const TItemRef& item, const QString& text) override;

private:
    std::string module_;
    mutable std::unordered_map<const TCHValue*, bool> highlighted_;
};

}  // namespace localizer
