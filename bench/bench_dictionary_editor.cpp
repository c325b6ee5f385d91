// The dictionary editor on the memory of 1,000,000 source strings (bench/GeneratedMemory.h, built
// once into the build directory and copied for the run), its window shown on the offscreen
// platform: opening it (the window, OpenDictionary, the first rows painted), Ctrl+End in the source
// grid (the last row current, the rows around it read and painted), choosing a language in the
// filter box (exact language, and all), and importing an ITE XML table of 100,000 new pairs through
// its Import action. The peer is bare SQLite on the same file in the same run doing the minimal
// equivalent: count the source strings and read the first 256 in primary-key order (open), the
// last 256 (Ctrl+End), each with the translations of the row shown current; the translations of a
// source with and without a language condition (filter); and the import's four statements per pair
// (bench/GeneratedMemory.h, BareAddition) for the same parsed pairs in one transaction.
//
// Time: each iteration's elapsed and thread processor time, the median reported. Memory: the peak
// resident set (VmHWM, reset through /proc/self/clear_refs after malloc_trim) over the resident set
// before one run of the operation, in MB.
//
// Run: make bench && build-bench/bench/bench_dictionary_editor
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedMemory.h"
#include "IterationTimes.h"
#include "ProcessStatus.h"
#include "env/Application.h"
#include "env/UserNotices.h"
#include "memory/ITEXMLFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ScriptedQuestions.h"
#include "ui/shared/TDataModules.h"
#include "ui/dialogs/TDictionaryEditorForm.h"
#include "ui/grids/TDBGrid.h"

namespace localizer {
namespace {

using namespace bench;

constexpr int kImported = 100000;
constexpr int kWindow = 256;

std::string ImportedSource(int i) {
    char text[64];
    std::snprintf(text, sizeof text, "Imported text %06d of the table", i);
    return text;
}
std::string ImportedTranslation(int i) { return "Importierter Text " + std::to_string(i); }

// Times the timed part of each iteration; median and largest in ms, elapsed and processor time.
void Timed(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& timed) {
    IterationTimes times;
    for (auto _ : state) {
        if (prepare) prepare();
        times.Time(state, timed);
    }
    state.counters["median_ms"] = IterationTimes::At(times.elapsed, 0.5) * 1e3;
    state.counters["max_ms"] = IterationTimes::At(times.elapsed, 1.0) * 1e3;
    state.counters["cpu_median_ms"] = IterationTimes::At(times.processor, 0.5) * 1e3;
}

// The ITE XML table of the import: one target locale (German), one package per pair.
void WriteITEFile(const std::string& fileName) {
    std::ofstream file(fileName, std::ios::binary);
    file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TTABLE>\n"
            "<HEAD><BASE-LOCALE>1033 ENU</BASE-LOCALE><TARGET-LOCALE>1031 DEU</TARGET-LOCALE></HEAD>\n";
    for (int i = 0; i < kImported; ++i)
        file << "<PACKAGE><STRING><ORIGINAL>\"" << ImportedSource(i) << "\"</ORIGINAL><TRANSLATION>\""
             << ImportedTranslation(i) << "\"</TRANSLATION></STRING></PACKAGE>\n";
    file << "</TTABLE>\n";
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Count;
        return false;
    }
};

// Hides an editor before deleting it: hiding moves the focus, and the editor answers that with
// its actions, which a window being deleted no longer has.
void Close(std::unique_ptr<TDictionaryEditorForm>& form) {
    if (form) form->hide();
    form.reset();
}

struct Dictionary {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    ScriptedQuestions questions;
    std::unique_ptr<TDataModules> data;
    std::unique_ptr<TDictionaryEditorForm> editor;  // the editor the scroll and filter benchmarks use
    sqlite3* bare = nullptr;
    std::string iteFile;

