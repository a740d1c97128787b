// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency check of texts from outside the grid (no band): what a
// record can hold, stored as written, with a reason for each refusal. The
// typed text's rules (band, steps) are checked with the cell editor.
#include "image/FrequencyCheck.h"

#include "image/MessageIds.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

TEST(FrequencyCheckWithoutBand, TakesPlainDecimalsARecordCanHoldAsWritten) {
    const FrequencyCheck check = CheckFrequency("145.5", std::nullopt);
    EXPECT_TRUE(check.Accepted());
    EXPECT_EQ(check.text, "145.5");
    EXPECT_EQ(check.count, 14550000);
    EXPECT_TRUE(CheckFrequency("10", std::nullopt).Accepted());
    EXPECT_TRUE(CheckFrequency("999.99999", std::nullopt).Accepted());
    // Outside any band and off every step: the record holds it all the same.
    EXPECT_TRUE(CheckFrequency("12.34567", std::nullopt).Accepted());
}

TEST(FrequencyCheckWithoutBand, RefusesWithAReasonAndTheOutOfRangeMessage) {
    const struct {
        const char* text;
        const char* reason;
    } refused[] = {
        {"145.5abc", "is not a frequency: write it as a plain decimal number of MHz, such as "
                     "145.50000"},
        {" 145.5", "is not a frequency: write it as a plain decimal number of MHz, such as "
                   "145.50000"},
        {"0", "is no frequency (zero)"},
        {"0.000001", "is no frequency (zero)"},
        {"1000", "is 1000 MHz or more, which a channel cannot hold"},
        {"9.99999", "is below 10 MHz, which a channel cannot hold"},
    };
    for (const auto& r : refused) {
        const FrequencyCheck check = CheckFrequency(r.text, std::nullopt);
        EXPECT_EQ(check.verdict, FrequencyVerdict::OutOfRange) << r.text;
        EXPECT_EQ(check.reason, r.reason) << r.text;
        EXPECT_EQ(check.MessageId(), ids::kOutOfRange) << r.text;
    }
}

TEST(FrequencyCheck, WhatNoRecordHoldsIsRefusedWithOrWithoutABand) {
    const BandLimits everything{1, 2000000000};
    for (const char* text : {"0", "1000", "1000.00005"}) {
        EXPECT_EQ(CheckFrequency(text, everything).verdict, FrequencyVerdict::OutOfRange) << text;
        EXPECT_EQ(CheckFrequency(text, std::nullopt).verdict, FrequencyVerdict::OutOfRange) << text;
    }
}

} // namespace
} // namespace radio
