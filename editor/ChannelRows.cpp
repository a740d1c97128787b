// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChannelRows.h"

#include "image/CellCheck.h"
#include "image/ChannelName.h"
#include "image/ChannelRecord.h"
#include "image/FrequencyCode.h"
#include "image/Texts.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace radio {

namespace {

// Column 0 is never searched; the result is the first column of that kind, or -1 when there is
// none.
int ColumnOf(const ModelVariant& v, ColumnKind kind) {
    for (int c = 1; c < v.Cols(); ++c) {
        if (v.columns[static_cast<std::size_t>(c)].kind == kind) {
            return c;
        }
    }
    return -1;
}

// With a first row label, FirstChannelRow is 2, so any block that includes row 1 is refused.
bool IsChannelBlock(const ModelVariant& v, int top, int bottom) {
    return top >= FirstChannelRow(v) && top <= bottom && bottom <= v.channelRows;
}

// A refused plan keeps an empty arrangement, so applying it changes nothing.
RowPlan Refused(RowRefusal why) {
    RowPlan plan;
    plan.refusal = why;
    return plan;
}

// The bitmaps that hold a bit per channel outside its record.
std::vector<const ChoiceField*> ChannelBitmaps(const ModelVariant& v) {
    // Only Choice columns stored as ScanAddBitmap keep a bit per channel outside the record.
    std::vector<const ChoiceField*> bitmaps;
    for (const GridColumn& col : v.columns) {
        if (col.kind == ColumnKind::Choice &&
            col.choice.storage == ChoiceField::Storage::ScanAddBitmap) {
            bitmaps.push_back(&col.choice);
        }
    }
    return bitmaps;
}

// Channel row r is bit (r-1)%8, counted from the least significant bit, of byte
// bitmapOffset+(r-1)/8. For example, row 10 is bit 1 of byte bitmapOffset+1.
bool BitmapBit(const ChoiceField& f, const Image& image, int row) {
    const auto at = static_cast<std::size_t>(f.bitmapOffset + (row - 1) / 8);
    return ((image[at] >> ((row - 1) % 8)) & 1) != 0;
}

void SetBitmapBit(const ChoiceField& f, Image& image, int row, bool on) {
    const auto at = static_cast<std::size_t>(f.bitmapOffset + (row - 1) / 8);
    const auto bit = static_cast<std::uint8_t>(1u << ((row - 1) % 8));
    // Only that bit changes; the other seven channels sharing the byte keep theirs.
    image[at] = static_cast<std::uint8_t>(on ? (image[at] | bit) : (image[at] & ~bit));
}

// Copies channel `from` of `source` into channel `to` of `target`.
void CopyChannel(const ModelVariant& v, const Image& source, int from, Image& target, int to) {
    // The whole record of record::kSize bytes moves, including bits the grid does not show.
    const auto src = static_cast<std::size_t>(v.RecordOffset(from));
    const auto dst = static_cast<std::size_t>(v.RecordOffset(to));
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(src), record::kSize,
                target.begin() + static_cast<std::ptrdiff_t>(dst));
    // Name bytes exist and are copied only for variants with names.
    if (v.HasNames()) {
        std::copy_n(source.begin() + v.NameOffset(from), kNameBytes,
                    target.begin() + v.NameOffset(to));
    }
    // Each per-channel bitmap bit moves with the channel.
    for (const ChoiceField* bitmap : ChannelBitmaps(v)) {
        SetBitmapBit(*bitmap, target, to, BitmapBit(*bitmap, source, from));
    }
}

// An empty channel as a new document has it.
void EmptyChannel(const ModelVariant& v, const Image& blank, Image& target, int to) {
    // Copying the same row of the default image gives the empty channel exactly the bytes a new
    // document has at that position.
    CopyChannel(v, blank, to, target, to);
}

