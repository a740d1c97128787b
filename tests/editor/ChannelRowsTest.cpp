// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChannelRows.h"

#include "image/ChannelRecord.h"
#include "image/ToneCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radio {
namespace {

using Row = std::vector<std::string>;

// An image of `model` with the given rows (grid texts of columns 1..),
// written as the window's GridToImage writes them.
struct Document {
    // Declared before image so it is bound first: members start in declaration order, and image's
    // initializer reads v. Copying a Document, as the sort test does, copies image but keeps the
    // same variant.
    const ModelVariant& v;
    Image image;
    // Starts from the variant's default image, shows it in a grid, overwrites the listed cells and
    // writes the whole grid back. Rows not listed keep what the default image gives them, and
    // short rows keep the defaults in their later columns.
    explicit Document(Model model, const std::vector<std::pair<int, Row>>& rows)
        : v(VariantFor(model)), image(MakeDefaultImage(v)) {
        CellTable table = Table();
        for (const auto& [row, texts] : rows) {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // Texts start at column 1 because column 0 holds the row labels.
                table.SetTextMatrix(row, static_cast<int>(i) + 1, texts[i]);
            }
        }
        GridToImage(v, table, image);
    }
    // Built afresh from image on every call, so after Apply the grid shows the rearranged
    // channels; a table taken earlier does not.
    CellTable Table() {
        CellTable table = MakeChannelTable(v, Language::English);
        ImageToGrid(v, image, table, Language::English);
        return table;
    }
    // Reads every data column from 1 to Cols() - 1; for WrenV3 that gives the eight texts V3
    // builds.
    Row RowTexts(int row) {
        const CellTable table = Table();
        Row texts;
        for (int c = 1; c < table.Cols(); ++c) {
            texts.push_back(table.TextMatrix(row, c));
        }
        return texts;
    }
    // An empty Rx Frequency is how these tests tell an empty channel row.
    std::string Rx(int row) { return Table().TextMatrix(row, 1); }
    // ASSERT_EQ here ends only this helper, not the calling test. A refused plan therefore leaves
    // the image as it was, and the caller's later expectations report the failure.
    void Apply(const RowPlan& plan) {
        ASSERT_EQ(plan.refusal, RowRefusal::None);
        ArrangeChannels(v, image, plan.arrangement);
    }
};

// Eight WrenV3 cells: the Rx repeated as the Tx, the decode tone, a second tone of None, then
// High, Unlock, Yes and the name, which RowTexts returns at index 7.
Row V3(const std::string& rx, const std::string& name, const std::string& dec = "None") {
    return {rx, rx, dec, "None", "High", "Unlock", "Yes", name};
}

TEST(ChannelRows, InsertMovesEveryChannelBelowDownAndRefusesToPushOneOff) {
    Document doc(Model::WrenV3, {{1, V3("146.52000", "CALL")},
                                 {2, V3("145.50000", "ONE")},
                                 {3, V3("145.60000", "TWO", "88.5")}});
    // A byte copy, so the moved record can be compared with what stood in row 3 before the insert.
    const Image before = doc.image;
    const CellTable table = doc.Table();
    EXPECT_EQ(PlanInsertChannel(doc.v, table, 1).refusal, RowRefusal::NotAChannel); // "Pr"
    // Inserting at row 2 frees that row and shifts rows 2 and 3 to rows 3 and 4; row 1 is
    // untouched.
    doc.Apply(PlanInsertChannel(doc.v, table, 2));
    EXPECT_EQ(doc.RowTexts(1), V3("146.52000", "CALL"));
    EXPECT_EQ(doc.RowTexts(2), Row(8, ""));
    EXPECT_EQ(doc.RowTexts(3), V3("145.50000", "ONE"));
    EXPECT_EQ(doc.RowTexts(4), V3("145.60000", "TWO", "88.5"));
    // The bytes of a moved channel are its old bytes, name included.
    EXPECT_TRUE(std::equal(before.begin() + doc.v.RecordOffset(3),
                           before.begin() + doc.v.RecordOffset(3) + record::kSize,
                           doc.image.begin() + doc.v.RecordOffset(4)));

    // Row 16 is Lark's last channel row, so with it in use an insert anywhere above it has nowhere
    // to push that channel.
    Document full(Model::Lark, {{16, {"146.00000", "146.00000"}}});
    EXPECT_EQ(PlanInsertChannel(full.v, full.Table(), 3).refusal, RowRefusal::LastInUse);
}

