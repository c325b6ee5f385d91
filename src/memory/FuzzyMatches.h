#pragma once
// Fuzzy matches of the translation memory: the sources most alike a text (TextSimilarity) that
// have translations into a language. Candidates come from the store's trigram index; a store
// without it answers with no matches.
#include <cstddef>
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

class TMemoryQueries;

struct TFuzzyMatch {
    int Score = 0;  // SimilarityPercent
    double Similarity = 0;
    std::string Source;  // as the program holds it
    // Into the language: its own first, then those of the other variants of its primary
    // language, each text once.
    std::vector<std::string> Translations;
    bool operator==(const TFuzzyMatch&) const = default;
};

inline constexpr size_t kDefaultFuzzyCount = 5;
inline constexpr int kDefaultFuzzyMinimum = 70;

// The best count matches of text (as the program holds it) scoring at least minimum percent,
// best first (equal scores in the order of their sources' bytes). An empty text has none.
std::vector<TFuzzyMatch> FindFuzzyMatches(TMemoryQueries& memory, const std::string& text, LangID language,
                                          size_t count = kDefaultFuzzyCount, int minimum = kDefaultFuzzyMinimum);

}  // namespace localizer
