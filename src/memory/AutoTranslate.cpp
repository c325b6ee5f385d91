/*
 * Builds the memory's proposals for an original, exact translations first and then fuzzy ones, and
 * turns them into one decision per item: either a silent fill from the best fuzzy match or the
 * dialog's answer. AutoTranslateRows repeats that over grid rows and passes the same TFuzzyFill to
 * every item, so a choice left in one dialog governs the rows that follow.
 */
#include "memory/AutoTranslate.h"

#include <algorithm>

#include "env/AnsiCase.h"
#include "memory/TdatTranslationHistory.h"

namespace localizer {

std::vector<TMemoryProposal> MemoryProposals(TdatTranslationHistory& history, const std::string& original,
                                             LangID language, size_t fuzzyCount, int minimum) {
    std::vector<TMemoryProposal> proposals;
    std::vector<std::string> known;
    history.GetTranslations(original, language, known);
    for (std::string& translation : known) proposals.push_back({true, 100, original, std::move(translation)});
    // The original's own entry is among the fuzzy matches when the memory knows it.
    std::vector<TFuzzyMatch> matches = history.FuzzyMatches(original, language, fuzzyCount + 1, minimum);
    std::erase_if(matches, [&](const TFuzzyMatch& match) { return SameText(match.Source, original); });
    // FuzzyMatches was asked for one extra match so that dropping the original's own entry still
    // leaves fuzzyCount; when nothing was dropped, the extra one is cut here.
    if (matches.size() > fuzzyCount) matches.resize(fuzzyCount);
    for (const TFuzzyMatch& match : matches)
        for (const std::string& translation : match.Translations)
            proposals.push_back({false, match.Score, match.Source, translation});
    return proposals;
}

TAutoTranslation AutoTranslateItem(TdatTranslationHistory& history, LangID language,
                                   const AutoTranslateDialogFactory& createDialog, const std::string& fieldName,
                                   const std::string& original, const std::string& /*currentTranslation*/,
                                   TFuzzyFill* fill, bool fillable) {
    const std::vector<TMemoryProposal> proposals = MemoryProposals(history, original, language);
    if (proposals.empty()) return {};
    TAutoTranslation result;
    // Exact proposals come first, so a non-exact front means the memory knows no translation of
    // the original and the front is the best fuzzy match. With Minimum 80, a best score of 85
    // fills silently and 75 shows the dialog.
    if (fill && fill->Enabled && fillable && !proposals.front().Exact && proposals.front().Score >= fill->Minimum) {
        result.Result = TAutoTranslateResult::Translate;
        result.Translation = proposals.front().Translation;
        result.Unclear = true;
        return result;
    }
    const std::unique_ptr<IAutoTranslateDialog> dialog = createDialog();
    dialog->SetItem(fieldName, original, proposals);
    if (fill) dialog->SetFuzzyFill(*fill);
    result.Result = dialog->ShowModal();
    if (result.Result == TAutoTranslateResult::Translate) result.Translation = dialog->GetTranslation();
    // Written back so the next row of a walk sees the user's latest fill choice.
    if (fill) *fill = dialog->GetFuzzyFill();
    return result;
}

void AutoTranslateRows(TdatTranslationHistory& history, LangID language, const AutoTranslateDialogFactory& createDialog,
                       size_t rowCount, const std::function<std::optional<TAutoTranslateRow>(size_t row)>& eligibleRow,
                       const std::function<void(size_t row, const TAutoTranslation& taken)>& apply, TFuzzyFill& fill) {
    for (size_t row = 0; row < rowCount; ++row) {
        const std::optional<TAutoTranslateRow> item = eligibleRow(row);
        if (!item) continue;
        const TAutoTranslation result = AutoTranslateItem(history, language, createDialog, item->FieldName,
                                                          item->Original, item->Translation, &fill, item->Fillable);
        if (result.Result == TAutoTranslateResult::Translate) apply(row, result);
        // Skip just moves on to the next row; Close ends the walk without applying this row.
        if (result.Result == TAutoTranslateResult::Close) break;
    }
}

}  // namespace localizer
