#pragma once
// The walks of find and replace over a list of items (a grid's rows, the items of a project): from
// the item after the current one (the first when that is past the last), every item once, wrapping
// from the last to the first.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace localizer {

// A search text in a cell text, with the options' case and whole-word rules; case is compared in
// the code page of the cell (0: the system's ANSI code page).
bool CellMatches(std::string_view cell, std::string_view pattern, unsigned options, unsigned codePage = 0);

// The first row of the walk that matches; -1 when none does.
int FindStep(size_t rowCount, int currentRow, const std::function<bool(size_t row)>& matches);

enum class TReplaceAnswer { Yes, No, Cancel, All };

struct TReplaceWalk {
    // The replaced text of a row's cell; nothing when the row does not match.
    std::function<std::optional<std::string>(size_t row)> NewText;
    // Asked when prompting.
    std::function<TReplaceAnswer(size_t row, const std::string& newText)> Ask;
    std::function<void(size_t row, const std::string& newText)> Apply;
};

// Replaces along the walk as the options say (prompt, replace all); returns the last matching
// row visited, -1 when none.
int ReplaceStep(size_t rowCount, int currentRow, unsigned options, const TReplaceWalk& walk);

}  // namespace localizer