    Dictionary() {
        TheApplication().OnHint = [](const std::string&) {};
        CopyCachedMemory(dir.Path());
        data = std::make_unique<TDataModules>(dir.Path().string());
        Check(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &bare), bare);
        // As the memory's own connection: commits in write-ahead mode need no flush each.
        Check(sqlite3_exec(bare, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), bare);
        iteFile = dir.File("table.xml");
        WriteITEFile(iteFile);
    }
    ~Dictionary() {
        Close(editor);
        sqlite3_close(bare);
    }

    // A new editor window, shown and activated as the main window does, on its first rows; adds
    // the paint events of its source grid to paints.
    std::unique_ptr<TDictionaryEditorForm> Open(int* paints = nullptr) {
        auto form = std::make_unique<TDictionaryEditorForm>(data->DictionaryEdit, data->TranslationHistory);
        PaintCounter counter(form->dbgStrIdx().viewport());
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        // The activation opens the dictionary; without one (the platform's choice), the same call.
        if (!form->isActiveWindow()) {
            form->OpenDictionary();
            QApplication::processEvents();
        }
        if (paints) *paints += counter.Count;
        return form;
    }
    TDictionaryEditorForm& Editor() {
        if (!editor) editor = Open();
        return *editor;
    }
};

// Made on first use, destroyed before the application object.
std::unique_ptr<Dictionary> theDictionary;

Dictionary& TheDictionary() {
    if (!theDictionary) theDictionary = std::make_unique<Dictionary>();
    return *theDictionary;
}

QString CellText(TDBGrid& grid, int row, int column = 0) { return grid.model()->index(row, column).data().toString(); }

void Press(TDBGrid& grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&grid, &press);
    QApplication::processEvents();
}

const QString kFirstSource = QString::fromStdString(".ResourceString." + ResourceName(0));
const QString kLastSource = QString::fromStdString(Source(kMemorySources - 1));

void BM_OpenEditor(benchmark::State& state) {
    Dictionary& dictionary = TheDictionary();
    std::unique_ptr<TDictionaryEditorForm> form;
    state.counters["peak_MB"] = PeakGrowthMB([&] { form = dictionary.Open(); });
    int paints = 0;
    Timed(
        state, [&] { Close(form); },
        [&] { form = dictionary.Open(&paints); });
    TDBGrid& sources = form->dbgStrIdx();
    if (paints < static_cast<int>(state.iterations()) || sources.model()->rowCount() != kMemorySources || sources.currentIndex().row() != 0 ||
        CellText(sources, 0) != kFirstSource || form->dbgTrnsHist().model()->rowCount() != 2)
        state.SkipWithError("the editor did not open on the first source string");
    Close(form);
}

// Ctrl+End in the source grid, from the first row (Ctrl+Home, untimed).
void BM_ScrollToEnd(benchmark::State& state) {
    Dictionary& dictionary = TheDictionary();
    TDBGrid& sources = dictionary.Editor().dbgStrIdx();
    PaintCounter counter(sources.viewport());
    state.counters["peak_MB"] = PeakGrowthMB([&] { Press(sources, Qt::Key_End, Qt::ControlModifier); });
    Timed(
        state, [&] { Press(sources, Qt::Key_Home, Qt::ControlModifier); },
        [&] { Press(sources, Qt::Key_End, Qt::ControlModifier); });
    const int last = kMemorySources - 1;
    if (sources.currentIndex().row() != last || CellText(sources, last) != kLastSource ||
        sources.rowAt(sources.viewport()->height() - 1) != last || counter.Count == 0 ||
        dictionary.editor->dbgTrnsHist().model()->rowCount() != 2)
        state.SkipWithError("the last source string is not shown");
    Press(sources, Qt::Key_Home, Qt::ControlModifier);
}

