#pragma once
// How alike two texts are as a user reads them, the one measure of the memory's fuzzy matches.
//
// The texts are compared as sequences of Unicode characters (code points), with the accelerator
// marks left out: a single '&' goes, "&&" stands for one '&'. The edit distance d weighs each
// step: inserting or deleting a character costs 1, replacing a character by another costs 1,
// replacing a letter by the same letter in the other case (equal under Unicode simple case
// folding) costs 1/4. The similarity is 1 − d ÷ n, n the number of characters of the longer
// text; two empty texts are alike (1).
// So "Save changes to %s?" and "Save the changes to %s?" (4 inserted of 23) are 82.6 % alike,
// "&Open" and "open" 93.75 %, "Open" and "Close" 15 %.
#include <string>
#include <string_view>

namespace localizer {

// The characters a user reads of a text in a code page, without its accelerator marks.
std::u32string ReadableText(unsigned codePage, std::string_view text);
// The similarity of two readable texts, 0 to 1.
double TextSimilarity(std::u32string_view a, std::u32string_view b);
// The same in whole percent, rounded down: 87 for 0.8799.
int SimilarityPercent(double similarity);
// The similarity when it is at least minimum (0 to 1), else a value below minimum; cheaper than
// TextSimilarity for texts that differ much.
double TextSimilarityAtLeast(std::u32string_view a, std::u32string_view b, double minimum);

}  // namespace localizer
