#pragma once
// Auto-translation: the translation memory's proposals for an item's original, exact ones and
// fuzzy matches, offered in the dialog TfrmAutoTranslate ("Auto Translation"), which the front
// end provides.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "memory/FuzzyMatches.h"

namespace localizer {

class TdatTranslationHistory;

// A translation the memory proposes for an original: a known translation of the original itself
// (Exact, Score 100) or one of a fuzzy match's source.
struct TMemoryProposal {
    bool Exact = false;
    int Score = 100;  // SimilarityPercent of the source and the original
    std::string Source;
    std::string Translation;
    bool operator==(const TMemoryProposal&) const = default;
};

// The known translations of the original (GetTranslations), then the translations of its best
// fuzzyCount fuzzy matches of at least minimum percent, best first; a source equal to the
// original (ignoring the case of a-z) gives only the exact ones.
std::vector<TMemoryProposal> MemoryProposals(TdatTranslationHistory& history, const std::string& original,
                                             LangID language, size_t fuzzyCount = kDefaultFuzzyCount,
                                             int minimum = kDefaultFuzzyMinimum);

// The dialog's buttons "Skip", "Translate" and "Close".
enum class TAutoTranslateResult { Skip, Translate, Close };

// "AutoTranslate (All)" filling items without an exact proposal from their best fuzzy match of at
// least Minimum percent; such items become unclear, never translated.
struct TFuzzyFill {
    bool Enabled = false;
    int Minimum = kDefaultFuzzyMinimum;
};

class IAutoTranslateDialog {
public:
    virtual ~IAutoTranslateDialog() = default;
    // Shows the field name and original, lists the exact proposals and below them the fuzzy ones
    // with their scores, and puts the first proposal's translation (empty text when there is
    // none) into the translation edit.
    virtual void SetItem(const std::string& fieldName, const std::string& original,
                         const std::vector<TMemoryProposal>& proposals) = 0;
    // In a walk over all items: offers the choice of filling the next items from fuzzy matches.
    virtual void SetFuzzyFill(const TFuzzyFill& fill) = 0;
    virtual TAutoTranslateResult ShowModal() = 0;
    // The text of the translation edit.
    virtual std::string GetTranslation() = 0;
    // The choice of filling the next items as the dialog was left.
    virtual TFuzzyFill GetFuzzyFill() = 0;
};

using AutoTranslateDialogFactory = std::function<std::unique_ptr<IAutoTranslateDialog>()>;

struct TAutoTranslation {
    TAutoTranslateResult Result = TAutoTranslateResult::Skip;
    std::string Translation;  // with Translate: the new translation
    bool Unclear = false;     // filled from a fuzzy match without a question
};

// The common step of the auto-translation commands: without proposals the result is Skip and no
// dialog is shown. In a walk (fill given), a fillable item without an exact proposal whose best
// fuzzy match reaches the fill's minimum takes that match's first translation, Unclear, without
// a dialog; a shown dialog's choice of filling is written back to fill.
TAutoTranslation AutoTranslateItem(TdatTranslationHistory& history, LangID language,
                                   const AutoTranslateDialogFactory& createDialog, const std::string& fieldName,
                                   const std::string& original, const std::string& currentTranslation,
                                   TFuzzyFill* fill = nullptr, bool fillable = false);

// One item of a walk over the rows of a grid.
struct TAutoTranslateRow {
    std::string FieldName;
    std::string Original;
    std::string Translation;
    // Untranslated: filling it from a fuzzy match replaces no one's translation.
    bool Fillable = false;
};

// "AutoTranslate (All)": each row in turn, in order; rows whose item is missing, translated or
// protected come as nullopt and are passed. apply receives the row index and the translation
// taken, Unclear when it was filled from a fuzzy match. The walk ends after the row where the
// user pressed Close. fill starts as given and holds the user's last choice afterwards.
void AutoTranslateRows(TdatTranslationHistory& history, LangID language, const AutoTranslateDialogFactory& createDialog,
                       size_t rowCount, const std::function<std::optional<TAutoTranslateRow>(size_t row)>& eligibleRow,
                       const std::function<void(size_t row, const TAutoTranslation& taken)>& apply, TFuzzyFill& fill);

}  // namespace localizer
