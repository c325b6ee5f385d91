#pragma once
// The grid of the "Version Resource" page: each version string, its value and its translation.
#include "ui/pages/TItemPage.h"

namespace localizer {

class TVersionInfo;

class TVersionPage : public TItemPage {
    Q_OBJECT
public:
    explicit TVersionPage(QObject* parent);

    void Fill(TVersionInfo& info);

protected:
    std::string Cell(const TItemRef& item, int column) const override;
    int Style(const TItemRef& item) const override;
    bool Edit(const TItemRef& item, const QString& text) override;
};

}  // namespace localizer
