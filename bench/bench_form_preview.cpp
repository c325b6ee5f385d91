// The form preview (TFormPreview, shown on the offscreen platform at 1000×700) on a generated form
// of 100 controls (labels with and without AutoSize, buttons, check boxes, radio buttons, edits,
// combo boxes, group boxes, panels, a page control with three sheets, a list view with columns, a
// status bar with panels), every text translated to a German-like text 1.4 times as long, so
// about a third of the controls are outlined red:
// - layout and drawing: the form laid out again (BuildFormLayout with FreeType measurement, the
//   fit of every text) and the canvas repainted, as after a language switch or a typed translation;
// - drawing alone (the layout kept), as after a scroll, a zoom or a selection, at 100 % and 200 %.
// Beside them the engine's part alone in the same run: BuildFormLayout and TranslationOverflow of
// every text, which localizer-check runs per form.
//
// Time: wall time from a steady clock per interaction (manual time), the repaint synchronous.
//
// Run: make bench && build-bench/bench/bench_form_preview
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "QuietBenchmarkMain.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/layout/FreeTypeTextMeasurer.h"
#include "model/layout/TProjectLayoutSources.h"
#include "model/layout/TextFit.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "tests/support/TestEnvironment.h"
#include "ui/grids/TDisplayStyles.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/pages/TFormsPage.h"
#include "ui/pages/TItemView.h"
#include "ui/preview/TFormPreview.h"
#include "ui/workbench/TWorkbench.h"

