// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/FrequencyCheck.h"

#include "image/FrequencyCode.h"
#include "image/MessageIds.h"
#include "image/ScaleDecimal.h"

namespace radio {

namespace {

// A count passes if it is a multiple of any one of the listed steps.
bool OnAChannelStep(std::int64_t count) {
    for (const std::int32_t step : kChannelStepCounts) {
        if (count % step == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// Accepts digits with at most one dot and an optional fraction, and at least one digit in all.
// "145", "145." and ".5" pass; "", ".", " 145", "-1" and "1e3" fail.
bool IsPlainDecimal(std::string_view t) {
    std::size_t i = 0;
    std::size_t intDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        ++i;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
            ++fracDigits;
        }
    }
    return i == t.size() && intDigits + fracDigits > 0;
}

// Accepted has no message and yields 0.
int FrequencyCheck::MessageId() const {
    switch (verdict) {
    case FrequencyVerdict::OutOfRange:
        return ids::kOutOfRange;
    case FrequencyVerdict::OffStep:
        return ids::kOffStep;
    case FrequencyVerdict::Accepted:
        break;
    }
    return 0;
}

FrequencyCheck CheckFrequency(std::string_view text, const std::optional<BandLimits>& band) {
    FrequencyCheck check;
    std::int64_t count = 0;
    if (band) {
        const double value = ParseLeadingNumber(text);
        const std::optional<std::int32_t> scaled = ScaleToInt32(value, 100000.0);
        // Values that do not fit an int32 after scaling are refused here, before the range checks.
        if (!scaled) {
            check.text = FormatMHz(value);
            check.reason = "is not a frequency a channel can hold";
            return check;
        }
        count = *scaled;
        check.count = *scaled;
        // The stored text is the value that was checked: extra decimals are
        // cut as the image conversion cuts them, not rounded up past the
        // band or off the step (470.000009 is 470.00000, not 470.00001).
        check.text = FormatMHz(count);
    } else {
        if (!IsPlainDecimal(text)) {
            check.reason = "is not a frequency: write it as a plain decimal number of MHz, "
                           "such as 145.50000";
            return check;
        }
        count = FrequencyCountFromText(text);
        check.text = std::string(text);
    }
    // Zero and negative counts are refused in both modes.
    if (count <= 0) {
        check.reason = "is no frequency (zero)";
        return check;
    }
    if (count > kMaxFrequencyCount) {
        check.reason = "is 1000 MHz or more, which a channel cannot hold";
        return check;
    }
    check.count = static_cast<std::int32_t>(count);
    if (!band) {
        // The 10 MHz floor is checked only without a band; with a band, the band's lower limit
        // governs.
        if (count < kMinPresentFrequencyCount) {
            // Its leading digit pair would be 00, which reads as no frequency.
            check.reason = "is below 10 MHz, which a channel cannot hold";
            return check;
        }
        check.verdict = FrequencyVerdict::Accepted;
        return check;
    }
    // The band comes first, then the step.
    if (count < band->lower || count > band->upper) {
        return check;
    }
    check.verdict = OnAChannelStep(count) ? FrequencyVerdict::Accepted : FrequencyVerdict::OffStep;
    return check;
}

} // namespace radio
