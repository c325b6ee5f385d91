#pragma once
// Auto-translation: the known translations of an item's original offered in the dialog
// TfrmAutoTranslate ("Auto Translation"), which the front end provides.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

class TdatTranslationHistory;

// The dialog's buttons "Skip", "Translate" and "Close".
enum class TAutoTranslateResult { Skip, Translate, Close };

class IAutoTranslateDialog {
public:
    virtual ~IAutoTranslateDialog() = default;
    // Shows the field name and original, lists the known translations and puts the first of
    // them (empty text when there is none) into the translation edit.
    virtual void SetItem(const std::string& fieldName, const std::string& original,
                         const std::vector<std::string>& knownTranslations) = 0;
    virtual TAutoTranslateResult ShowModal() = 0;
    // The text of the translation edit.
    virtual std::string GetTranslation() = 0;
};

using AutoTranslateDialogFactory = std::function<std::unique_ptr<IAutoTranslateDialog>()>;

struct TAutoTranslation {
    TAutoTranslateResult Result = TAutoTranslateResult::Skip;
    std::string Translation;  // with Translate: the new translation
};

// The common step of the auto-translation commands: without known translations the result is
// Skip and no dialog is shown.
TAutoTranslation AutoTranslateItem(TdatTranslationHistory& history, LangID language,
                                   const AutoTranslateDialogFactory& createDialog, const std::string& fieldName,
                                   const std::string& original, const std::string& currentTranslation);

// One item of a walk over the rows of a grid.
struct TAutoTranslateRow {
    std::string FieldName;
    std::string Original;
    std::string Translation;
};

// "AutoTranslate (All)": each row in turn, in order; rows whose item is missing, translated or
// protected come as nullopt and are passed. apply receives the row index and the translation
// the user took. The walk ends after the row where the user pressed Close.
void AutoTranslateRows(TdatTranslationHistory& history, LangID language, const AutoTranslateDialogFactory& createDialog,
                       size_t rowCount, const std::function<std::optional<TAutoTranslateRow>(size_t row)>& eligibleRow,
                       const std::function<void(size_t row, const std::string& translation)>& apply);

}  // namespace localizer
