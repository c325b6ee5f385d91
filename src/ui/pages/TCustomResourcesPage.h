#pragma once
// The "Custom Resources" page: each custom resource file and the file that replaces it.
#include "ui/pages/TItemPage.h"

namespace localizer {

class TCustomResources;

class TCustomResourcesPage : public TItemPage {
    Q_OBJECT
public:
    explicit TCustomResourcesPage(QObject* parent);

    void Fill(TCustomResources& resources);

protected:
    std::string Cell(const TItemRef& item, int column) const override;
    int Style(const TItemRef& item) const override;
    bool Edit(const TItemRef& item, const QString& text) override;
};

}  // namespace localizer
