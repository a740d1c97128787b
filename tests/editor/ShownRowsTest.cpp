// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ShownRows.h"

#include "image/ChannelRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace radio {
namespace {

// Lark's channels 1, 4 and 6 in use; the others empty and hidden.
struct LarkWithGaps : ::testing::Test {
    const ModelVariant& v = VariantFor(Model::Lark);
    Image image = MakeDefaultImage(v);
    LarkWithGaps() {
        CellTable table = Table();
        table.SetTextMatrix(1, 1, "145.00000");
        table.SetTextMatrix(4, 1, "146.00000");
        table.SetTextMatrix(6, 1, "147.00000");
        GridToImage(v, table, image);
    }
    CellTable Table() const {
        CellTable table = MakeChannelTable(v, Language::English);
        Image copy = image;
        ImageToGrid(v, copy, table, Language::English);
        return table;
    }
    std::string Rx(int row) const { return Table().TextMatrix(row, 1); }
    ShownRows Shown() const { return ShownRows::InUse(v, Table(), {}); }
};

TEST_F(LarkWithGaps, PositionsCountTheShownRowsOnly) {
    const ShownRows shown = Shown();
    ASSERT_EQ(shown.Visible(), 3);
    // The empty rows after the last shown one stay within reach.
    ASSERT_EQ(shown.Count(), 3 + 10);
    EXPECT_EQ(shown.GridRow(0), 0);
    EXPECT_EQ(shown.GridRow(2), 4);
    EXPECT_EQ(shown.GridRow(4), 7);
    EXPECT_EQ(shown.PositionAtOrAfter(2), 2);
    EXPECT_EQ(shown.PositionAtOrBefore(5), 2);
    EXPECT_EQ(shown.PositionAtOrAfter(16), 13);
    EXPECT_EQ(shown.PositionAtOrBefore(0), 0);
    EXPECT_TRUE(shown.IsShown(6));
    EXPECT_FALSE(shown.IsShown(5));
    EXPECT_FALSE(shown.IsShown(7));
    // A kept row shows although empty; with nothing hidden positions are rows.
    EXPECT_TRUE(ShownRows::InUse(v, Table(), {5}).IsShown(5));
    const ShownRows all = ShownRows::All(v.channelRows);
    EXPECT_EQ(all.Count(), 16);
    EXPECT_EQ(all.PositionAtOrAfter(9), 9);
    EXPECT_EQ(shown.Narrowed(v).channelRows, 13);
    // Nothing in use and nothing current: the first row still shows.
    const ShownRows none = ShownRows::InUse(v, MakeChannelTable(v, Language::English), {0});
    EXPECT_EQ(none.Visible(), 1);
    EXPECT_TRUE(none.IsShown(1));
    EXPECT_EQ(none.Count(), 16);
}

TEST_F(LarkWithGaps, RowPlansLeaveTheHiddenRowsWhereTheyAre) {
    const ShownRows shown = Shown();
    // Channel 1 down past the hidden 2 and 3: it changes place with 4.
    const RowPlan move = shown.ToGrid(PlanMoveChannels(shown.Narrowed(v), 1, 1, 1));
    EXPECT_EQ(move.arrangement.first, 1);
    EXPECT_EQ(move.arrangement.sources, (std::vector<int>{4, 2, 3, 1}));
    ArrangeChannels(v, image, move.arrangement);
    EXPECT_EQ(Rx(1), "146.00000");
    EXPECT_EQ(Rx(4), "145.00000");

    // The shown second goes; the third comes up and its row is freed.
    const RowPlan del = shown.ToGrid(PlanDeleteChannels(shown.Narrowed(v), 2, 2));
    ArrangeChannels(v, image, del.arrangement);
    EXPECT_EQ(Rx(1), "146.00000");
    EXPECT_EQ(Rx(4), "147.00000");
    EXPECT_EQ(Rx(5), "");
    EXPECT_EQ(Rx(6), "");

    // The last one shown moves down into the empty row after it.
    const ShownRows now = Shown();
    const RowPlan down = now.ToGrid(PlanMoveChannels(now.Narrowed(v), 2, 2, 1));
    EXPECT_EQ(down.arrangement.first, 4);
    EXPECT_EQ(down.arrangement.sources, (std::vector<int>{5, 4}));
}

TEST_F(LarkWithGaps, PastePlansLandOnTheShownRows) {
    const ShownRows shown = Shown();
    PastePlan plan;
    plan.firstRow = 2;
    plan.rows = {{2, {}}, {3, {}}};
    plan.refusals = {{3, 1, "1", PasteReason::OutOfBand}};
    const PastePlan grid = shown.ToGrid(plan);
    EXPECT_EQ(grid.firstRow, 4);
    EXPECT_EQ(grid.rows[0].row, 4);
    EXPECT_EQ(grid.rows[1].row, 6);
    EXPECT_EQ(grid.refusals[0].row, 6);
}

} // namespace
} // namespace radio