TEST(ChannelRows, DeleteMovesTheRestUpAndEmptiesTheEnd) {
    Document doc(Model::Wren, {{1, {"145.00000", "145.00000"}},
                               {2, {"145.10000", "145.10000"}},
                               {3, {"145.20000", "145.20000"}},
                               {199, {"145.30000", "145.30000"}}});
    // Rows 2 and 3 go, so everything below moves up by two. Empty row 4 lands in row 2, row 199
    // lands in row 197, and the two freed rows at the end come out empty.
    doc.Apply(PlanDeleteChannels(doc.v, 2, 3));
    EXPECT_EQ(doc.Rx(1), "145.00000");
    EXPECT_EQ(doc.Rx(2), "");
    EXPECT_EQ(doc.Rx(197), "145.30000");
    EXPECT_EQ(doc.Rx(198), "");
    EXPECT_EQ(doc.Rx(199), "");
    // Row 0 is the header, not a channel.
    EXPECT_EQ(PlanDeleteChannels(doc.v, 0, 3).refusal, RowRefusal::NotAChannel);
}

TEST(ChannelRows, MovedChannelsTakeTheirUnshownBytesAndScanAddBits) {
    Document doc(Model::Lark, {{1, {"145.00000", "145.00000", "None", "None", "High", "Yes"}},
                               {2, {"146.00000", "146.00000", "None", "None", "Low", "No"}},
                               {3, {"147.00000", "147.00000", "None", "None", "High", "No"}}});
    // A byte of channel 2's record that no column shows.
    doc.image[static_cast<std::size_t>(doc.v.RecordOffset(2) + record::kSize - 1)] = 0x5A;
    // The block of rows 2 and 3 moves up by one; the channel it passes, row 1, drops to row 3
    // below it.
    doc.Apply(PlanMoveChannels(doc.v, 2, 3, -1));
    EXPECT_EQ(doc.Rx(1), "146.00000");
    EXPECT_EQ(doc.Rx(2), "147.00000");
    EXPECT_EQ(doc.Rx(3), "145.00000");
    // Index 5 is the sixth data column; each channel's Yes or No goes with it.
    EXPECT_EQ(doc.RowTexts(1)[5], "No");
    EXPECT_EQ(doc.RowTexts(3)[5], "Yes");
    EXPECT_EQ(doc.image[static_cast<std::size_t>(doc.v.RecordOffset(1) + record::kSize - 1)], 0x5A);
    // MovedTop gives the block's new first row: row 2 moved by -1 is row 1.
    EXPECT_EQ(MovedTop(2, -1), 1);

    // A block starting at row 1 cannot go up, and one ending at Lark's last row, 16, cannot go
    // down.
    EXPECT_EQ(PlanMoveChannels(doc.v, 1, 2, -1).refusal, RowRefusal::AtTheEdge);
    EXPECT_EQ(PlanMoveChannels(doc.v, 15, 16, 1).refusal, RowRefusal::AtTheEdge);
    // A one-row block moved down by one swaps rows 1 and 2.
    doc.Apply(PlanMoveChannels(doc.v, 1, 1, 1));
    EXPECT_EQ(doc.Rx(1), "147.00000");
    EXPECT_EQ(doc.Rx(2), "146.00000");
}

