// XLIFF and TMX on large inputs, each operation once in a forked child (time and peak memory):
// - TMX export of the translation memory of 1,000,000 source strings (bench/GeneratedMemory.h;
//   the 100,000 resource-string keys stay out), against bare SQLite reading the same rows (one
//   join in source order) and writing the same units with fprintf;
// - TMX import of a generated file of 1,000,000 units (one German translation each) into an empty
//   memory, and of 100,000 units to show that memory does not grow with the file, against the four
//   bare-SQLite statements of an addition for the same pairs in one transaction, and the import's
//   reading of the file alone;
// - XLIFF export and import of the generated project of 1,000 forms and 20,000 resource strings
//   (bench/GeneratedProject.h), against the tab-separated exchange file of the same project.
// Elapsed and processor time of the child; memory: the peak resident set over the resident set
// before the operation (bench/PeakMemory.h).
//
// Run: make bench && build-bench/bench/bench_interchange [xliff|tmx]
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "GeneratedMemory.h"
#include "GeneratedProject.h"
#include "PeakMemory.h"
#include "env/Application.h"
#include "env/RegularFile.h"
#include "interchange/MemoryTmxExport.h"
#include "interchange/MemoryTmxImport.h"
#include "interchange/TmxReader.h"
#include "interchange/TmxWriter.h"
#include "interchange/XliffReader.h"
#include "interchange/XliffWriter.h"
#include "memory/DatabaseLocation.h"
#include "memory/TdatTranslationHistory.h"
#include "model/exchange/ExchangeFileReader.h"
#include "model/exchange/ExchangeFileWriter.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using namespace bench;

constexpr int kImportUnits = 1000000;
constexpr int kSmallImportUnits = 100000;
constexpr int kForms = 1000;

double ChildrenProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs the work in a child and prints one line: elapsed, processor time, peak memory growth.
void Measure(const char* name, const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ChildrenProcessorSeconds();
    const MemoryUse memory = MeasureInChild([&](MemorySample& sample) {
        // The child starts with its parent's peak: reset it.
        std::ofstream("/proc/self/clear_refs") << "5";
        sample.beforeKB = StatusKilobytes("VmRSS");
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
            return false;
        }
        sample.Take();
        return true;
    });
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("| %s | %.2f s | %.2f s | %.1f MB |\n", name, elapsed, ChildrenProcessorSeconds() - cpu, memory.peakMB);
    std::fflush(stdout);
}

std::string Mb(const std::string& file) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(std::filesystem::file_size(file)) / 1048576.0);
    return text;
}

void WriteImportFile(const std::string& fileName, int units) {
    TTmxWriter writer(fileName, "en-US");
    for (int i = 0; i < units; ++i) writer.Unit({{{"en-US", Source(i)}, {"de-DE", Translation("Quelltext ", i)}}});
    writer.Finish();
}

// The peer of the export: the same rows in source order through one join, written as the same units.
void BareExport(const std::string& databaseFile, const std::string& fileName) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(databaseFile.c_str(), &db), db);
    FILE* out = std::fopen(fileName.c_str(), "w");
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">\n  <header srclang=\"en-US\"/>\n  <body>\n", out);
    Statement rows(db, "SELECT s.SourceString, t.LangId, t.Translation FROM StrIdx s JOIN TrnsHist t ON t.SourceStrID = "
                       "s.StrID WHERE s.SourceString NOT LIKE '''.ResourceString.%' ORDER BY s.SourceString, s.StrID");
    std::string last;
    while (rows.Step()) {
        const std::string source = DecodeDbLiteral(rows.Column(0));
        if (source != last) {
            if (!last.empty()) std::fputs("    </tu>\n", out);
            std::fprintf(out, "    <tu>\n      <tuv xml:lang=\"en-US\">\n        <seg>%s</seg>\n      </tuv>\n", source.c_str());
            last = source;
        }
        std::fprintf(out, "      <tuv xml:lang=\"%s\">\n        <seg>%s</seg>\n      </tuv>\n",
                     rows.Int64(1) == kGermany ? "de-DE" : "de-CH", DecodeDbLiteral(rows.Column(2)).c_str());
    }
    std::fputs("    </tu>\n  </body>\n</tmx>\n", out);
    std::fclose(out);
    sqlite3_close(db);
}

// The peer of the import: the four statements of an addition per pair in one transaction.
void BareImport(const std::string& databaseFile, int units) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(databaseFile.c_str(), &db), db);
    Check(sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    {
        BareAddition addition(db);
        addition.Begin();
        for (int i = 0; i < units; ++i) addition.Add(EncodeDbLiteral(Source(i)), EncodeDbLiteral(Translation("Quelltext ", i)));
        addition.Commit();
    }
    sqlite3_close(db);
}

