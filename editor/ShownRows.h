// SPDX-License-Identifier: GPL-3.0-or-later
// The rows the channel table shows when its empty channels are hidden.
//
// The editing commands then act on the channels the user sees: they are
// planned on a table made of the shown rows one after the other
// (ShownTable), as if the hidden ones were not there, and the plans are
// taken back to grid rows before they are applied. The empty rows after the
// last channel shown stay in that table, so that a paste or a fill can go on
// past the end of the list as it would with nothing hidden. With nothing
// hidden the two numberings are the same.
#pragma once

#include "editor/CellEditRules.h"
#include "editor/ChannelRows.h"
#include "editor/GridClipboard.h"
#include "image/Variant.h"

#include <vector>

namespace radio {

class ShownRows {
public:
    // Rows 1..rows, all shown.
    static ShownRows All(int rows);
    // The "Pr" row, every channel in use and the rows of `keep` (the
    // current row, so that the cursor never sits on a hidden row).
    static ShownRows InUse(const ModelVariant& variant, const IChannelTable& table,
                           const std::vector<int>& keep);

    // How many rows the commands see: those shown and the empty ones after
    // the last of them.
    int Count() const { return static_cast<int>(m_rows.size()); }
    // How many rows are shown, and which.
    int Visible() const { return m_visible; }
    bool IsShown(int row) const;
    // The grid row of shown position `pos` (1..Count); 0 stays 0 (the
    // headings).
    int GridRow(int pos) const;
    // The position of grid row `row`, or of the first shown row after it
    // when it is hidden (Count + 1 when there is none).
    int PositionAtOrAfter(int row) const;
    // ... or of the last shown row before it (0 when there is none).
    int PositionAtOrBefore(int row) const;

    // `variant` as the shown rows make it: as many rows as are shown. Only
    // for planning on a ShownTable; the image is laid out by the real one.
    ModelVariant Narrowed(const ModelVariant& variant) const;

    // Plans made on the shown rows, in grid rows. A rearrangement leaves the
    // hidden rows inside it where they are.
    RowPlan ToGrid(const RowPlan& plan) const;
    PastePlan ToGrid(PastePlan plan) const;

private:
    bool HasPosition(int row) const;

    std::vector<int> m_rows; // grid rows, ascending: the shown, then the tail
    int m_visible = 0;       // how many of them are shown
};

// A grid seen through its shown rows: row r of this table is the grid row
// of shown position r. The current cell is the grid's.
class ShownTable : public IGridCursor {
public:
    ShownTable(IGridCursor& grid, const ShownRows& rows) : m_grid(grid), m_rows(rows) {}

    std::string TextMatrix(int row, int col) const override;
    void SetTextMatrix(int row, int col, const std::string& text) override;
    int Row() const override;
    int Col() const override { return m_grid.Col(); }
    int Rows() const override { return m_rows.Count() + 1; }
    int Cols() const override { return m_grid.Cols(); }
    void SetRow(int row) override { m_grid.SetRow(m_rows.GridRow(row)); }
    void SetCol(int col) override { m_grid.SetCol(col); }

private:
    IGridCursor& m_grid;
    const ShownRows& m_rows;
};

} // namespace radio
