// SPDX-License-Identifier: GPL-3.0-or-later
// Channels as rows of the table: insert, delete, move and sort whole
// channels, without windows.
//
// A channel moves with everything the radio keeps for it: its 16-byte
// record (including bits the grid does not show), its name and its bits in
// a per-channel bitmap (ProgramLark's Scan Add). So the operations work on
// the image: the window writes the grid into it first and shows it again
// after. ProgramWrenV3's "Pr" row is no numbered channel and takes part in
// none of them.
#pragma once

#include "image/ChannelGrid.h"
#include "image/MemoryImage.h"
#include "image/Variant.h"

#include <optional>
#include <string>
#include <vector>

namespace radio {

// Grid rows of the numbered channels: FirstChannelRow(v) .. v.channelRows.
int FirstChannelRow(const ModelVariant& variant);
// A channel is in use when it has a receive or transmit frequency.
bool ChannelInUse(const IChannelTable& table, int row);

// A new arrangement of rows first..first+sources.size()-1: the channel
// that was at grid row sources[i] goes to row first+i; 0 makes it empty.
struct ChannelArrangement {
    int first = 0;
    std::vector<int> sources;
    bool Empty() const { return sources.empty(); }
};

// Why an operation does nothing.
enum class RowRefusal {
    None,
    NotAChannel, // the rows include the "Pr" row or lie outside the channels
    LastInUse,   // Insert: the last channel is in use and would be pushed off
    AtTheEdge,   // Move: the block is already at the first or last channel
};

struct RowPlan {
    RowRefusal refusal = RowRefusal::None;
    ChannelArrangement arrangement; // empty when refused or when nothing changes
};

// An empty channel at `row`; the channels from there down move one down.
RowPlan PlanInsertChannel(const ModelVariant& variant, const IChannelTable& table, int row);
// Channels top..bottom go; those below move up, and the freed channels at
// the end are empty.
RowPlan PlanDeleteChannels(const ModelVariant& variant, int top, int bottom);
// Channels top..bottom move one up (`delta` -1) or down (+1).
RowPlan PlanMoveChannels(const ModelVariant& variant, int top, int bottom, int delta);

enum class SortKey { RxFrequency, TxFrequency, Name, DecodeTone, EncodeTone };
// The columns a programmer can sort by (its grid has a column of each kind).
std::vector<SortKey> SortKeys(const ModelVariant& variant);
// Channels top..bottom by `key`, stable; empty channels last either way.
// Frequencies compare as numbers, tones in the order of the tone list
// ("None" first, CTCSS by value, then DCS codes), names as text.
RowPlan PlanSortChannels(const ModelVariant& variant, const IChannelTable& table, int top,
                         int bottom, SortKey key, bool descending,
                         const std::vector<std::string>& toneList);

// Rewrites the image's channels as the arrangement says. Rows outside it
// keep their bytes.
void ArrangeChannels(const ModelVariant& variant, Image& image,
                     const ChannelArrangement& arrangement);

// Where the selection lands after a move: the block's new top row.
int MovedTop(int top, int delta);

// ---- finding ------------------------------------------------------------

struct CellPosition {
    int row = 0;
    int col = 0;
    bool operator==(const CellPosition&) const = default;
};

// The next cell after `from` (or before it, backwards) that matches
// `query`, going round the table once; nullopt when none does. A plain
// decimal number finds frequencies equal to it ("145.5" finds 145.50000);
// any other text finds cells whose text holds it, without regard to case.
std::optional<CellPosition> FindCell(const ModelVariant& variant, const IChannelTable& table,
                                     const std::string& query, CellPosition from, bool backwards);

// ---- many cells at once -------------------------------------------------

// Fill Series: `count` receive frequencies from `start` (MHz text) in steps
// of `stepKHz`, as "%3.5f" texts; nullopt when the start or step is not a
// plain decimal number or a value leaves 0..1000 MHz.
std::optional<std::vector<std::string>> FrequencySeries(const std::string& start,
                                                        const std::string& stepKHz, int count);

} // namespace radio
