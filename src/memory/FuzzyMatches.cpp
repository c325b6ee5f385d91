/*
 * Finds the translation-memory sources most alike a text and gathers their translations into one
 * language. The store's index offers a pool of candidates, and each decoded source is scored
 * against the probe with TextSimilarityAtLeast, both sides as ReadableText in the system ANSI code
 * page. Survivors are sorted, then walked best first through TranslationsInto until count matches
 * that have translations are held.
 */
#include "memory/FuzzyMatches.h"

#include <algorithm>

#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "env/WideText.h"
#include "memory/TMemoryQueries.h"
#include "memory/TdatTranslationHistory.h"
#include "memory/TextSimilarity.h"

namespace localizer {
namespace {

// How many candidates the index offers per match asked for.
constexpr size_t kCandidatesPerMatch = 16;
// The pool is the larger of this floor and count times kCandidatesPerMatch: the default count of 5
// asks for max(64, 80) = 80 candidates, and a count of 2 still asks for 64.
constexpr size_t kLeastCandidates = 64;

// Exact-language rows come first, then rows whose low ten bits equal the primary id. The exact
// rows pass the second test too, but add drops them because a text is kept only when no kept text
// compares equal under CompareWideText.
std::vector<std::string> TranslationsInto(TMemoryQueries& memory, const std::string& id, LangID language) {
    const std::vector<TMemoryTranslation> rows = memory.SourceIdTranslations(id);
    const auto primary = static_cast<int32_t>(PrimaryLangId(language));
    std::vector<std::string> texts;
    const unsigned codePage = SystemAnsiCodePage();
    const auto add = [&](const TMemoryTranslation& row) {
        const std::string text = DecodeDbLiteral(row.Translation);
        const std::u16string wide = AnsiToWide(codePage, text);
        for (const std::string& known : texts)
            if (CompareWideText(AnsiToWide(codePage, known), wide) == 0) return;
        texts.push_back(text);
    };
    for (const TMemoryTranslation& row : rows)
        if (row.LangId == static_cast<int32_t>(language)) add(row);
    for (const TMemoryTranslation& row : rows)
        if ((row.LangId & 1023) == primary) add(row);
    return texts;
}

}  // namespace

std::vector<TFuzzyMatch> FindFuzzyMatches(TMemoryQueries& memory, const std::string& text, LangID language,
                                          size_t count, int minimum) {
    std::vector<TFuzzyMatch> matches;
    if (count == 0 || text.empty()) return matches;
    const unsigned codePage = SystemAnsiCodePage();
    const std::u32string probe = ReadableText(codePage, text);
    // minimum is clamped to 0..100 and made a fraction, so the similarity test can stop early on
    // sources that cannot reach it.
    const double least = std::clamp(minimum, 0, 100) / 100.0;
    struct Scored {
        double similarity;
        std::string source;
        std::string id;
    };
    std::vector<Scored> scored;
    for (const TFuzzyCandidate& candidate :
         memory.FuzzyCandidates(EncodeDbLiteral(text), std::max(kLeastCandidates, count * kCandidatesPerMatch))) {
        std::string source = DecodeDbLiteral(candidate.Source);
        if (source.starts_with(kResourceStringPrefix)) continue;
        const double similarity = TextSimilarityAtLeast(probe, ReadableText(codePage, source), least);
        if (SimilarityPercent(similarity) >= minimum) scored.push_back({similarity, std::move(source), candidate.Id});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.similarity != b.similarity ? a.similarity > b.similarity : a.source < b.source;
    });
    for (const Scored& candidate : scored) {
        if (matches.size() == count) break;
        std::vector<std::string> translations = TranslationsInto(memory, candidate.id, language);
        // A source without translations is skipped and does not use up a slot, so the next-best
        // source takes its place.
        if (translations.empty()) continue;
        matches.push_back({SimilarityPercent(candidate.similarity), candidate.similarity, candidate.source,
                           std::move(translations)});
    }
    return matches;
}

}  // namespace localizer
