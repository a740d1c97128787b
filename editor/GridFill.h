// SPDX-License-Identifier: GPL-3.0-or-later
// Many cells at once, planned as a paste: Fill Down, Fill Series and one
// value typed into several cells of a column. Each cell goes through the
// same rules as a typed or pasted one, and a channel with a refused cell is
// left whole (see PlanPaste).
#pragma once

#include "editor/GridClipboard.h"

#include <string>
#include <vector>

namespace radio {

// What goes where, and the plan of pasting it.
struct FillPlan {
    TabRows cells;
    int row = 0;
    int col = 0;
    PastePlan plan;
};

// The texts of row `top`, columns left..right, into rows top+1..bottom.
FillPlan PlanFillDown(const ModelVariant& variant, const BandLimits& band, Language lang,
                      const IChannelTable& grid, int top, int left, int bottom, int right);

// Receive frequencies `rx` into consecutive channels from `row` on; a
// channel that was empty gets the same transmit frequency, one in use keeps
// its own.
FillPlan PlanFillSeries(const ModelVariant& variant, const BandLimits& band, Language lang,
                        const IChannelTable& grid, int row, const std::vector<std::string>& rx);

// One text into rows top..bottom of column `col`.
FillPlan PlanFillCells(const ModelVariant& variant, const BandLimits& band, Language lang,
                       const IChannelTable& grid, int top, int bottom, int col,
                       const std::string& text);

} // namespace radio
