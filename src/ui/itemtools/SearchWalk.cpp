/*
 * Implements the wrapping walk shared by find and replace, and the cell test they use. Walk visits
 * each of rowCount rows at most once, starting after currentRow and wrapping to 0, and stops as
 * soon as its visitor returns false. FindStep stops at the first match. ReplaceStep keeps going
 * while no answer is Cancel, and past an applied replacement only while replacing all.
 */
#include "ui/itemtools/SearchWalk.h"

#include "env/TextSearch.h"
#include "ui/shared/TSearchSettings.h"

namespace localizer {
namespace {

template <typename Visit>
void Walk(size_t rowCount, int currentRow, Visit visit) {
    // With rowCount 4 and currentRow 2, the rows visited are 3, 0, 1, 2. With currentRow -1 or 3,
    // they are 0 to 3.
    size_t row = currentRow < 0 ? 0 : static_cast<size_t>(currentRow) + 1;
    for (size_t visited = 0; visited < rowCount; ++visited, ++row) {
        if (row >= rowCount) row = 0;
        if (!visit(row)) return;
    }
}

}  // namespace

bool CellMatches(std::string_view cell, std::string_view pattern, unsigned options, unsigned codePage) {
    // The search starts at position 1, and a result of 0 counts as no match.
    return FindText(pattern, cell, 1, options & soCaseSensitive, options & soWholeWords, codePage) != 0;
}

int FindStep(size_t rowCount, int currentRow, const std::function<bool(size_t row)>& matches) {
    int found = -1;
    Walk(rowCount, currentRow, [&](size_t row) {
        if (matches(row)) found = static_cast<int>(row);
        return found < 0;
    });
    return found;
}

int ReplaceStep(size_t rowCount, int currentRow, unsigned options, const TReplaceWalk& walk) {
    bool replaceAll = options & soReplaceAll;
    bool prompt = options & soPromptOnReplace;
    int lastFound = -1;
    Walk(rowCount, currentRow, [&](size_t row) {
        const std::optional<std::string> newText = walk.NewText(row);
        if (!newText) return true;
        lastFound = static_cast<int>(row);
        const TReplaceAnswer answer = prompt ? walk.Ask(row, *newText) : TReplaceAnswer::Yes;
        if (answer == TReplaceAnswer::Cancel) return false;
        // Answering No skips the row and keeps walking.
        if (answer == TReplaceAnswer::No) return true;
        walk.Apply(row, *newText);
        // All switches to replacing every remaining match without asking.
        if (answer == TReplaceAnswer::All) {
            replaceAll = true;
            prompt = false;
        }
        // Without replace-all, one applied replacement ends the walk, so each step replaces a
        // single item.
        return replaceAll;
    });
    return lastFound;
}

}  // namespace localizer