void MemoryBenchmarks(const testing::TempDir& dir) {
    const std::filesystem::path full = dir.Path() / "full", empty = dir.Path() / "empty";
    std::filesystem::create_directories(full);
    CopyCachedMemory(full);
    const std::string exported = dir.File("memory.tmx"), peerExported = dir.File("peer.tmx");
    Measure("TMX export, memory of 1,000,000 sources", [&] {
        TdatCommon common(full.string());
        ExportMemoryToTmx(common.Database(), exported, 0x0409, {});
    });
    Measure("bare SQLite join written with fprintf (peer)", [&] { BareExport((full / kDatabaseFileName).string(), peerExported); });
    std::printf("exported file %s (peer %s)\n", Mb(exported).c_str(), Mb(peerExported).c_str());

    for (const int units : {kSmallImportUnits, kImportUnits}) {
        const std::string file = dir.File("import-" + std::to_string(units) + ".tmx");
        WriteImportFile(file, units);
        std::printf("import file of %d units: %s\n", units, Mb(file).c_str());
        const std::string label = "TMX import, " + std::to_string(units) + " new units";
        for (const bool peer : {false, true}) {
            std::filesystem::remove_all(empty);
            std::filesystem::create_directories(empty);
            { TdatCommon schema(empty.string()); }
            if (!peer) {
                Measure(label.c_str(), [&] {
                    TdatCommon common(empty.string());
                    TdatTranslationHistory memory(common);
                    const TTmxImportResult result = ImportTmxIntoMemory(memory, file, {});
                    if (result.Added != units) throw std::runtime_error("not all units added");
                });
            } else {
                Measure("bare SQLite, the same pairs (peer)", [&] { BareImport((empty / kDatabaseFileName).string(), units); });
            }
        }
        Measure("of which reading the file (the import's pass, no memory)", [&] { ReadTmxFile(file, {}); });
    }
}

struct OpenProject {
    explicit OpenProject(const GeneratedProject& generated) { project.Open(generated.dpr, true); }
    TProjectData project;
};

void ProjectBenchmarks() {
    GeneratedProject generated(kForms);
    const std::string xliff = generated.dir.File("Big_DEU.xlf"), exchange = generated.dir.File("Big_DEU.txt");
    TExchangeWriteOptions options;
    options.PropertyClasses = kStringProperties | kNumericProperties | kSymbolProperties;
    {
        OpenProject open(generated);
        WriteXliffFile(open.project, xliff, 0x0407, options);
        WriteExchangeFile(open.project, exchange, 0x0407, options);
    }
    std::printf("XLIFF %s, exchange file %s\n", Mb(xliff).c_str(), Mb(exchange).c_str());
    // Each child opens the project first; the open is measured alone and subtracted by the reader.
    Measure("open of the 1,000-form project alone", [&] { OpenProject open(generated); });
    Measure("open + XLIFF export", [&] {
        OpenProject open(generated);
        WriteXliffFile(open.project, xliff + ".out", 0x0407, options);
    });
    Measure("open + exchange file export (peer)", [&] {
        OpenProject open(generated);
        WriteExchangeFile(open.project, exchange + ".out", 0x0407, options);
    });
    class Accept : public TExchangeQuestions {
        TModalResult Warning(const std::string&) override { return TModalResult::mrOk; }
        TModalResult Confirmation(const std::string&) override { return TModalResult::mrAll; }
    };
    Measure("open + XLIFF import (merge, no save)", [&] {
        OpenProject open(generated);
        Accept questions;
        MergeXliffText(open.project, ReadRegularFile(xliff).value(), xliff, 0x0407, questions);
    });
    Measure("open + exchange file import (merge, no save) (peer)", [&] {
        OpenProject open(generated);
        Accept questions;
        MergeExchangeText(open.project, ReadRegularFile(exchange).value(), 0x0407, questions);
    });
}

}  // namespace
}  // namespace localizer

// With "xliff" or "tmx" only that half runs.
int main(int argc, char** argv) {
    using namespace localizer;
    const std::string only = argc > 1 ? argv[1] : "";
    if (!only.empty() && only != "xliff" && only != "tmx") {
        std::fprintf(stderr, "usage: %s [xliff|tmx]\n", argv[0]);
        return 2;
    }
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    std::printf("| operation | elapsed | processor | peak RSS growth |\n|---|---:|---:|---:|\n");
    if (only != "tmx") ProjectBenchmarks();
    if (only != "xliff") MemoryBenchmarks(dir);
    return 0;
}
