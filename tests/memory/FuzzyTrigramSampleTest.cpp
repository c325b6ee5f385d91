#include "memory/FuzzyTrigramSample.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace localizer {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<int64_t>;

// Four sampled sources standing for 120,000: each one found stands for 30,000 sources, above the
// posting budget.
TFuzzyTrigramSample FourSampled() {
    return TFuzzyTrigramSample({{"1", {"the", "abc"}}, {"2", {"the", "xyz"}}, {"3", {"the"}}, {"4", {"qqq"}}}, 120000, 500);
}

TEST(FuzzyTrigramSampleTest, EstimatesHoldersFromTheSampleAndOrdersByRarity) {
    const TFuzzyTrigramSample sample = FourSampled();
    EXPECT_DOUBLE_EQ(sample.Documents("the"), 90000);
    EXPECT_DOUBLE_EQ(sample.Documents("abc"), 30000);
    EXPECT_DOUBLE_EQ(sample.Documents("new"), 0);
    EXPECT_EQ(sample.ByRarity({"the", "abc", "new", "xyz"}), (Strings{"new", "abc", "xyz", "the"}));
    EXPECT_EQ(RareTrigrams(sample, {"the", "abc", "new"}), Strings{"new"});
    EXPECT_EQ(RareTrigrams(TFuzzyTrigramSample({{"1", {"abc"}}, {"2", {"the"}}}, 30000, 2), {"abc", "the", "new"}),
              (Strings{"new", "abc"}))
        << "15,000 holders of abc fit the budget, with the 15,000 of the next they do not";
}

TEST(FuzzyTrigramSampleTest, SamplesAgainWhenTheSizeChangedByAQuarter) {
    EXPECT_TRUE(TFuzzyTrigramSample().Outdated(0));
    const TFuzzyTrigramSample sample({}, 0, 1000);
    EXPECT_FALSE(sample.Outdated(1000));
    EXPECT_FALSE(sample.Outdated(1200));
    EXPECT_TRUE(sample.Outdated(1300));
    EXPECT_TRUE(sample.Outdated(700));
    EXPECT_FALSE(TFuzzyTrigramSample({}, 0, 10).Outdated(60)) << "a few sources more";
    EXPECT_TRUE(TFuzzyTrigramSample({}, 0, 10).Outdated(100));
}

// The postings of a few trigrams; each trigram asked is noted.
struct FakeIndex {
    std::map<std::string, Rows> postings;
    Strings asked;
    Rows operator()(const std::string& trigram, int64_t limit) {
        asked.push_back(trigram);
        Rows rows = postings[trigram];
        if (static_cast<int64_t>(rows.size()) > limit + 1) rows.resize(static_cast<size_t>(limit + 1));
        return rows;
    }
};

TEST(FuzzyTrigramSampleTest, RanksRowsByRareTrigramsSharedAndNeverReadsAFrequentOne) {
    const TFuzzyTrigramSample sample = FourSampled();
    FakeIndex index{{{"new", {7, 3, 9}}, {"zzz", {9, 12}}, {"abc", {12, 3}}, {"the", {1, 2}}}, {}};
    const Rows ranked = RankedTrigramRows(sample, {"the", "abc", "new", "zzz"},
                                          [&](const std::string& t, int64_t n) { return index(t, n); }, 3);
    EXPECT_EQ(ranked, (Rows{9, 3, 7})) << "two shared, then one, equal counts in row order";
    EXPECT_EQ(index.asked, (Strings{"new", "zzz"})) << "abc is estimated at 30,000 postings, above the budget";
}

TEST(FuzzyTrigramSampleTest, AnIndexHoldingMoreThanTheSampleSaysEndsTheReading) {
    const TFuzzyTrigramSample empty({}, 0, 0);
    FakeIndex index{{{"aaa", {5, 6}}, {"bbb", Rows(kFuzzyPostingBudget + 5, 8)}, {"ccc", {6}}}, {}};
    const Rows ranked = RankedTrigramRows(
        empty, {"aaa", "bbb", "ccc"}, [&](const std::string& t, int64_t n) { return index(t, n); }, 10);
    EXPECT_EQ(ranked, (Rows{5, 6})) << "the postings of bbb pass the budget: neither they nor ccc count";
    EXPECT_EQ(index.asked, (Strings{"aaa", "bbb"}));
}

TEST(FuzzyTrigramSampleTest, OffersTheSampledSourcesMostAlikeTheProbe) {
    const TFuzzyTrigramSample sample({{"a", {"the", "abc", "xyz"}}, {"b", {"the"}}, {"c", {"abc", "xyz"}}, {"d", {"qqq"}},
                                      {"e", {"xyz"}}},
                                     5, 5);
    EXPECT_EQ(sample.AlikeRows({"abc", "xyz", "the"}, {}, 3), (Strings{"a", "c", "b"}));
    EXPECT_EQ(sample.AlikeRows({"abc", "xyz", "the"}, {"a"}, 10), (Strings{"c", "b", "e"})) << "d shares none";
    EXPECT_EQ(sample.AlikeRows({"new"}, {}, 10), Strings{});
}

}  // namespace
}  // namespace localizer
