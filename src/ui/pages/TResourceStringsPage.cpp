/*
 * Lists every resource string of a TResourceStringsHelper as a page item and maps the six columns:
 * identifier, name, original, state, dictionary flag and translation. The tools read name column
 * 1, original column 2 and translation column 5. The state is in column 3 and the dictionary flag
 * in column 4.
 */
#include "ui/pages/TResourceStringsPage.h"

#include "model/forms/FormModelTypes.h"
#include "model/project/TResourceStringsHelper.h"

namespace localizer {

TResourceStringsPage::TResourceStringsPage(QObject* parent)
    : TItemPage(TMainPage::ResourceStrings, {1, 2, 5}, 6, 3, 4, parent) {}

void TResourceStringsPage::Fill(TResourceStringsHelper& strings) {
    std::vector<TItemRef> items;
    items.reserve(strings.Count());
    // Items are pointers into the helper, so the helper has to outlive the page's items or be
    // filled in again.
    for (size_t i = 0; i < strings.Count(); ++i) items.emplace_back(&strings.Item(i));
    SetItems(std::move(items));
}

void TResourceStringsPage::ToggleDictionary(size_t row) {
    // A row that holds no resource string, such as the empty item, is ignored.
    if (auto* const* string = std::get_if<TResourceStrListItem*>(&Item(row))) {
        TResourceStrListItem* item = *string;
        item->SetDictionary(!item->Dictionary());
        RefreshRow(row);
    }
}

std::string TResourceStringsPage::Cell(const TItemRef& item, int column) const {
    const TResourceStrListItem& string = *std::get<TResourceStrListItem*>(item);
    switch (column) {
        case 0: return std::to_string(string.Identifier());
        case 1: return string.Name();
        case 2: return string.Original();
        case 3: return StateText(string.State());
        case 4: return string.Dictionary() ? "y" : "n";
        default: return string.Translation();
    }
}

int TResourceStringsPage::Style(const TItemRef& item) const {
    return StateStyle(std::get<TResourceStrListItem*>(item)->State(), false);
}

bool TResourceStringsPage::Edit(const TItemRef& item, const QString& text) {
    TResourceStrListItem& string = *std::get<TResourceStrListItem*>(item);
    // Protected strings refuse every edit. So does text that TranslationBytes rejects, and only
    // after both checks is the translation stored.
    if (string.State() == tsProtected) return false;
    // TranslationBytes is called without a check, so it must be set before the first edit.
    const std::optional<std::string> bytes = TranslationBytes(text);
    if (!bytes) return false;
    string.SetTranslation(*bytes);
    return true;
}

}  // namespace localizer
