/*
 * Computes a weighted edit distance between two code-point sequences, counted in quarters, and
 * turns it into a similarity from 0 to 1. ReadableText first turns code-page bytes into code
 * points without accelerator marks. TextSimilarity calls BandedDistance with a limit of 4 quarters
 * per character of the longer text, which no pair of texts can exceed. TextSimilarityAtLeast
 * derives a smaller limit from the minimum, so BandedDistance can stop as soon as a row cannot
 * meet it. SimilarityPercent rounds the result down to whole percent.
 */
#include "memory/TextSimilarity.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "env/CodePage.h"

namespace localizer {
namespace {

// Distances in quarters, so the case step stays an integer.
constexpr int kStep = 4;
constexpr int kCaseStep = 1;

// Cost in quarters: 0 for equal code points, 1 when both fold to the same character ('A' and 'a'),
// 4 for any other pair.
int Replacement(char32_t a, char32_t b) {
    if (a == b) return 0;
    if (u_foldCase(static_cast<UChar32>(a), U_FOLD_CASE_DEFAULT) == u_foldCase(static_cast<UChar32>(b), U_FOLD_CASE_DEFAULT))
        return kCaseStep;
    return kStep;
}

// The weighted distance in quarters when it is at most limit, else a value above limit. Only the
// band of cells within limit / kStep of the diagonal can stay within the limit: each step off it
// is an insertion or deletion.
int BandedDistance(std::u32string_view a, std::u32string_view b, int limit) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    const int band = limit / kStep;
    // Each unit of length difference needs one insertion of 4 quarters, so a larger difference is
    // over the limit before any cell is computed.
    if (std::abs(n - m) > band) return limit + 1;
    const int beyond = limit + 1;
    // Cells outside the band hold limit + 1, so they never win a minimum but can still be
    // compared.
    std::vector<int> previous(static_cast<size_t>(m) + 1, beyond);
    std::vector<int> current(static_cast<size_t>(m) + 1, beyond);
    // The first row is j insertions of 4 quarters each, set only inside the band.
    for (int j = 0; j <= std::min(m, band); ++j) previous[static_cast<size_t>(j)] = j * kStep;
    for (int i = 1; i <= n; ++i) {
        const int from = std::max(1, i - band);
        const int to = std::min(m, i + band);
        std::fill(current.begin(), current.end(), beyond);
        // Column 0 is i deletions, which is inside the band only while i ≤ band.
        if (i <= band) current[0] = i * kStep;
        int rowBest = current[0];
        for (int j = from; j <= to; ++j) {
            const auto J = static_cast<size_t>(j);
            int cell = previous[J - 1] + Replacement(a[static_cast<size_t>(i - 1)], b[J - 1]);
            cell = std::min(cell, previous[J] + kStep);
            cell = std::min(cell, current[J - 1] + kStep);
            current[J] = std::min(cell, beyond);
            rowBest = std::min(rowBest, current[J]);
        }
        // Every path to the last cell crosses this row and costs never fall, so a row minimum
        // above the limit ends the work early.
        if (rowBest > limit) return beyond;
        std::swap(previous, current);
    }
    // After the last swap, previous holds row n; with an empty a it is still the first row.
    return previous[static_cast<size_t>(m)];
}

double Similarity(int quarters, size_t longer) {
    // "Open" against "open" is 1 quarter over 4 characters: 1 − 1/16 = 0.9375.
    return 1.0 - static_cast<double>(quarters) / (kStep * static_cast<double>(longer));
}

}  // namespace

std::u32string ReadableText(unsigned codePage, std::string_view text) {
    const std::u16string wide = AnsiToWide(codePage, text);
    std::u32string readable;
    readable.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        // A single '&' is dropped, including one at the very end of the text.
        if (c == u'&') {
            // "&&" is one ampersand; a single one marks the next character.
            if (i + 1 < wide.size() && wide[i + 1] == u'&') {
                readable += U'&';
                ++i;
            }
            continue;
        }
        // A high surrogate followed by a low one becomes one code point; a lone surrogate is kept
        // as it stands.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        readable += c;
    }
    return readable;
}

double TextSimilarity(std::u32string_view a, std::u32string_view b) {
    const size_t longer = std::max(a.size(), b.size());
    if (longer == 0) return 1.0;
    return Similarity(BandedDistance(a, b, static_cast<int>(longer) * kStep), longer);
}

double TextSimilarityAtLeast(std::u32string_view a, std::u32string_view b, double minimum) {
    const size_t longer = std::max(a.size(), b.size());
    if (longer == 0) return 1.0;
    // The allowed distance in quarters, for example minimum 0.75 with 8 characters gives 0.25 × 4
    // × 8 = 8.
    const double allowed = (1.0 - std::clamp(minimum, 0.0, 1.0)) * kStep * static_cast<double>(longer);
    // The small epsilon keeps a product such as 7.9999999 from flooring to 7.
    const int limit = static_cast<int>(std::floor(allowed + 1e-9));
    const int distance = BandedDistance(a, b, limit);
    // Any distance over the limit counts as limit + 1; since limit + 1 > allowed, the result lands
    // just below minimum.
    return Similarity(std::min(distance, limit + 1), longer);
}

// The epsilon lets 0.87, stored as 0.8699999…, still give 87.
int SimilarityPercent(double similarity) { return static_cast<int>(std::floor(similarity * 100.0 + 1e-9)); }

}  // namespace localizer
