// SPDX-License-Identifier: GPL-3.0-or-later
// The one check of a frequency text, for the cell editor (typed text against
// the band and the channel steps) and for cell texts from outside the grid
// (what a record can hold).
#pragma once

#include "image/BandLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace radio {

enum class FrequencyVerdict { Accepted, OutOfRange, OffStep };

struct FrequencyCheck {
    FrequencyVerdict verdict = FrequencyVerdict::OutOfRange;
    std::string text;       // what the cell stores
    std::int32_t count = 0; // the value in counts of 10 Hz (0 when it does not fit)
    std::string reason;     // without a band: why a record cannot hold the text

    bool Accepted() const { return verdict == FrequencyVerdict::Accepted; }
    // The message of a refusal (61448 or 61456); 0 when accepted.
    int MessageId() const;
};

// Digits with at most one decimal point and at least one digit ("145.5",
// "146.520000", ".5"): the only form a frequency from outside may take.
bool IsPlainDecimal(std::string_view text);

// Checks a non-empty frequency text. A value that a record cannot hold (zero
// or less, 1000 MHz or more) is out of range whatever the band says.
// With a band the text is typed: its leading number counts, held to the band
// and then to the channel steps, and the cell stores "%3.5f" of the checked
// value. Without one it comes from outside the grid: it must be a plain
// decimal of at least 10 MHz, is stored as written, and `reason` says why not.
FrequencyCheck CheckFrequency(std::string_view text, const std::optional<BandLimits>& band);

} // namespace radio