namespace localizer {
namespace {

// Children are counted as they are added: 57 after the three sheets, 80 once the status bar is in.
// The loop that stops at kControls - 1 then adds 19 right-column rows, for 99 children in all.
constexpr int kControls = 100;

// Built during static initialization, before the fixture that Shown() creates on first use, so it
// is destroyed after that fixture at exit.
testing::ScopedRegistry registry;

// Every entry in extra, and every nested child block, must already end in "\n", because the block
// is closed with a bare "end" line.
std::string Object(const std::string& name, const std::string& cls, int left, int top, int width, int height,
                   const std::string& extra, const std::string& children = "") {
    std::ostringstream out;
    out << "object " << name << ": " << cls << "\n Left = " << left << "\n Top = " << top << "\n Width = " << width
        << "\n Height = " << height << "\n" << extra << children << "end\n";
    return out.str();
}

// A form of kControls controls, counting the containers.
std::string GeneratedForm() {
    int count = 0;
    // Reads count by reference, so the caption ends in the current count. For example, the first
    // label gets " Caption = '&Customer 1'".
    const auto caption = [&](const char* word) {
        return " Caption = '&" + std::string(word) + " " + std::to_string(count) + "'\n";
    };
    // count goes up before the name is built, so the object Cn and its caption number agree. which
    // % 7 picks the class: which 9 gives 2, a TButton.
    const auto row = [&](int left, int top, int which) -> std::string {
        ++count;
        const std::string name = "C" + std::to_string(count);
        switch (which % 7) {
            case 0: return Object(name, "TLabel", left, top, 60, 13, caption("Customer"));
            case 1: return Object(name, "TLabel", left, top, 60, 13, " AutoSize = False\n" + caption("Street"));
            case 2: return Object(name, "TButton", left, top, 75, 25, caption("Apply"));
            case 3: return Object(name, "TCheckBox", left, top, 90, 17, caption("Express"));
            case 4: return Object(name, "TRadioButton", left, top, 90, 17, caption("Invoice"));
            case 5: return Object(name, "TEdit", left, top, 90, 21, " Text = 'Value " + std::to_string(count) + "'\n");
            default:
                return Object(name, "TComboBox", left, top, 90, 21,
                              " Items.Strings = (\n  'Cash'\n  'Card')\n Text = 'Cash'\n");
        }
    };
    std::string sheets;
    for (int sheet = 0; sheet < 3; ++sheet) {
        std::string children;
        // Three columns 120 apart and six rows 30 apart: i = 4 lands at left 128, top 38. Adding
        // sheet shifts the class mix on each sheet.
        for (int i = 0; i < 18; ++i) children += row(8 + (i % 3) * 120, 8 + (i / 3) * 30, i + sheet);
        // The sheet is counted after its 18 children, so the sheet captions read Page 19, Page 38
        // and Page 57.
        ++count;
        sheets += Object("Sheet" + std::to_string(sheet), "TTabSheet", 0, 0, 0, 0, caption("Page"), children);
    }
    ++count;
    const std::string pages = Object("Pages", "TPageControl", 8, 8, 380, 240, "", sheets);
    std::string group;
    // Two columns 110 apart, starting 20 down to clear the group box caption.
    for (int i = 0; i < 12; ++i) group += row(8 + (i % 2) * 110, 20 + (i / 2) * 30, i);
    ++count;
    const std::string box = Object("Group", "TGroupBox", 396, 8, 230, 210, caption("Delivery"), group);
    std::string panel;
    // which = 2 on every call, so the panel holds six buttons 100 apart.
    for (int i = 0; i < 6; ++i) panel += row(8 + i * 100, 8, 2);
    ++count;
    const std::string buttons = Object("Buttons", "TPanel", 8, 256, 620, 40, caption("Panel"), panel);
    ++count;
    const std::string list = Object(
        "Orders", "TListView", 8, 304, 620, 90,
        " Columns = <\n  item\n   Caption = 'Number'\n   Width = 80\n  end\n  item\n   Caption = 'Customer'\n"
        "   Width = 200\n  end\n  item\n   Caption = 'Amount'\n   Width = 70\n  end>\n ViewStyle = vsReport\n");
    ++count;
    const std::string status = Object("Status", "TStatusBar", 0, 0, 0, 19,
                                      " Panels = <\n  item\n   Text = 'Ready'\n   Width = 120\n  end\n  item\n"
                                      "   Text = 'No orders selected'\n   Width = 150\n  end>\n SimplePanel = False\n");
    // The right-hand column at left 640 wraps every 12 rows, because its top comes from count %
    // 12.
    std::string rest;
    while (count < kControls - 1) rest += row(640, 8 + (count % 12) * 30, count);
    // The containers come first, then the right column, all as direct children of the root form,
    // whose own properties give the client size and font.
    return "object Generated: TGenerated\n Left = 0\n Top = 0\n Caption = 'Generated orders'\n ClientHeight = 440\n"
           " ClientWidth = 760\n Font.Charset = DEFAULT_CHARSET\n Font.Height = -11\n Font.Name = 'MS Sans Serif'\n"
           " PixelsPerInch = 96\n TextHeight = 13\n" +
           pages + box + buttons + list + status + rest + "end\n";
}

// Each string item translated to a text 1.4 times as long.
void TranslateAll(TModuleHelper& module) {
    // Only values whose property class is pcString are changed. Missing values and other classes
    // are skipped.
    std::vector<std::string> paths;
    module.Root->ItemPaths(paths);
    for (const std::string& path : paths) {
        TCHValue* value = module.Root->FindValue(path);
        if (!value || PropertyClassOf(value->PropType) != TPropertyClass::pcString) continue;
        const std::string original = value->Original();
        // Integer division adds original.size() * 2 / 5 letters. A 20-character text gains 8 for
        // 28, which is 1.4 times. A 7-character one gains 2.
        value->SetTranslation(original + std::string(original.size() * 2 / 5, 'e'));
        value->State = tsTranslated;
    }
}

// Acts as the item view the preview consults. It owns the form file, module, page, grid and
// preview. Members are built in declaration order, so project exists before session and styles
// before the grid that takes its address. The preview is destroyed first and the temporary
// directory after the module.
struct Fixture : TItemView {
    Fixture() {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // TModuleHelper opens it.
        std::ofstream(dir.File("Generated.dfm"), std::ios::binary) << GeneratedForm();
        module = std::make_unique<TModuleHelper>(dir.File("Generated.dfm"), nullptr, false);
        TranslateAll(*module);
        page = std::make_unique<TFormsPage>(nullptr);
        grid = std::make_unique<TZRStringGrid>(page.get(), &styles, "ctlTranslatedProperties", nullptr);
        page->ShowIn(grid.get());
        // Built last, once the module is translated and the grid is attached to the page, so its
        // first layout sees the translated texts.
        preview = std::make_unique<TFormPreview>(session, *this);
        preview->resize(1000, 700);
        preview->show();
        // Lets the pending show and resize events run before any timing starts.
        QApplication::processEvents();
    }
    TItemPage* ShownItemPage() override { return page.get(); }
    TItemPage& ItemPage(TMainPage) override { return *page; }
    int CurrentLanguage() const override { return 0x0407; }
    unsigned TranslationCodePage() const override { return 1252; }
    TModuleHelper* ShownModule() override { return module.get(); }
    void RefillModule() override {}
    QWidget* DialogParent() override { return nullptr; }
    TWorkbench& Workbench() const override { return workbench; }
    void GoToUnit(size_t) override {}
    bool PassesFilters(const TCHValue&, const std::string&) override { return true; }

