// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GridFill.h"

namespace radio {

namespace {

// Runs PlanPaste on `cells` before moving them into the result; the order matters, because after
// the move `cells` is empty and the plan would see nothing to paste.
FillPlan Planned(const ModelVariant& variant, const BandLimits& band, Language lang,
                 const IChannelTable& grid, int row, int col, TabRows cells) {
    FillPlan fill;
    fill.plan = PlanPaste(variant, band, lang, grid, row, col, cells);
    fill.cells = std::move(cells);
    fill.row = row;
    fill.col = col;
    return fill;
}

} // namespace

FillPlan PlanFillDown(const ModelVariant& variant, const BandLimits& band, Language lang,
                      const IChannelTable& grid, int top, int left, int bottom, int right) {
    // Copies only row `top`, so `source` holds at most one row. The loop repeats it once for each
    // row below. For example, top 3 and bottom 6 give three copies that land on rows 4 to 6. When
    // bottom equals top, `cells` stays empty.
    const TabRows source = CopyCells(grid, top, left, top, right);
    TabRows cells;
    for (int r = top + 1; r <= bottom && !source.empty(); ++r) {
        cells.push_back(source.front());
    }
    return Planned(variant, band, lang, grid, top + 1, left, std::move(cells));
}

FillPlan PlanFillSeries(const ModelVariant& variant, const BandLimits& band, Language lang,
                        const IChannelTable& grid, int row, const std::vector<std::string>& rx) {
    TabRows cells;
    for (std::size_t i = 0; i < rx.size(); ++i) {
        const int r = row + static_cast<int>(i);
        // A row counts as in use only when it lies within the channel rows and column 1, where rx
        // goes, shows text. The bound check keeps the lookup off rows past the channels.
        const bool inUse = r <= variant.channelRows && !grid.TextMatrix(r, 1).empty();
        cells.push_back({rx[i], inUse ? grid.TextMatrix(r, 2) : rx[i]});
    }
    return Planned(variant, band, lang, grid, row, 1, std::move(cells));
}

FillPlan PlanFillCells(const ModelVariant& variant, const BandLimits& band, Language lang,
                       const IChannelTable& grid, int top, int bottom, int col,
                       const std::string& text) {
    TabRows cells;
    for (int r = top; r <= bottom; ++r) {
        // Each row is a single cell, so the paste covers only column `col`, rows top to bottom
        // inclusive.
        cells.push_back({text});
    }
    return Planned(variant, band, lang, grid, top, col, std::move(cells));
}

} // namespace radio
