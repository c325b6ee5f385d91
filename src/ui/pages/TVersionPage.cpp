/*
 * Lists the labels of a TVersionInfo as page items in four columns: key, value, a translated flag
 * and the translation. The page has no dictionary column, which is why -1 is passed, and an edit
 * stores the bytes from TranslationBytes straight into the label's Translation.
 */
#include "ui/pages/TVersionPage.h"

#include "model/project/TVersionInfo.h"

namespace localizer {

TVersionPage::TVersionPage(QObject* parent) : TItemPage(TMainPage::Version, {0, 1, 3}, 4, 2, -1, parent) {}

void TVersionPage::Fill(TVersionInfo& info) {
    std::vector<TItemRef> items;
    for (size_t i = 0; i < info.Count(); ++i) items.emplace_back(&info.Label(i));
    SetItems(std::move(items));
}

std::string TVersionPage::Cell(const TItemRef& item, int column) const {
    const TVersionInfoLabel& label = *std::get<TVersionInfoLabel*>(item);
    switch (column) {
        case 0: return label.Key;
        case 1: return label.Value;
        case 2: return label.IsTranslated() ? "1" : "0";
        default: return label.Translation;
    }
}

// A label is drawn either as translated (3) or in the plain style (1); it has no unclear or
// protected state.
int TVersionPage::Style(const TItemRef& item) const { return std::get<TVersionInfoLabel*>(item)->IsTranslated() ? 3 : 1; }

bool TVersionPage::Edit(const TItemRef& item, const QString& text) {
    // No state is checked first, so every label can be edited as long as TranslationBytes accepts
    // the text.
    const std::optional<std::string> bytes = TranslationBytes(text);
    if (!bytes) return false;
    std::get<TVersionInfoLabel*>(item)->Translation = *bytes;
    return true;
}

}  // namespace localizer
