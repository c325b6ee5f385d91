/*
 * Shows one form module's translatable properties in a grid page: path, property class, original,
 * state and translation. Fill keeps the module's name for messages and resets the highlight cache.
 * Style colours untranslated rows using a highlight test cached per value. Edit refuses text that
 * does not convert, or a numeric property's invalid value, before storing a translation.
 */
#include "ui/pages/TFormsPage.h"

#include "env/Format.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/NumericValue.h"
#include "model/forms/TComponentHelper.h"
#include "ui/shared/TQuestions.h"
#include "ui/text/UiText.h"

namespace localizer {

TFormsPage::TFormsPage(QObject* parent) : TItemPage(TMainPage::Forms, {0, 2, 4}, 5, 3, -1, parent) {}

void TFormsPage::Fill(const std::string& module, std::vector<TFormItem> items) {
    module_ = module;
    // Cached results belong to the previous module's values, so they are dropped.
    highlighted_.clear();
    SetItems({items.begin(), items.end()});
}

std::string TFormsPage::Cell(const TItemRef& item, int column) const {
    const TFormItem& property = std::get<TFormItem>(item);
    switch (column) {
        case 0: return property.Path;
        case 1: return PropertyClassLabel(PropertyClassOf(property.Value->PropType));
        case 2: return property.Value->Original();
        case 3: return StateText(property.Value->State);
        default: return property.Value->Translation();
    }
}

int TFormsPage::Style(const TItemRef& item) const {
    const TFormItem& property = std::get<TFormItem>(item);
    const int32_t state = property.Value->State;
    // Translated and other non-untranslated rows, and pages without an IsHighlighted test, never
    // consult the cache.
    if (state != tsUntranslated || !IsHighlighted) return StateStyle(state, false);
    auto known = highlighted_.find(property.Value);
    // The test runs once per value, on its path, and the cache then answers until the next Fill.
    if (known == highlighted_.end()) known = highlighted_.emplace(property.Value, IsHighlighted(property.Path)).first;
    return StateStyle(state, known->second);
}

bool TFormsPage::Edit(const TItemRef& item, const QString& text) {
    const TFormItem& property = std::get<TFormItem>(item);
    // Text that cannot be converted to translation bytes is refused silently.
    const std::optional<std::string> bytes = TranslationBytes(text);
    if (!bytes) return false;
    // An invalid numeric value is reported with its bytes, path and module, decoded in the
    // editable column's code page, and nothing is stored.
    if (!IsValidNumericValue(*property.Value, *bytes)) {
        const std::string message = Format(SInvalidNumericValue, {*bytes, property.Path, module_});
        Questions().MessageDlg(AnsiToQString(CodePageOf(EditableColumn()), message), TMsgDlgType::mtError, mbOK);
        return false;
    }
    property.Value->SetTranslation(*bytes);
    return true;
}

}  // namespace localizer