// Chooses a language in the filter box (0: all), from the other choice (untimed); on the first row.
void BM_FilterLanguage(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    const int other = language == 0 ? kGermany : 0;
    TDictionaryEditorForm& editor = TheDictionary().Editor();
    QComboBox& box = editor.SelectedLanguageComboBox();
    const auto choose = [&](int id) {
        box.setCurrentIndex(box.findData(id));
        QApplication::processEvents();
    };
    state.counters["peak_MB"] = PeakGrowthMB([&] { choose(language); });
    Timed(state, [&] { choose(other); }, [&] { choose(language); });
    if (editor.dbgStrIdx().currentIndex().row() != 0 || box.currentData().toInt() != language ||
        editor.dbgTrnsHist().model()->rowCount() != (language == 0 ? 2 : 1))
        state.SkipWithError("the filter shows other translations");
}

// The editor's Import action on the ITE file (the file dialog answered by script).
void BM_ImportITE(benchmark::State& state) {
    Dictionary& dictionary = TheDictionary();
    TDictionaryEditorForm& editor = dictionary.Editor();
    state.counters["peak_MB"] = PeakGrowthMB([&] {
        Timed(state, nullptr, [&] {
            dictionary.questions.Files = {{QString::fromStdString(dictionary.iteFile)}};
            editor.Action("actImport")->trigger();
            QApplication::processEvents();
        });
    });
    state.counters["pairs/s"] = benchmark::Counter(kImported, benchmark::Counter::kIsRate);
    if (!dictionary.questions.Messages.empty() ||
        editor.dbgStrIdx().model()->rowCount() != kMemorySources + kImported ||
        CellText(editor.dbgStrIdx(), 0) != kFirstSource)
        state.SkipWithError("the import failed");
}

// The same file read and parsed only.
void BM_ReadITEXMLFile(benchmark::State& state) {
    Dictionary& dictionary = TheDictionary();
    int64_t pairs = 0;
    Timed(state, nullptr, [&] {
        ReadITEXMLFile(dictionary.iteFile, [&](const std::string&, const std::string&, LangID) { ++pairs; });
    });
    if (pairs != kImported * static_cast<int64_t>(state.iterations())) state.SkipWithError("pairs missing");
}

// --- The bare-SQLite peer on the same file ---

class BareWindow {
public:
    explicit BareWindow(sqlite3* db)
        : count_(db, "SELECT count(*) FROM StrIdx"),
          first_(db, "SELECT rowid, SourceString, StrID FROM StrIdx ORDER BY SourceString, StrID LIMIT ?"),
          last_(db, "SELECT rowid, SourceString, StrID FROM StrIdx ORDER BY SourceString DESC, StrID DESC LIMIT ?"),
          translations_(db, "SELECT rowid, SourceStrID, LangId, Translation FROM TrnsHist WHERE SourceStrID = ? "
                            "ORDER BY SourceStrID, LangId, Translation"),
          ofLanguage_(db, "SELECT rowid, SourceStrID, LangId, Translation FROM TrnsHist WHERE SourceStrID = ? "
                          "AND LangId = ? ORDER BY SourceStrID, LangId, Translation") {}

    int64_t Count() {
        count_.Step();
        const int64_t count = count_.Int64(0);
        count_.Reset();
        return count;
    }
    // The window's rows (source text and identifier); the translations of its first row.
    std::vector<std::pair<std::string, std::string>> Window(bool fromEnd, int& translations) {
        Statement& query = fromEnd ? last_ : first_;
        query.Int(1, kWindow);
        std::vector<std::pair<std::string, std::string>> rows;
        while (query.Step()) rows.emplace_back(DecodeDbLiteral(query.Column(1)), query.Column(2));
        query.Reset();
        translations = rows.empty() ? 0 : Translations(rows.front().second, 0);
        return rows;
    }
    int Translations(const std::string& id, int language) {
        Statement& query = language == 0 ? translations_ : ofLanguage_;
        query.Text(1, id);
        if (language != 0) query.Int(2, language);
        int rows = 0;
        for (; query.Step(); ++rows) DecodeDbLiteral(query.Column(3));
        query.Reset();
        return rows;
    }

private:
    Statement count_, first_, last_, translations_, ofLanguage_;
};

