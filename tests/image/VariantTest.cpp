// SPDX-License-Identifier: GPL-3.0-or-later
// What the variant tables give beyond their data: the command line's list of
// model names, the Scan Information layout and the generated choice lists.
#include "image/Variant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace radio {
namespace {

TEST(CliNameList, ListsEveryModelInTableOrderAndEachNameFindsItsTable) {
    EXPECT_EQ(CliNameList(), "lark, wren, wren-v2 or wren-v3");
    EXPECT_EQ(CliNameList(", ", ", "), "lark, wren, wren-v2, wren-v3");
    EXPECT_EQ(CliNameList("|", "|"), "lark|wren|wren-v2|wren-v3");
    for (const ModelVariant* v : AllVariants()) {
        EXPECT_EQ(VariantByCliName(v->cliName), v) << v->cliName;
    }
    EXPECT_EQ(VariantByCliName("wren-v4"), nullptr);
}

TEST(ScanLayout, FieldsAreDistinctAndTravelWithEveryTransfer) {
    for (const ModelVariant* v : AllVariants()) {
        if (!v->hasScanInformation) {
            continue;
        }
        const ScanLayout& at = v->scanLayout;
        // Single bytes, and the two 16-bit timers with their high bytes.
        const int bytes[] = {at.priority,    at.priorityChannel, at.lookBackA,
                             at.lookBackB,   at.revert,          at.dropout,
                             at.dropout + 1, at.txDwell,         at.txDwell + 1};
        std::set<int> seen;
        for (int offset : bytes) {
            EXPECT_TRUE(seen.insert(offset).second) << v->programName << " " << offset;
            EXPECT_TRUE(v->readPlan.Covers(offset)) << v->programName << " " << offset;
            EXPECT_TRUE(v->writePlan.Covers(offset)) << v->programName << " " << offset;
        }
    }
}

// The lists of numbers are spelled out as texts; each must say its number.
TEST(ChoiceLists, NumberTextsCountAsTheirPositionsSay) {
    for (const ModelVariant* v : AllVariants()) {
        for (const OptionDef& o : v->options) {
            if (o.field == OptionId::TimeOutTimer && v->family == Family::Lark) {
                ASSERT_EQ(o.choices.size(), 40u);
                for (std::size_t i = 0; i < o.choices.size(); ++i) {
                    EXPECT_EQ(o.choices[i].en, std::to_string(15 * (i + 1)) + "s");
                    EXPECT_EQ(o.choices[i].zh, o.choices[i].en);
                }
            }
            if (o.field == OptionId::SquelchLevel) {
                ASSERT_EQ(o.choices.size(), 10u) << v->programName;
                for (std::size_t i = 0; i < o.choices.size(); ++i) {
                    EXPECT_EQ(o.choices[i].en, std::to_string(i));
                }
            }
            if (o.field == OptionId::VoxGainLevel || o.field == OptionId::CallTone) {
                ASSERT_GE(o.choices.size(), 9u) << v->programName;
                EXPECT_EQ(o.choices[0].en, "Off");
                EXPECT_EQ(o.choices[0].zh, "关");
                for (std::size_t i = 1; i <= 8; ++i) {
                    EXPECT_EQ(o.choices[i].en, std::to_string(i)) << v->programName;
                }
            }
        }
    }
}

} // namespace
} // namespace radio