// Tones sort in the order of the tone list; texts not in it after those.
std::size_t ToneRank(const std::vector<std::string>& toneList, const std::string& text) {
    // A text not in the list gets the rank toneList.size(), so all such texts tie and the stable
    // sort keeps their grid order after the listed tones.
    const auto it = std::find(toneList.begin(), toneList.end(), text);
    return static_cast<std::size_t>(it - toneList.begin());
}

} // namespace

int FirstChannelRow(const ModelVariant& variant) {
    // A variant with a first row label has one row ahead of the numbered channels.
    return variant.firstRowLabel.empty() ? 1 : 2;
}

bool ChannelInUse(const IChannelTable& table, int row) {
    // Only grid columns 1 and 2 decide whether a channel is in use; the other columns are not
    // looked at.
    return !table.TextMatrix(row, 1).empty() || !table.TextMatrix(row, 2).empty();
}

RowPlan PlanInsertChannel(const ModelVariant& variant, const IChannelTable& table, int row) {
    if (!IsChannelBlock(variant, row, row)) {
        return Refused(RowRefusal::NotAChannel);
    }
    // Inserting pushes the last channel off the end, so it is allowed only when that channel is
    // empty.
    if (ChannelInUse(table, variant.channelRows)) {
        return Refused(RowRefusal::LastInUse);
    }
    RowPlan plan;
    plan.arrangement.first = row;
    // For example, inserting at row 5 with 8 channels gives first 5 and sources {0,5,6,7}: row 5
    // becomes empty, channels 5 to 7 move to rows 6 to 8, and the empty channel 8 is dropped.
    plan.arrangement.sources.push_back(0);
    for (int r = row; r < variant.channelRows; ++r) {
        plan.arrangement.sources.push_back(r);
    }
    return plan;
}

RowPlan PlanDeleteChannels(const ModelVariant& variant, int top, int bottom) {
    if (!IsChannelBlock(variant, top, bottom)) {
        return Refused(RowRefusal::NotAChannel);
    }
    RowPlan plan;
    plan.arrangement.first = top;
    // For example, deleting rows 3 to 4 of 8 collects sources {5,6,7,8}; the resize then pads this
    // to {5,6,7,8,0,0} for rows 3 to 8.
    for (int r = bottom + 1; r <= variant.channelRows; ++r) {
        plan.arrangement.sources.push_back(r);
    }
    // Padding with zeros makes the freed rows at the end empty. The arrangement always spans from
    // top to the last channel.
    plan.arrangement.sources.resize(static_cast<std::size_t>(variant.channelRows - top + 1), 0);
    return plan;
}

RowPlan PlanMoveChannels(const ModelVariant& variant, int top, int bottom, int delta) {
    if (!IsChannelBlock(variant, top, bottom) || (delta != -1 && delta != 1)) {
        return Refused(RowRefusal::NotAChannel);
    }
    // Moving up needs a channel above the block, and moving down needs one below it.
    if ((delta < 0 && top == FirstChannelRow(variant)) ||
        (delta > 0 && bottom == variant.channelRows)) {
        return Refused(RowRefusal::AtTheEdge);
    }
    RowPlan plan;
    ChannelArrangement& a = plan.arrangement;
    // For example, moving block 4 to 6 up gives first 3 and sources {4,5,6,3}: the block lands on
    // rows 3 to 5 and channel 3 lands on row 6.
    if (delta < 0) {
        // The channel above the block goes below it.
        a.first = top - 1;
        for (int r = top; r <= bottom; ++r) {
            a.sources.push_back(r);
        }
        a.sources.push_back(top - 1);
    } else {
        // For example, moving block 4 to 6 down gives first 4 and sources {7,4,5,6}: channel 7
        // goes to row 4 and the block to rows 5 to 7.
        a.first = top;
        a.sources.push_back(bottom + 1);
        for (int r = top; r <= bottom; ++r) {
            a.sources.push_back(r);
        }
    }
    return plan;
}

