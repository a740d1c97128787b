// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GridFill.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

// Band limits for the fills; 173.99375 lies inside them and 174.00625 outside.
const BandLimits kVhf{13600000, 17400000};
using Row = std::vector<std::string>;

// Writes texts from column 1 into a blank English table, leaving other cells as MakeChannelTable
// made them.
CellTable Table(const ModelVariant& v, const std::vector<std::pair<int, Row>>& rows) {
    CellTable table = MakeChannelTable(v, Language::English);
    for (const auto& [row, texts] : rows) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            table.SetTextMatrix(row, static_cast<int>(i) + 1, texts[i]);
        }
    }
    return table;
}

// Writes each planned row whole, texts[c - 1] into column c, as the window does.
void Apply(const PastePlan& plan, CellTable& table) {
    for (const PastePlan::RowTexts& row : plan.rows) {
        for (int c = 1; c < table.Cols(); ++c) {
            table.SetTextMatrix(row.row, c, row.texts[static_cast<std::size_t>(c - 1)]);
        }
    }
}

TEST(GridFill, FillDownCopiesTheTopCellsThroughTheRules) {
    const ModelVariant& v = VariantFor(Model::Wren);
    CellTable table = Table(v, {{1, {"145.00000", "145.00000", "88.5", "88.5", "Low"}},
                                {2, {"146.00000", "146.00000", "None", "None", "High"}},
                                {4, {"147.00000", "147.00000", "None", "None", "High"}}});
    // Tones and power of channel 1 into channels 2 to 4: channel 3 has no
    // Rx Frequency, so it cannot take settings and is left whole.
    const PastePlan plan = PlanFillDown(v, kVhf, Language::English, table, 1, 3, 4, 5).plan;
    // The block runs from row 1 to row 4 over columns 3 to 5, and row 1's cells are the ones
    // copied down. The rows that hold a channel take them, while empty row 3 keeps its empty
    // cells.
    Apply(plan, table);
    EXPECT_EQ(table.TextMatrix(2, 3), "88.5");
    EXPECT_EQ(table.TextMatrix(2, 5), "Low");
    EXPECT_EQ(table.TextMatrix(4, 4), "88.5");
    EXPECT_EQ(table.TextMatrix(3, 3), "");
    ASSERT_EQ(plan.refusals.size(), 1u); // the first lost setting tells it
    // The refusal is for row 3, the row with no channel.
    EXPECT_EQ(plan.refusals[0].row, 3);
    EXPECT_EQ(plan.refusals[0].reason, PasteReason::NoChannel);
}

TEST(GridFill, SeriesFillsRxAndTxOfEmptyChannelsOnly) {
    const ModelVariant& v = VariantFor(Model::Lark);
    CellTable table = Table(v, {{2, {"150.00000", "155.00000"}}});
    // Row 1 is empty and takes its value as both Rx and Tx. Row 2 already holds a channel, so only
    // its Rx changes.
    const PastePlan plan = PlanFillSeries(v, kVhf, Language::English, table, 1,
                                          {"145.00000", "145.01250", "145.02500"})
                               .plan;
    Apply(plan, table);
    EXPECT_EQ(table.TextMatrix(1, 1), "145.00000");
    EXPECT_EQ(table.TextMatrix(1, 2), "145.00000");
    EXPECT_EQ(table.TextMatrix(2, 1), "145.01250");
    EXPECT_EQ(table.TextMatrix(2, 2), "155.00000"); // in use: keeps its Tx
    EXPECT_EQ(table.TextMatrix(3, 2), "145.02500");
    EXPECT_TRUE(plan.refusals.empty());
    // Out of the band: refused channels stay; past the last channel: nothing.
    const PastePlan out =
        PlanFillSeries(v, kVhf, Language::English, table, 4, {"173.99375", "174.00625"}).plan;
    EXPECT_EQ(out.rows.size(), 1u);
    ASSERT_EQ(out.refusals.size(), 2u); // the row's Rx and Tx
    EXPECT_EQ(out.refusals[0].reason, PasteReason::OutOfBand);
    // Two values from Lark's last row, 16, would need row 17.
    EXPECT_EQ(PlanFillSeries(v, kVhf, Language::English, table, 16, {"145", "146"}).plan.block,
              PasteBlock::BeyondLastRow);
}

TEST(GridFill, OneValueIntoManyCellsOfAColumn) {
    const ModelVariant& v = VariantFor(Model::WrenV3);
    CellTable table = Table(v, {{2, {"145.00000", "145.00000"}}, {3, {"146.00000", "146.00000"}}});
    // Rows 2 to 3 of column 8 both take the text, upper-cased as a name.
    PastePlan plan = PlanFillCells(v, kVhf, Language::English, table, 2, 3, 8, "rpt").plan;
    Apply(plan, table);
    EXPECT_EQ(table.TextMatrix(2, 8), "RPT");
    EXPECT_EQ(table.TextMatrix(3, 8), "RPT");
    // Filling column 4 with 88.6 gets both rows refused, one refusal each, and no row is planned.
    plan = PlanFillCells(v, kVhf, Language::English, table, 2, 3, 4, "88.6").plan;
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_EQ(plan.refusals.size(), 2u);
}

} // namespace
} // namespace radio
