/*
 * Estimates trigram frequencies from a sample of indexed sources, and uses them to choose which
 * postings a fuzzy search reads. The constructor counts, for each trigram, the sampled sources
 * holding it and a scale of sources per sampled source, and Documents multiplies the two. ByRarity
 * orders a probe's trigrams by that estimate. RankedTrigramRows and RareTrigrams spend
 * kFuzzyPostingBudget on the rarest trigrams first, and AlikeRows ranks the sampled sources
 * themselves.
 */
#include "memory/FuzzyTrigramSample.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace localizer {

TFuzzyTrigramSample::TFuzzyTrigramSample(std::vector<TSampledSource> sources, double represented, double size)
    : sampled_(true), sources_(std::move(sources)), size_(size) {
    for (const TSampledSource& source : sources_)
        for (const std::string& trigram : source.Trigrams) ++holding_[trigram];
    // An empty sample gets scale 0, so every estimate is 0. Example: 2000 sampled sources standing
    // for 50000 give a scale of 25, and a trigram held by 4 sampled sources is estimated at 100.
    scale_ = sources_.empty() ? 0 : represented / static_cast<double>(sources_.size());
}

bool TFuzzyTrigramSample::Outdated(double size) const {
    if (!sampled_) return true;
    const double change = std::abs(size - size_);
    // Both limits must be passed. From size 100, a change to 140 is under 64. From size 1000, a
    // change of 200 passes 64 but not 250, so only a change past 250 samples anew.
    return change > 64 && change > size_ / 4;
}

double TFuzzyTrigramSample::Documents(const std::string& trigram) const {
    const auto found = holding_.find(trigram);
    return found == holding_.end() ? 0 : found->second * scale_;
}

std::vector<std::string> TFuzzyTrigramSample::ByRarity(const std::vector<std::string>& trigrams) const {
    std::vector<std::pair<double, std::string>> estimated;
    for (const std::string& trigram : trigrams) estimated.emplace_back(Documents(trigram), trigram);
    // stable_sort keeps trigrams of equal estimate, such as the unsampled ones at 0, in the
    // probe's order.
    std::stable_sort(estimated.begin(), estimated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ordered;
    for (auto& [documents, trigram] : estimated) ordered.push_back(std::move(trigram));
    return ordered;
}

std::vector<std::string> TFuzzyTrigramSample::AlikeRows(const std::vector<std::string>& trigrams,
                                                        const std::vector<std::string>& known, size_t count) const {
    const std::unordered_set<std::string> probe(trigrams.begin(), trigrams.end());
    const std::unordered_set<std::string> skipped(known.begin(), known.end());
    std::vector<std::pair<int, const std::string*>> shared;
    for (const TSampledSource& source : sources_) {
        if (skipped.contains(source.Row)) continue;
        const auto n = std::count_if(source.Trigrams.begin(), source.Trigrams.end(),
                                     [&](const std::string& trigram) { return probe.contains(trigram); });
        if (n > 0) shared.emplace_back(static_cast<int>(n), &source.Row);
    }
    const size_t kept = std::min(count, shared.size());
    std::partial_sort(shared.begin(), shared.begin() + static_cast<std::ptrdiff_t>(kept), shared.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : *a.second < *b.second; });
    std::vector<std::string> rows;
    for (size_t i = 0; i < kept; ++i) rows.push_back(*shared[i].second);
    return rows;
}

std::vector<int64_t> RankedTrigramRows(const TFuzzyTrigramSample& sample, const std::vector<std::string>& trigrams,
                                       const TTrigramPostings& postings, size_t limit) {
    std::unordered_map<int64_t, int> shared;
    int64_t remaining = kFuzzyPostingBudget;
    for (const std::string& trigram : sample.ByRarity(trigrams)) {
        // The estimate is checked before reading and the real count after it. postings may return
        // remaining + 1 rows, so more than remaining means this trigram alone passes the budget,
        // and reading stops instead of going on to the next trigram.
        if (sample.Documents(trigram) > static_cast<double>(remaining)) break;
        const std::vector<int64_t> rows = postings(trigram, remaining);
        if (static_cast<int64_t>(rows.size()) > remaining) break;
        remaining -= static_cast<int64_t>(rows.size());
        for (int64_t row : rows) ++shared[row];
    }
    std::vector<std::pair<int64_t, int>> ranked(shared.begin(), shared.end());
    const size_t kept = std::min(limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                      [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    std::vector<int64_t> rows;
    for (size_t i = 0; i < kept; ++i) rows.push_back(ranked[i].first);
    return rows;
}

std::vector<std::string> RareTrigrams(const TFuzzyTrigramSample& sample, const std::vector<std::string>& trigrams) {
    std::vector<std::string> rare;
    double total = 0;
    for (std::string& trigram : sample.ByRarity(trigrams)) {
        total += sample.Documents(trigram);
        if (total > static_cast<double>(kFuzzyPostingBudget)) break;
        rare.push_back(std::move(trigram));
    }
    return rare;
}

}  // namespace localizer
