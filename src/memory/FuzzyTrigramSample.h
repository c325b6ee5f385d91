#pragma once
// The candidate step of fuzzy matches shared by the stores. A random sample of the indexed sources
// estimates how many sources hold each trigram; the postings of a probe's rarest trigrams are read
// rarest first within a budget, so a trigram most sources hold is never read; when they yield
// fewer candidates than asked for, the sampled sources most alike the probe make up the rest.
// Trigrams and rows are in the store's own form (a row is a key the store fetches a source by).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace localizer {

struct TSampledSource {
    std::string Row;
    std::vector<std::string> Trigrams;  // distinct
};

// The postings of one probe read, at most, and how many sources are sampled.
inline constexpr int64_t kFuzzyPostingBudget = 20000;
inline constexpr size_t kFuzzySampleSize = 2000;

class TFuzzyTrigramSample {
public:
    TFuzzyTrigramSample() = default;
    // The sample and how many sources it stands for; size is the store's measure of its size
    // when sampled.
    TFuzzyTrigramSample(std::vector<TSampledSource> sources, double represented, double size);

    // Whether a store of this size is sampled anew: never sampled, or its size changed by more
    // than a quarter (and by more than a few sources).
    bool Outdated(double size) const;
    // The estimated number of indexed sources holding the trigram.
    double Documents(const std::string& trigram) const;
    // The trigrams, rarest first by estimate.
    std::vector<std::string> ByRarity(const std::vector<std::string>& trigrams) const;
    // Up to count sampled rows not in known, those sharing the most trigrams with the probe first;
    // rows sharing none are left out.
    std::vector<std::string> AlikeRows(const std::vector<std::string>& trigrams, const std::vector<std::string>& known,
                                       size_t count) const;

private:
    bool sampled_ = false;
    std::vector<TSampledSource> sources_;
    std::unordered_map<std::string, int> holding_;  // trigram → sampled sources holding it
    double scale_ = 0;  // sources per sampled source
    double size_ = 0;
};

// The rows sharing the most of the probe's rarest trigrams, up to limit, most shared first (equal
// counts in row order). postings(trigram, limit) gives the rows holding the trigram, up to
// limit + 1; a trigram whose postings would pass the remaining budget ends the reading.
using TTrigramPostings = std::function<std::vector<int64_t>(const std::string& trigram, int64_t limit)>;
std::vector<int64_t> RankedTrigramRows(const TFuzzyTrigramSample& sample, const std::vector<std::string>& trigrams,
                                       const TTrigramPostings& postings, size_t limit);

// The probe's rarest trigrams whose estimated postings add up to the budget at most, rarest first.
std::vector<std::string> RareTrigrams(const TFuzzyTrigramSample& sample, const std::vector<std::string>& trigrams);

}  // namespace localizer