std::vector<SortKey> SortKeys(const ModelVariant& variant) {
    // The frequency and tone keys are always offered; the name key only when the variant has a
    // Name column.
    std::vector<SortKey> keys{SortKey::RxFrequency, SortKey::TxFrequency};
    if (ColumnOf(variant, ColumnKind::Name) > 0) {
        keys.push_back(SortKey::Name);
    }
    keys.push_back(SortKey::DecodeTone);
    keys.push_back(SortKey::EncodeTone);
    return keys;
}

RowPlan PlanSortChannels(const ModelVariant& variant, const IChannelTable& table, int top,
                         int bottom, SortKey key, bool descending,
                         const std::vector<std::string>& toneList) {
    if (!IsChannelBlock(variant, top, bottom)) {
        return Refused(RowRefusal::NotAChannel);
    }
    ColumnKind kind = ColumnKind::RxFrequency;
    switch (key) {
    case SortKey::RxFrequency:
        break;
    case SortKey::TxFrequency:
        kind = ColumnKind::TxFrequency;
        break;
    case SortKey::Name:
        kind = ColumnKind::Name;
        break;
    case SortKey::DecodeTone:
        kind = ColumnKind::DecodeTone;
        break;
    case SortKey::EncodeTone:
        kind = ColumnKind::EncodeTone;
        break;
    }
    const int col = ColumnOf(variant, kind);
    if (col < 0) {
        // A key whose column the variant lacks is refused as NotAChannel.
        return Refused(RowRefusal::NotAChannel);
    }
    std::vector<int> used;
    std::vector<int> empty;
    // Empty channels are kept apart in their grid order and appended after the sorted ones, so
    // they end up last whether the sort is ascending or descending.
    for (int r = top; r <= bottom; ++r) {
        (ChannelInUse(table, r) ? used : empty).push_back(r);
    }
    // Compares the keys of two rows: negative, zero or positive.
    const auto compare = [&](int a, int b) -> int {
        const std::string ta = table.TextMatrix(a, col);
        const std::string tb = table.TextMatrix(b, col);
        switch (kind) {
        case ColumnKind::RxFrequency:
        case ColumnKind::TxFrequency: {
            // A channel without the frequency sorts after those with one.
            const std::int64_t fa = ta.empty() ? INT64_MAX : FrequencyCountFromText(ta);
            const std::int64_t fb = tb.empty() ? INT64_MAX : FrequencyCountFromText(tb);
            return fa < fb ? -1 : (fa > fb ? 1 : 0);
        }
        case ColumnKind::DecodeTone:
        case ColumnKind::EncodeTone: {
            const std::size_t ra = ToneRank(toneList, ta);
            const std::size_t rb = ToneRank(toneList, tb);
            return ra < rb ? -1 : (ra > rb ? 1 : 0);
        }
        default:
            // Unnamed channels after named ones.
            if (ta.empty() != tb.empty()) {
                // Named channels sort before unnamed ones; names then compare byte by byte with
                // std::string::compare, so case matters.
                return ta.empty() ? 1 : -1;
            }
            return ta.compare(tb);
        }
    };
    // Descending only flips the comparison, so channels with equal keys keep their top-to-bottom
    // order in both directions.
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) {
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    RowPlan plan;
    std::vector<int> order = used;
    order.insert(order.end(), empty.begin(), empty.end());
    std::vector<int> same(order.size());
    std::iota(same.begin(), same.end(), top);
    // When the new order is just top, top+1, …, the arrangement stays empty. For example, top 3
    // and order {3,4,5} matches `same`, so the sort changes nothing.
    if (order != same) {
        plan.arrangement.first = top;
        plan.arrangement.sources = order;
    }
    return plan;
}