void BM_OpenEditor_BareSqlite(benchmark::State& state) {
    BareWindow bare(TheDictionary().bare);
    int64_t count = 0;
    int translations = 0;
    std::vector<std::pair<std::string, std::string>> rows;
    const auto open = [&] {
        count = bare.Count();
        rows = bare.Window(false, translations);
    };
    state.counters["peak_MB"] = PeakGrowthMB(open);
    Timed(state, nullptr, open);
    if (count != kMemorySources || rows.size() != kWindow || rows.front().first != kFirstSource.toStdString() ||
        translations != 2)
        state.SkipWithError("wrong rows");
}

void BM_ScrollToEnd_BareSqlite(benchmark::State& state) {
    BareWindow bare(TheDictionary().bare);
    int translations = 0;
    std::vector<std::pair<std::string, std::string>> rows;
    const auto scroll = [&] { rows = bare.Window(true, translations); };
    state.counters["peak_MB"] = PeakGrowthMB(scroll);
    Timed(state, nullptr, scroll);
    if (rows.size() != kWindow || rows.front().first != kLastSource.toStdString() || translations != 2)
        state.SkipWithError("wrong rows");
}

void BM_FilterLanguage_BareSqlite(benchmark::State& state) {
    const int language = static_cast<int>(state.range(0));
    BareWindow bare(TheDictionary().bare);
    int translations = 0;
    const std::string first = bare.Window(false, translations).front().second;
    const auto filter = [&] { translations = bare.Translations(first, language); };
    state.counters["peak_MB"] = PeakGrowthMB(filter);
    Timed(state, nullptr, filter);
    if (translations != (language == 0 ? 2 : 1)) state.SkipWithError("wrong rows");
}

// The parsed pairs added in one transaction; the rows are removed afterwards (untimed) so that the
// editor's import adds the same pairs to the same memory.
void BM_ImportITE_BareSqlite(benchmark::State& state) {
    Dictionary& dictionary = TheDictionary();
    std::vector<std::pair<std::string, std::string>> pairs;
    ReadITEXMLFile(dictionary.iteFile, [&](const std::string& source, const std::string& translation, LangID) {
        pairs.emplace_back(EncodeDbLiteral(source), EncodeDbLiteral(translation));
    });
    sqlite3* db = dictionary.bare;
    const auto maxRowid = [db](const char* table) {
        Statement query(db, (std::string("SELECT coalesce(max(rowid), 0) FROM ") + table).c_str());
        query.Step();
        return query.Int64(0);
    };
    const int64_t sources = maxRowid("StrIdx"), translations = maxRowid("TrnsHist");
    state.counters["peak_MB"] = PeakGrowthMB([&] {
        Timed(state, nullptr, [&] {
            BareAddition bare(db);
            bare.Begin();
            for (const auto& [source, translation] : pairs) bare.Add(source, translation, kGermany);
            bare.Commit();
        });
    });
    state.counters["pairs/s"] = benchmark::Counter(kImported, benchmark::Counter::kIsRate);
    BareWindow window(db);
    if (pairs.size() != kImported || window.Count() != kMemorySources + kImported)
        state.SkipWithError("pairs missing");
    const std::string remove = "DELETE FROM StrIdx WHERE rowid > " + std::to_string(sources) +
                               "; DELETE FROM TrnsHist WHERE rowid > " + std::to_string(translations);
    Check(sqlite3_exec(db, remove.c_str(), nullptr, nullptr, nullptr), db);
}

}  // namespace
}  // namespace localizer

using namespace localizer;

BENCHMARK(BM_OpenEditor)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditor_BareSqlite)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEnd)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEnd_BareSqlite)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterLanguage)->Arg(kGermany)->Arg(0)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterLanguage_BareSqlite)->Arg(kGermany)->Arg(0)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadITEXMLFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportITE_BareSqlite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportITE)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetWarningHandler([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    theDictionary.reset();
    benchmark::Shutdown();
    return 0;
}