    // mutable because the const Workbench() hands out a non-const reference.
    mutable TWorkbench workbench;
    testing::TempDir dir;
    TProjectData project;
    TLanguageSession session{project};
    std::unique_ptr<TModuleHelper> module;
    std::unique_ptr<TFormsPage> page;
    TDisplayStyles styles;
    std::unique_ptr<TZRStringGrid> grid;
    std::unique_ptr<TFormPreview> preview;
};

Fixture& Shown() {
    // A function-local static is created on first call, inside a benchmark and thus after main's
    // QApplication exists. All three benchmarks share it, so zoom and layout state carry over
    // between them.
    static Fixture fixture;
    return fixture;
}

template <class Step>
void TimeEach(benchmark::State& state, Step&& step) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// Runs after the loop, so the counters describe the final state. A non-empty Problem() marks the
// whole run as an error instead of reporting its time.
void Describe(benchmark::State& state, Fixture& fixture) {
    state.counters["controls"] = static_cast<double>(fixture.preview->Layout().Controls.size());
    state.counters["marked"] = static_cast<double>(fixture.preview->MarkedControls().size());
    if (!fixture.preview->Problem().isEmpty()) state.SkipWithError(fixture.preview->Problem().toStdString().c_str());
}

void BM_PreviewLayoutAndDraw(benchmark::State& state) {
    Fixture& fixture = Shown();
    fixture.preview->SetZoom(100);
    TimeEach(state, [&] {
        // repaint() paints immediately instead of queuing an update, so the drawing falls inside
        // the timed interval together with whatever Invalidate discards.
        fixture.preview->Invalidate();
        fixture.preview->Canvas()->repaint();
    });
    Describe(state, fixture);
}

void BM_PreviewDraw(benchmark::State& state) {
    Fixture& fixture = Shown();
    // The untimed repaint absorbs the first paint after a zoom change, so the timed iterations see
    // a steady layout.
    fixture.preview->SetZoom(static_cast<int>(state.range(0)));
    fixture.preview->Canvas()->repaint();
    TimeEach(state, [&] { fixture.preview->Canvas()->repaint(); });
    Describe(state, fixture);
}

void BM_EngineLayoutAndFit(benchmark::State& state) {
    Fixture& fixture = Shown();
    // The measurer and sources are built outside the timed step, so only layout and fit are
    // measured.
    FreeTypeTextMeasurer measurer;
    const TProjectLayoutSources sources(fixture.project);
    TLayoutOptions options;
    size_t marked = 0;
    TimeEach(state, [&] {
        const TFormLayout layout = BuildFormLayout(*fixture.module, sources, measurer, options);
        // Reset per iteration, so the reported counter belongs to the last layout alone.
        marked = 0;
        // Counts texts, not controls. A control with several texts, such as a list view's columns,
        // can add more than one, so this may exceed the preview's marked count.
        for (const TLayoutControl& control : layout.Controls)
            for (const TLayoutText& text : control.Texts) marked += TranslationOverflow(measurer, control, text) ? 1 : 0;
    });
    state.counters["overflowing_texts"] = static_cast<double>(marked);
}

BENCHMARK(BM_PreviewLayoutAndDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
// range(0) gives the zoom percent: one run at 100 and one at 200.
BENCHMARK(BM_PreviewDraw)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_EngineLayoutAndFit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace localizer

int main(int argc, char** argv) {
    // Set before QApplication is constructed, because the platform plugin is chosen then. No
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // application stays alive on main's stack for the whole benchmark run, which every widget the
    // fixture creates needs.
    return localizer::bench::RunQuietBenchmarks(argc, argv);
}
