// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one row of a channel list: the grid texts it stands for in a
// programmer's channel table, or why that programmer cannot hold it.
#pragma once

#include "editor/ChannelFit.h"
#include "editor/ChannelListLayout.h"
#include "editor/ImageReview.h"

#include <optional>
#include <string>
#include <vector>

namespace radio::channel_list {

// What a grid cell of a row was made from, to name it in the report.
struct Source {
    ListColumn column = kListColumns;
    std::string text;
};

class RowReader {
public:
    RowReader(const std::vector<std::string>& cells, const std::array<int, kListColumns>& at)
        : m_cells(cells), m_at(at) {}
    // The cell of a column; empty when the list has no such column or the
    // row is short.
    std::string Raw(ListColumn c) const {
        const int i = m_at[static_cast<std::size_t>(c)];
        return i >= 0 && static_cast<std::size_t>(i) < m_cells.size()
                   ? m_cells[static_cast<std::size_t>(i)]
                   : std::string();
    }
    std::string Get(ListColumn c) const { return Trim(Raw(c)); }

private:
    const std::vector<std::string>& m_cells;
    const std::array<int, kListColumns>& m_at;
};

// A row that cannot be held: the list column and text at fault, and why.
struct Refusal {
    ListColumn column;
    std::string text;
    std::string reason;
};

// One row on its way into the grid.
struct RowPlan {
    std::vector<std::string> texts; // by grid column
    std::vector<Source> sources;    // by grid column
    std::vector<std::string> notes; // changes to report for this row
    bool narrow = false;            // NFM where the radio holds no bandwidth
    bool priority = false;          // Skip P
    bool named = false;             // a name where the radio holds none
};

// Turns the rows of a list into grid texts of one programmer, held to the
// target band.
class ListImporter {
public:
    ListImporter(const ModelVariant& v, const ProductBand& band);
    // The row's grid texts, or why it cannot be held.
    std::optional<Refusal> Plan(const RowReader& row, RowPlan& plan) const;
    // The row's texts through the rules every incoming channel passes.
    std::optional<Refusal> Fit(RowPlan& plan) const;

private:
    void Set(RowPlan& plan, int col, std::string text, ListColumn from, std::string given) const;
    std::optional<Refusal> Frequencies(const RowReader& row, RowPlan& plan) const;
    std::optional<Refusal> Tones(const RowReader& row, RowPlan& plan) const;
    std::optional<Refusal> Mode(const RowReader& row, RowPlan& plan) const;
    std::optional<Refusal> Skip(const RowReader& row, RowPlan& plan) const;
    std::optional<Refusal> Power(const RowReader& row, RowPlan& plan) const;
    void Name(const RowReader& row, RowPlan& plan) const;

    const ModelVariant& m_v;
    ChannelFitter m_fitter;
    int m_rx, m_tx, m_dec, m_enc, m_name, m_power, m_scan, m_width;
    std::vector<std::string> m_defaults;
};

} // namespace radio::channel_list
