// SPDX-License-Identifier: GPL-3.0-or-later
// ImageToGrid and GridToImage over a full table, for each programmer.
#include <ChannelCsv.h>
#include <ChannelGrid.h>
#include <MemoryImage.h>

#include <benchmark/benchmark.h>

namespace {

// A document whose every channel row is in use.
radio::Image FullImage(const radio::ModelVariant& v) {
    // Starts from the default image, writes frequencies and tones into rows 1 through channelRows
    // of a fresh English table, then converts the table into the image so every channel is
    // populated.
    radio::Image image = radio::MakeDefaultImage(v);
    radio::CellTable table = radio::MakeChannelTable(v, radio::Language::English);
    for (int r = 1; r <= v.channelRows; ++r) {
        table.SetTextMatrix(r, 1, "145.50000");
        table.SetTextMatrix(r, 2, "145.00000");
        table.SetTextMatrix(r, 3, "88.5");
        table.SetTextMatrix(r, 4, "D023N");
    }
    // Only columns 1 to 4 are set, so the other columns keep whatever MakeChannelTable put there.
    radio::GridToImage(v, table, image);
    return image;
}

void BM_ImageToGrid(benchmark::State& state, radio::Model model) {
    const radio::ModelVariant& v = radio::VariantFor(model);
    // The image and the table are built once, outside the loop, so only the conversion is timed.
    // Each pass overwrites the same table with the same content.
    radio::Image image = FullImage(v);
    radio::CellTable table = radio::MakeChannelTable(v, radio::Language::English);
    for (auto _ : state) {
        radio::ImageToGrid(v, image, table, radio::Language::English);
        // Keeps the compiler from discarding a conversion whose result is never read.
        benchmark::DoNotOptimize(table);
    }
}

void BM_GridToImage(benchmark::State& state, radio::Model model) {
    const radio::ModelVariant& v = radio::VariantFor(model);
    radio::Image image = FullImage(v);
    radio::CellTable table = radio::MakeChannelTable(v, radio::Language::English);
    // The table is filled from the image once, so each timed GridToImage writes the same values
    // back into the image they came from.
    radio::ImageToGrid(v, image, table, radio::Language::English);
    for (auto _ : state) {
        radio::GridToImage(v, table, image);
        benchmark::DoNotOptimize(image);
    }
}

void BM_ExportImport(benchmark::State& state, radio::Model model) {
    const radio::ModelVariant& v = radio::VariantFor(model);
    radio::Image image = FullImage(v);
    for (auto _ : state) {
        // A full round trip: the image is exported to CSV text and imported back into the same
        // image, with a new error string on every pass.
        const std::string csv = radio::ExportChannelCsv(v, image, radio::Language::English);
        std::string error;
        radio::ImportChannelCsv(v, csv, image, error);
        benchmark::DoNotOptimize(image);
    }
}

// Each capture registers a separate benchmark named by function and tag, with the model as its
// second argument. The CSV round trip is registered only for WrenV3.
BENCHMARK_CAPTURE(BM_ImageToGrid, Lark, radio::Model::Lark);
BENCHMARK_CAPTURE(BM_ImageToGrid, Wren, radio::Model::Wren);
BENCHMARK_CAPTURE(BM_ImageToGrid, WrenV2, radio::Model::WrenV2);
BENCHMARK_CAPTURE(BM_ImageToGrid, WrenV3, radio::Model::WrenV3);
BENCHMARK_CAPTURE(BM_GridToImage, Lark, radio::Model::Lark);
BENCHMARK_CAPTURE(BM_GridToImage, Wren, radio::Model::Wren);
BENCHMARK_CAPTURE(BM_GridToImage, WrenV2, radio::Model::WrenV2);
BENCHMARK_CAPTURE(BM_GridToImage, WrenV3, radio::Model::WrenV3);
BENCHMARK_CAPTURE(BM_ExportImport, WrenV3, radio::Model::WrenV3);

} // namespace
