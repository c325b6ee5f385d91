#include "memory/AutoTranslate.h"

#include "memory/TdatTranslationHistory.h"

namespace localizer {

TAutoTranslation AutoTranslateItem(TdatTranslationHistory& history, LangID language,
                                   const AutoTranslateDialogFactory& createDialog, const std::string& fieldName,
                                   const std::string& original, const std::string& /*currentTranslation*/) {
    std::vector<std::string> known;
    history.GetTranslations(original, language, known);
    if (known.empty()) return {};
    const std::unique_ptr<IAutoTranslateDialog> dialog = createDialog();
    dialog->SetItem(fieldName, original, known);
    TAutoTranslation result;
    result.Result = dialog->ShowModal();
    if (result.Result == TAutoTranslateResult::Translate) result.Translation = dialog->GetTranslation();
    return result;
}

void AutoTranslateRows(TdatTranslationHistory& history, LangID language, const AutoTranslateDialogFactory& createDialog,
                       size_t rowCount, const std::function<std::optional<TAutoTranslateRow>(size_t row)>& eligibleRow,
                       const std::function<void(size_t row, const std::string& translation)>& apply) {
    for (size_t row = 0; row < rowCount; ++row) {
        const std::optional<TAutoTranslateRow> item = eligibleRow(row);
        if (!item) continue;
        const TAutoTranslation result =
            AutoTranslateItem(history, language, createDialog, item->FieldName, item->Original, item->Translation);
        if (result.Result == TAutoTranslateResult::Translate) apply(row, result.Translation);
        if (result.Result == TAutoTranslateResult::Close) break;
    }
}

}  // namespace localizer
