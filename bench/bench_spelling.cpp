// "S&pelling (All)..." without corrections: the per-string work of the interactive check
// (accelerators stripped, words split, each checked by Hunspell) on 20,000 German cell texts,
// against a bare Hunspell loop over the same words.
#include <QApplication>

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"
#include "ui/spelling/TSpellCheckSession.h"
#include "ui/spelling/TSpellCheckerModule.h"

namespace {

constexpr const char* kAff = "/usr/share/hunspell/de_DE.aff";
constexpr const char* kDic = "/usr/share/hunspell/de_DE.dic";
constexpr size_t kStrings = 20000;

// Correct German words: dictionary stems that Hunspell accepts.
std::vector<std::string> GermanWords(Hunspell& hunspell, size_t count) {
    std::ifstream dic(kDic);
    std::vector<std::string> words;
    std::string line;
    // The first line of a Hunspell .dic file holds the word count, not a word, so it is read and
    // dropped.
    std::getline(dic, line);
    while (words.size() < count && std::getline(dic, line)) {
        // Affix flags follow the '/', so "Haus/ABC" yields "Haus"; a line without '/' gives npos
        // and is kept whole.
        const std::string stem = line.substr(0, line.find('/'));
        if (stem.size() > 2 && stem.find_first_of("0123456789.-'") == std::string::npos && hunspell.spell(stem))
            words.push_back(stem);
    }
    return words;
}

struct TCorpus {
    std::vector<QString> Texts;                // "&Wort Wort Wort ..." as typed into the grid
    std::vector<std::string> Words;            // every word of every text, UTF-8
    TCorpus() {
        Hunspell hunspell(kAff, kDic);
        const std::vector<std::string> pool = GermanWords(hunspell, 5000);
        for (size_t i = 0; i < kStrings; ++i) {
            QString text = "&";
            for (size_t w = 0; w < 4; ++w) {
                // The strides spread the four words of a text over the pool; with 5,000 words,
                // text 1 takes words 7, 138, 269 and 400.
                const std::string& word = pool[(i * 7 + w * 131) % pool.size()];
                Words.push_back(word);
                // Words are joined by single spaces with none after the last, giving "&A B C D".
                text += QString::fromStdString(word) + (w < 3 ? " " : "");
            }
            Texts.push_back(text);
        }
    }
};

const TCorpus& Corpus() {
    // Built once, on first use, and shared by both benchmarks, so building it never falls inside a
    // timed loop.
    static TCorpus corpus;
    return corpus;
}

void BM_SpellingAllNoCorrections(benchmark::State& state) {
    localizer::testing::TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    std::filesystem::create_directories(dir.File("spelling/DEU"));
    // The module receives a path under bin, and this config names the system affix and dictionary
    // files.
    std::ofstream(dir.File("spelling/DEU/spell.cfg")) << "Affix=" << kAff << "\nDictionary=" << kDic << "\n";
    const TCorpus& corpus = Corpus();
    for (auto _ : state) {
        // The module is constructed on each iteration, so its loading is timed, just as the bare
        // loop times constructing Hunspell.
        localizer::TSpellCheckerModule module(dir.File("bin/localizer"));
        size_t corrected = 0;
        for (const QString& text : corpus.Texts) corrected += module.CheckText(0x0407, true, text, nullptr).has_value();
        benchmark::DoNotOptimize(corrected);
    }
    // Items are texts, not words.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.Texts.size()));
}

void BM_BareHunspellLoop(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    for (auto _ : state) {
        Hunspell hunspell(kAff, kDic);
        size_t correct = 0;
        for (const std::string& word : corpus.Words) correct += hunspell.spell(word);
        benchmark::DoNotOptimize(correct);
    }
    // kStrings items, although 80,000 words are spelled, so items per second compares per text
    // with the module's run.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kStrings));
}

// Process CPU time and real time also count work done on other threads.
BENCHMARK(BM_SpellingAllNoCorrections)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_BareHunspellLoop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets QApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