// Rows 2, 4, 5 and 7 hold channels inside the sorted range 2 to 8; row 7's name is empty.
TEST(ChannelRows, SortIsStableWithEmptyChannelsLast) {
    Document doc(Model::WrenV3, {{2, V3("146.00000", "B", "D023N")},
                                 {4, V3("145.00000", "A", "88.5")},
                                 {5, V3("146.00000", "C", "67.0")},
                                 {7, V3("144.00000", "")}});
    const std::vector<std::string> tones = BuildToneList(doc.v.toneCode, Language::English);
    // Sorts a fresh copy each time, so every key starts from the same order. Each row is labelled
    // by its name plus the third character of its Rx: "146.00000" under B gives "B6", row 7's
    // empty name gives just "4", and an empty row gives "-".
    const auto sorted = [&](SortKey key, bool descending) {
        Document copy = doc;
        copy.Apply(PlanSortChannels(copy.v, copy.Table(), 2, 8, key, descending, tones));
        std::vector<std::string> names;
        for (int r = 2; r <= 8; ++r) {
            names.push_back(copy.Rx(r).empty() ? "-"
                                               : copy.RowTexts(r)[7] + copy.Rx(r).substr(2, 1));
        }
        return names;
    };
    // B and C share 146 and keep their order, row 2 before row 5, in both directions; the empty
    // rows stay at the end even when descending.
    EXPECT_EQ(sorted(SortKey::RxFrequency, false), (Row{"4", "A5", "B6", "C6", "-", "-", "-"}));
    EXPECT_EQ(sorted(SortKey::RxFrequency, true), (Row{"B6", "C6", "A5", "4", "-", "-", "-"}));
    // The channel with an empty name sorts after the named ones.
    EXPECT_EQ(sorted(SortKey::Name, false), (Row{"A5", "B6", "C6", "4", "-", "-", "-"}));
    // None, then CTCSS by value, then DCS.
    EXPECT_EQ(sorted(SortKey::DecodeTone, false), (Row{"4", "C6", "A5", "B6", "-", "-", "-"}));
    // The "Pr" row is never sorted; an already sorted block changes nothing.
    EXPECT_EQ(
        PlanSortChannels(doc.v, doc.Table(), 1, 8, SortKey::RxFrequency, false, tones).refusal,
        RowRefusal::NotAChannel);
    // Rows 8 to 20 hold no channels, so there is nothing to move and the arrangement is empty.
    EXPECT_TRUE(PlanSortChannels(doc.v, doc.Table(), 8, 20, SortKey::RxFrequency, false, tones)
                    .arrangement.Empty());
    // The number of keys offered follows the variant.
    EXPECT_EQ(SortKeys(VariantFor(Model::Lark)).size(), 4u);
    EXPECT_EQ(SortKeys(doc.v).size(), 5u);
}

TEST(ChannelRows, FindGoesRoundByValueOrText) {
    Document doc(Model::WrenV3, {{2, V3("145.50000", "HOME")}, {5, V3("146.52000", "HOME2")}});
    const CellTable table = doc.Table();
    // The search starts after the start cell. From {1,1} the first match is row 2's Rx; from there
    // it is the same row's Tx.
    EXPECT_EQ(FindCell(doc.v, table, "145.5", {1, 1}, false), (CellPosition{2, 1}));
    EXPECT_EQ(FindCell(doc.v, table, "145.5", {2, 1}, false), (CellPosition{2, 2}));
    // Round the end and back to the start.
    EXPECT_EQ(FindCell(doc.v, table, "145.5", {2, 2}, false), (CellPosition{2, 1}));
    // "ome" finds the upper-case names: from row 2's name cell the next match is HOME2 in row 5,
    // and searching backwards from there comes round to row 2.
    EXPECT_EQ(FindCell(doc.v, table, "ome", {2, 8}, false), (CellPosition{5, 8}));
    EXPECT_EQ(FindCell(doc.v, table, "ome", {5, 8}, true), (CellPosition{2, 8}));
    // No cell holds 145.51, and an empty query matches nothing; both give nullopt rather than the
    // start cell.
    EXPECT_EQ(FindCell(doc.v, table, "145.51", {1, 1}, false), std::nullopt);
    EXPECT_EQ(FindCell(doc.v, table, "", {1, 1}, false), std::nullopt);
}

TEST(ChannelRows, FrequencySeriesStepsInKilohertz) {
    // Each step adds the kHz value, written with five decimals: 145.50000 + 12.5 kHz = 145.51250,
    // then 145.52500.
    EXPECT_EQ(FrequencySeries("145.5", "12.5", 3),
              (std::vector<std::string>{"145.50000", "145.51250", "145.52500"}));
    EXPECT_EQ(FrequencySeries("446.00625", "6.25", 2),
              (std::vector<std::string>{"446.00625", "446.01250"}));
    // A start that is not a number gives nullopt. So does 999.99 + 10 kHz, whose second value
    // would be 1000.00000.
    EXPECT_EQ(FrequencySeries("abc", "5", 2), std::nullopt);
    EXPECT_EQ(FrequencySeries("999.99", "10", 2), std::nullopt);
}

} // namespace
} // namespace radio
