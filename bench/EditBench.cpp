// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a full table in the real window (offscreen): undo and redo of a
// whole-table step, sorting, filling. A dealer does these on 199 channels;
// each should take well under 50 ms.
#include "editor/ChannelView.h"
#include "image/ChannelGrid.h"
#include "image/FrequencyCode.h"
#include "image/MemoryImage.h"
#include "shell/core/CommandIds.h"
#include "shell/core/SettingsStore.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/ProgrammerApp.h"
#include "shell/services/MessageBoxes.h"

#include <QApplication>
#include <QTableWidgetSelectionRange>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Message-box service that answers every request with Ok and shows nothing, so no dialog can stop
// the offscreen run waiting for a click.
class SilentBoxes : public radio::IMessageBoxes {
public:
    radio::MessageResult Show(const radio::MessageRequest&) override {
        return radio::MessageResult::Ok;
    }
};

// ProgramWrenV3 from the build folder, its table full of channels in a
// scrambled order.
struct Window {
    radio::CMemorySettingsStore settings;
    SilentBoxes messages;
    std::unique_ptr<CProgrammerApp> app;

    // Builds the WrenV3 programmer with in-memory settings and the silent boxes, writes a channel
    // into every grid row from 2 up to the variant's channelRows, then copies the grid into the
    // document image.
    Window() {
        radio::CServices services;
        services.settings = &settings;
        services.messages = &messages;
        services.recoveryFolder = RADIO_BENCH_RECOVERY_DIR;
        const radio::ModelVariant& v = radio::VariantFor(radio::Model::WrenV3);
        app = std::make_unique<CProgrammerApp>(v, RADIO_BIN_DIR "/ProgramWrenV3", services);
        app->InitInstance({}, false);
        CMSFlexGrid& grid = View().Grid();
        for (int r = 2; r <= v.channelRows; ++r) {
            // Scatters receive frequencies so the table is not already in order: (r * 7919) % 3700
            // lies in 0..3699, so frequencies run from 136000 to 172990 kHz in 10 kHz steps; for r
            // = 2, 15838 % 3700 = 1038, giving 136000 + 10380 = 146380 kHz.
            const int khz = 136000 + ((r * 7919) % 3700) * 10;
            // The kilohertz value is widened to 64 bits before the multiplication by 100 and
            // handed to FormatMHz.
            grid.SetTextMatrix(r, 1, radio::FormatMHz(static_cast<std::int64_t>(khz) * 100));
            // The second column copies the text just written to the first, so each channel has the
            // same frequency in both.
            grid.SetTextMatrix(r, 2, grid.TextMatrix(r, 1));
            grid.SetTextMatrix(r, 3, "88.5");
            grid.SetTextMatrix(r, 4, "None");
            grid.SetTextMatrix(r, 5, "High");
            grid.SetTextMatrix(r, 6, "Unlock");
            grid.SetTextMatrix(r, 7, "Yes");
            grid.SetTextMatrix(r, 8, "CH" + std::to_string(r));
        }
        // Brings the document image in line with the grid before any benchmark reads either of
        // them.
        View().GridToImage();
    }
    // Looks the view up through the main frame on each call, so it is usable only after
    // InitInstance has run.
    CChannelView& View() { return *app->MainFrame()->ActiveView(); }
    void SelectAll() {
        CMSFlexGrid& grid = View().Grid();
        grid.clearSelection();
        // Selects table-widget rows 1 through rowCount() - 1 in column 0.
        grid.setRangeSelected(QTableWidgetSelectionRange(1, 0, grid.rowCount() - 1, 0), true);
    }
};

// Made after the application object and gone before it.
std::unique_ptr<Window> g_window;

// Dereferences g_window, so it may be called only between its creation and its reset in main.
Window& TheWindow() {
    return *g_window;
}

