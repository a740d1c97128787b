// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ShownRows.h"

#include <algorithm>
#include <numeric>

namespace radio {

ShownRows ShownRows::All(int rows) {
    ShownRows shown;
    // A negative count gives no rows, and iota numbers the rest 1..rows, so every position equals
    // its grid row and nothing is a tail.
    shown.m_rows.resize(static_cast<std::size_t>(std::max(rows, 0)));
    std::iota(shown.m_rows.begin(), shown.m_rows.end(), 1);
    shown.m_visible = shown.Count();
    return shown;
}

ShownRows ShownRows::InUse(const ModelVariant& variant, const IChannelTable& table,
                           const std::vector<int>& keep) {
    ShownRows shown;
    const int first = FirstChannelRow(variant);
    // Rows before the first channel row are always shown. The search in `keep` is linear, so
    // duplicates in it do no harm.
    for (int r = 1; r <= variant.channelRows; ++r) {
        if (r < first || ChannelInUse(table, r) ||
            std::find(keep.begin(), keep.end(), r) != keep.end()) {
            shown.m_rows.push_back(r);
        }
    }
    if (shown.m_rows.empty() && variant.channelRows > 0) {
        // No channel in use and no current cell: the first row stays, so
        // the table is never without a row to click.
        shown.m_rows.push_back(1);
    }
    shown.m_visible = shown.Count();
    // The tail is every row after the last shown one; none of these is in use or kept. Example: 10
    // rows, first channel row 2, channels 2 and 5 in use, nothing kept: m_rows is 1,2,5,6..10,
    // m_visible 3, Count 8.
    for (int r = shown.m_rows.empty() ? 1 : shown.m_rows.back() + 1; r <= variant.channelRows;
         ++r) {
        shown.m_rows.push_back(r);
    }
    return shown;
}

bool ShownRows::IsShown(int row) const {
    // Binary search needs m_rows ascending, which both loops of InUse and the iota of All keep;
    // only the visible prefix counts as shown.
    return std::binary_search(m_rows.begin(), m_rows.begin() + m_visible, row);
}

bool ShownRows::HasPosition(int row) const {
    return std::binary_search(m_rows.begin(), m_rows.end(), row);
}

int ShownRows::GridRow(int pos) const {
    if (pos <= 0) {
        return 0;
    }
    if (pos > Count()) {
        // Past the last shown row: the rows after it, as if shown.
        return (m_rows.empty() ? 0 : m_rows.back()) + pos - Count();
    }
    return m_rows[static_cast<std::size_t>(pos - 1)];
}

int ShownRows::PositionAtOrAfter(int row) const {
    // Same rows: grid row 3 is hidden, lower_bound stops at index 2, so the result is position 3
    // (grid row 5).
    return static_cast<int>(std::lower_bound(m_rows.begin(), m_rows.end(), row) - m_rows.begin()) +
           1;
}

int ShownRows::PositionAtOrBefore(int row) const {
    // Grid row 3 gives upper_bound index 2, that is position 2 (grid row 2).
    return static_cast<int>(std::upper_bound(m_rows.begin(), m_rows.end(), row) - m_rows.begin());
}

ModelVariant ShownRows::Narrowed(const ModelVariant& variant) const {
    ModelVariant narrowed = variant;
    narrowed.channelRows = Count();
    return narrowed;
}

RowPlan ShownRows::ToGrid(const RowPlan& plan) const {
    if (plan.arrangement.Empty()) {
        return plan;
    }
    const ChannelArrangement& from = plan.arrangement;
    const int firstPos = from.first;
    const int lastPos = from.first + static_cast<int>(from.sources.size()) - 1;
    RowPlan out = plan;
    ChannelArrangement& to = out.arrangement;
    to.first = GridRow(firstPos);
    to.sources.clear();
    // Walks every grid row between the plan's first and last positions, so hidden rows inside the
    // range get an entry naming themselves.
    for (int row = to.first; row <= GridRow(lastPos); ++row) {
        if (!HasPosition(row)) {
            to.sources.push_back(row); // a hidden row stays as it is
            continue;
        }
        // The row has a position, so PositionAtOrAfter gives it exactly, and subtracting firstPos
        // indexes the shown plan's sources. A source of 0 stays 0 rather than becoming a heading
        // row.
        const int source =
            from.sources[static_cast<std::size_t>(PositionAtOrAfter(row) - firstPos)];
        to.sources.push_back(source == 0 ? 0 : GridRow(source));
    }
    return out;
}

PastePlan ShownRows::ToGrid(PastePlan plan) const {
    plan.firstRow = GridRow(plan.firstRow);
    for (PastePlan::RowTexts& row : plan.rows) {
        row.row = GridRow(row.row);
    }
    for (PasteRefusal& refusal : plan.refusals) {
        refusal.row = GridRow(refusal.row);
    }
    return plan;
}

std::string ShownTable::TextMatrix(int row, int col) const {
    return m_grid.TextMatrix(m_rows.GridRow(row), col);
}

void ShownTable::SetTextMatrix(int row, int col, const std::string& text) {
    m_grid.SetTextMatrix(m_rows.GridRow(row), col, text);
}

int ShownTable::Row() const {
    // A grid row after every listed row would give Count + 1; the clamp keeps the result a row of
    // this table.
    return std::min(m_rows.PositionAtOrAfter(m_grid.Row()), m_rows.Count());
}

} // namespace radio
