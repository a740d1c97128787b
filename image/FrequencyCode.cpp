// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrequencyCode.h"

#include "ScaleDecimal.h"

#include <charconv>
#include <cmath>

namespace radio {

namespace {

// Packs a value from 0 to 99 as two BCD digits, tens in the high nibble and units in the low one,
// so 45 becomes 0x45.
std::uint8_t Bcd(std::int64_t twoDigits) {
    return static_cast<std::uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10));
}

// Reverses Bcd without checking the nibbles, so 0xFF reads as 165.
int Digits(std::uint8_t b) {
    return 10 * (b >> 4) + (b & 0x0F);
}

} // namespace

bool FrequencyPresent(const std::uint8_t* bytes) {
    return bytes[3] != 0x00 && bytes[3] != 0xFF;
}

std::int64_t DecodeFrequencyCount(const std::uint8_t* bytes) {
    std::int64_t v = 0;
    // Walks from byte 3 down, so the most significant pair comes first: {0x00, 0x50, 0x52, 0x14}
    // gives 14, 1452, 145250, 14525000, which is 145.25 MHz.
    for (int k = 3; k >= 0; --k) {
        v = v * 100 + Digits(bytes[k]);
    }
    return v;
}

std::string FormatMHz(double mhz) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::fixed, 5);
    return std::string(buf, res.ptr);
}

std::string FormatMHz(std::int64_t count) {
    // Each count is 10 Hz, so 14525000 × 0.00001 gives "145.25000".
    return FormatMHz(static_cast<double>(count) * 0.00001);
}

std::string FrequencyText(const std::uint8_t* bytes) {
    if (!FrequencyPresent(bytes)) {
        return {};
    }
    return FormatMHz(DecodeFrequencyCount(bytes));
}

std::int64_t FrequencyCountFromText(std::string_view text) {
    // The exact decimal scaling makes "145.0125" truncate to 14501250 rather than 14501249.
    const double scaled = std::trunc(ScaleDecimal(ParseLeadingNumber(text), 100000.0));
    // NaN, infinities and huge products become -1 or kMaxFrequencyCount + 1, so encoding stores FF
    // FF FF FF and the cast stays within int64.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e15) {
        return scaled < 0 ? -1 : kMaxFrequencyCount + 1;
    }
    return static_cast<std::int64_t>(scaled);
}

FrequencyBytes EncodeFrequencyCount(std::int64_t v) {
    // Counts that 8 BCD digits cannot hold are stored as no frequency
    // rather than with a digit above 9.
    if (v <= 0 || v > kMaxFrequencyCount) {
        return {0xFF, 0xFF, 0xFF, 0xFF};
    }
    // Splits the count into digit pairs, least significant first: 14525000 gives {0x00, 0x50,
    // 0x52, 0x14}.
    return {Bcd(v % 100), Bcd((v % 10000) / 100), Bcd((v % 1000000) / 10000), Bcd(v / 1000000)};
}

FrequencyBytes EncodeFrequencyText(std::string_view text) {
    return EncodeFrequencyCount(FrequencyCountFromText(text));
}

} // namespace radio
