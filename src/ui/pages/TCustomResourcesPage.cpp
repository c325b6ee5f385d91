/*
 * Lists the project's custom resource files in a grid page, one row per resource, with a
 * translated flag and the replacement file's name, which is the only thing a user edits.
 */
#include "ui/pages/TCustomResourcesPage.h"

#include "model/project/TCustomResources.h"
#include "ui/text/UiText.h"

namespace localizer {

TCustomResourcesPage::TCustomResourcesPage(QObject* parent)
    : TItemPage(TMainPage::CustomResources, {0, 0, 2}, 3, 1, -1, parent) {}

void TCustomResourcesPage::Fill(TCustomResources& resources) {
    std::vector<TItemRef> items;
    // Each row holds a pointer into resources, so they must outlive the page's items.
    for (size_t i = 0; i < resources.Count(); ++i) items.emplace_back(&resources.Item(i));
    SetItems(std::move(items));
}

std::string TCustomResourcesPage::Cell(const TItemRef& item, int column) const {
    const TCustomResource& resource = *std::get<TCustomResource*>(item);
    switch (column) {
        case 0: return resource.FileName;
        // Column 1 reads "1" or "0" from IsTranslated.
        case 1: return resource.IsTranslated() ? "1" : "0";
        default: return resource.TranslatedFileName;
    }
}

int TCustomResourcesPage::Style(const TItemRef& item) const {
    return std::get<TCustomResource*>(item)->IsTranslated() ? 3 : 1;
}

// Every edit is accepted and stored as UTF-8.
bool TCustomResourcesPage::Edit(const TItemRef& item, const QString& text) {
    std::get<TCustomResource*>(item)->TranslatedFileName = Utf8(text);
    return true;
}

}  // namespace localizer