// One whole-table step (a fill of every channel's tone), undone and redone.
void BM_UndoRedoWholeTable(benchmark::State& state) {
    Window& w = TheWindow();
    // The fill of rows 2 to 200 (199 rows) is recorded as one history step, so a single Undo
    // reverts all of them and a single Redo restores them.
    w.View().RecordChange(QStringLiteral("Fill"), [&] {
        for (int r = 2; r <= 200; ++r) {
            w.View().Grid().SetTextMatrix(r, 3, "100.0");
        }
    });
    // Only the undo and redo pair is timed. Each pass ends on Redo, so the tone column keeps
    // "100.0" for the benchmarks that follow in the same window.
    for (auto _ : state) {
        w.View().History().Undo();
        w.View().History().Redo();
    }
    state.SetLabel("one undo and one redo");
}

void BM_SortByRx(benchmark::State& state) {
    Window& w = TheWindow();
    const radio::ModelVariant& v = w.View().Variant();
    for (auto _ : state) {
        // The direction flag flips with the parity of state.iterations(), so successive plans
        // alternate between the two sort orders.
        const radio::RowPlan plan = radio::PlanSortChannels(
            v, w.View().Grid(), 2, v.channelRows, radio::SortKey::RxFrequency,
            state.iterations() % 2 == 1, w.View().ToneNames());
        // A local copy of the document image is rearranged, so the window stays unchanged and
        // every pass plans from the same grid.
        radio::Image image = w.View().GetDocument()->GetImage();
        radio::ArrangeChannels(v, image, plan.arrangement);
        // A fresh table is built and filled on each pass, so the figure covers the whole
        // image-to-table path but no widget.
        radio::CellTable table = radio::MakeChannelTable(v, radio::Language::English);
        radio::ImageToGrid(v, image, table, radio::Language::English);
        benchmark::DoNotOptimize(table);
    }
    state.SetLabel("plan, rearrange the image, table from it");
}

void BM_SortInTheWindow(benchmark::State& state) {
    Window& w = TheWindow();
    const radio::ModelVariant& v = w.View().Variant();
    for (auto _ : state) {
        const radio::RowPlan plan =
            radio::PlanSortChannels(v, w.View().Grid(), 2, v.channelRows,
                                    radio::SortKey::RxFrequency, true, w.View().ToneNames());
        // The grid is copied into the image, the image is rearranged and shown back in the grid,
        // all inside one recorded step, so the Undo that follows puts the unsorted table back for
        // the next pass.
        w.View().RecordChange(QStringLiteral("Sort"), [&] {
            w.View().GridToImage();
            radio::ArrangeChannels(v, w.View().GetDocument()->GetImage(), plan.arrangement);
            w.View().ImageToGrid();
        });
        w.View().History().Undo();
    }
    state.SetLabel("sort 199 channels as one step, then undo");
}

void BM_FillDownWholeTable(benchmark::State& state) {
    Window& w = TheWindow();
    // Row 2 gets a tone in column 3 and a code in column 4 before the loop, as the values at the
    // top of the filled range.
    w.View().Grid().SetTextMatrix(2, 3, "67.0");
    w.View().Grid().SetTextMatrix(2, 4, "D023N");
    for (auto _ : state) {
        w.View().Grid().clearSelection();
        // Table-widget rows 1 to 199 and columns 2 to 3: two columns of 199 channels, as the label
        // says. The range is selected again on every pass so each FillDown sees the same
        // selection.
        w.View().Grid().setRangeSelected(QTableWidgetSelectionRange(1, 2, 199, 3), true);
        w.View().FillDown();
        // Each fill is paired with an Undo so the table does not drift from pass to pass.
        w.View().History().Undo();
    }
    state.SetLabel("fill two columns of 199 channels, then undo");
}

// The benchmarks run in registration order on one shared window, so each one starts from what the
// previous one left, and times are reported in milliseconds.
BENCHMARK(BM_UndoRedoWholeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByRx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortInTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillDownWholeTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, because Qt picks its platform plugin when
    // the application object is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication has already removed the arguments it recognizes from argv, and the benchmark
    // library then takes its own flags from what is left.
    benchmark::Initialize(&argc, argv);
    g_window = std::make_unique<Window>();
    benchmark::RunSpecifiedBenchmarks();
    // Reset while the stack-allocated application is still alive, since the application is only
    // destroyed when main returns.
    g_window.reset();
    benchmark::Shutdown();
    return 0;
}