void ArrangeChannels(const ModelVariant& variant, Image& image,
                     const ChannelArrangement& arrangement) {
    // The image is brought to exactly imageSize, with any new bytes set to 0xFF, so every record,
    // name and bitmap offset lies inside it.
    image.resize(static_cast<std::size_t>(variant.imageSize), 0xFF);
    // Sources overlap destinations, so channels are read from this snapshot. For example, a move
    // down writes channel 7 to row 4 before row 5 reads the old channel 4.
    const Image before = image;
    const Image blank = MakeDefaultImage(variant);
    for (std::size_t i = 0; i < arrangement.sources.size(); ++i) {
        const int to = arrangement.first + static_cast<int>(i);
        const int from = arrangement.sources[i];
        // Targets outside 1..channelRows and sources beyond channelRows are skipped, and that row
        // keeps its bytes.
        if (to < 1 || to > variant.channelRows || from > variant.channelRows) {
            continue;
        }
        // Source 0, or any non-positive source, empties the channel.
        if (from <= 0) {
            EmptyChannel(variant, blank, image, to);
        } else {
            CopyChannel(variant, before, from, image, to);
        }
    }
}

int MovedTop(int top, int delta) {
    return top + delta;
}

std::optional<CellPosition> FindCell(const ModelVariant& variant, const IChannelTable& table,
                                     const std::string& query, CellPosition from, bool backwards) {
    if (query.empty()) {
        return std::nullopt;
    }
    // A plain decimal query searches frequencies by numeric value; any other query searches text.
    const bool frequency = IsPlainDecimal(query);
    const std::int64_t wanted = frequency ? FrequencyCountFromText(query) : 0;
    // Both the query and each cell text are upper-cased, which makes the text search
    // case-insensitive for ASCII letters.
    const std::string needle = UpperAscii(query);
    const auto matches = [&](int row, int col) {
        const std::string text = table.TextMatrix(row, col);
        if (text.empty()) {
            return false;
        }
        const ColumnKind kind = variant.columns[static_cast<std::size_t>(col)].kind;
        if (frequency) {
            // A frequency query matches only Rx and Tx columns and compares counts, so "145.5"
            // matches the cell "145.50000".
            return (kind == ColumnKind::RxFrequency || kind == ColumnKind::TxFrequency) &&
                   FrequencyCountFromText(text) == wanted;
        }
        return UpperAscii(text).find(needle) != std::string::npos;
    };
    // Column 0 takes no part in the search, and only rows 1 to channelRows are searched.
    const int cols = variant.Cols() - 1;
    const int cells = variant.channelRows * cols;
    // Cells numbered row by row from row 1, column 1.
    const int start = (std::clamp(from.row, 1, variant.channelRows) - 1) * cols +
                      (std::clamp(from.col, 1, cols) - 1);
    for (int step = 1; step <= cells; ++step) {
        // Steps start at 1, so the starting cell is tested last, at step == cells. The double
        // modulo keeps backward indices in range: with start 0 and 80 cells, step 1 backwards
        // gives (-1%80+80)%80 = 79, the last cell.
        const int index = ((start + (backwards ? -step : step)) % cells + cells) % cells;
        const int row = index / cols + 1;
        const int col = index % cols + 1;
        if (matches(row, col)) {
            return CellPosition{row, col};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> FrequencySeries(const std::string& start,
                                                        const std::string& stepKHz, int count) {
    // A count of 0 gives an empty series.
    if (!IsPlainDecimal(start) || !IsPlainDecimal(stepKHz) || count < 0) {
        return std::nullopt;
    }
    const std::int64_t first = FrequencyCountFromText(start);
    // kHz to counts of 10 Hz: the same exact scaling as a typed MHz value.
    const std::int64_t step = FrequencyCountFromText(stepKHz) / 1000;
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        const std::int64_t value = first + step * i;
        // A single value out of range rejects the whole series; no partial list is returned.
        if (value <= 0 || value > kMaxFrequencyCount) {
            return std::nullopt;
        }
        texts.push_back(FormatMHz(value));
    }
    return texts;
}

} // namespace radio
