// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaleDecimal.h"
#include "FrequencyCode.h"
#include "ToneCode.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace radio {
namespace {

// Scales with ScaleDecimal, then cuts toward zero with std::trunc before narrowing to int64, so
// every check below compares whole counts rather than doubles.
std::int64_t Truncated(double x, double factor) {
    return static_cast<std::int64_t>(std::trunc(ScaleDecimal(x, factor)));
}

TEST(ScaleDecimal, FrequencyJustBelowItsDecimalValueStillScalesExactly) {
    // The plain binary product falls short; make sure the case is real.
    ASSERT_EQ(static_cast<std::int64_t>(145.0125 * 100000.0), 14501249);
    // In binary, 145.0125 * 100000 is just under 14501250 and a plain cast gives 14501249.
    // ScaleDecimal must land on or above the decimal value so that truncation keeps 14501250.
    EXPECT_EQ(Truncated(145.0125, 100000.0), 14501250);
    EXPECT_EQ(Truncated(136.0125, 100000.0), 13601250);
    EXPECT_EQ(Truncated(162.5125, 100000.0), 16251250);
    EXPECT_EQ(Truncated(145.00625, 100000.0), 14500625);
}

TEST(ScaleDecimal, ExtraDecimalsAreCutNotRounded) {
    // 146.525009 * 100000 is 14652500.9. The trailing 0.9 is dropped, so a sixth decimal never
    // carries into the fifth.
    EXPECT_EQ(Truncated(146.525009, 100000.0), 14652500);
    EXPECT_EQ(Truncated(146.525999, 100000.0), 14652599);
    // Thirteen significant digits survive the 15-digit reading untouched.
    EXPECT_EQ(Truncated(145.0124999999, 100000.0), 14501249);
}

TEST(ScaleDecimal, OperandIsReadWithFifteenSignificantDigits) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, 0.3 in 15 digits.
    EXPECT_EQ(ScaleDecimal(0.1 + 0.2, 10.0), 3.0);
    // 2.55 - 0.45 is 2.0999999999999996; its binary product truncates to 20.
    ASSERT_EQ(static_cast<int>((2.55 - 0.45) * 10.0), 20);
    // Read to 15 significant digits, 2.0999999999999996 becomes 2.1, and 2.1 * 10 truncates to 21
    // instead of the binary 20.
    EXPECT_EQ(Truncated(2.55 - 0.45, 10.0), 21);
}

TEST(ScaleDecimal, LookBackFactorTwenty) {
    // Look-back times are stored as (time - 0.45) * 20.
    ASSERT_EQ(static_cast<int>((0.50 - 0.45) * 20.0), 0);
    // The binary 0.50 - 0.45 is slightly under 0.05, so the binary product with 20 truncates to 0.
    // Read as 0.05, it gives 1.
    EXPECT_EQ(Truncated(0.50 - 0.45, 20.0), 1);
    EXPECT_EQ(Truncated(0.60 - 0.45, 20.0), 3);
    // 2.05 - 0.45 is read as 1.6, and 1.6 * 20 = 32.
    EXPECT_EQ(Truncated(2.05 - 0.45, 20.0), 32);
    EXPECT_EQ(Truncated(0.55, 20.0), 11);
    EXPECT_EQ(Truncated(5.0, 20.0), 100);
}

TEST(ScaleDecimal, EveryCtcssToneScalesToItsTenthsOfHertz) {
    // Each tone in tenths is rebuilt as decimal text, then parsed and scaled back. For example,
    // 625 becomes "62.5" and must return 625, so the parser and the scaler agree on every listed
    // tone.
    for (int tenths : CtcssTones()) {
        const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        EXPECT_EQ(Truncated(ParseLeadingNumber(text), 10.0), tenths) << text;
    }
    EXPECT_EQ(Truncated(62.5, 10.0), 625);
}

TEST(ScaleDecimal, NegativeValuesTruncateTowardZero) {
    EXPECT_EQ(Truncated(-145.0125, 100000.0), -14501250);
    // -0.000019 * 100000 is -1.9 and truncates toward zero to -1, mirroring +1.9 to 1.
    EXPECT_EQ(Truncated(-0.000019, 100000.0), -1);
    EXPECT_EQ(Truncated(0.000019, 100000.0), 1);
    EXPECT_EQ(ScaleDecimal(0.0, 100000.0), 0.0);
}

TEST(ScaleToInt32, FitsOrRefuses) {
    EXPECT_EQ(ScaleToInt32(145.0125, 100000.0), std::optional<std::int32_t>(14501250));
    EXPECT_EQ(ScaleToInt32(-145.0125, 100000.0), std::optional<std::int32_t>(-14501250));
    // 2147483647 is the int32 maximum and still fits. One more unit refuses, as does -2147483649,
    // one below the int32 minimum.
    EXPECT_EQ(ScaleToInt32(21474.83647, 100000.0), std::optional<std::int32_t>(2147483647));
    EXPECT_EQ(ScaleToInt32(21474.83648, 100000.0), std::nullopt);
    EXPECT_EQ(ScaleToInt32(-21474.83649, 100000.0), std::nullopt);
    EXPECT_EQ(ScaleToInt32(1e300, 100000.0), std::nullopt);
    // A product beyond the double range must not read as zero.
    EXPECT_EQ(ScaleToInt32(1e308, 100000.0), std::nullopt);
    EXPECT_EQ(ScaleToInt32(-1e308, 100000.0), std::nullopt);
    // "1e999" overflows the double range while parsing, so the operand arrives as an infinite
    // value.
    EXPECT_EQ(ScaleToInt32(ParseLeadingNumber("1e999"), 100000.0), std::nullopt);
    EXPECT_EQ(ScaleToInt32(std::numeric_limits<double>::infinity(), 10.0), std::nullopt);
    EXPECT_EQ(ScaleToInt32(std::numeric_limits<double>::quiet_NaN(), 10.0), std::nullopt);
}

TEST(FrequencyCode, WorkedExamplesAsBytes) {
    // Each byte holds two decimal digits of the count, lowest pair first. 14501250 splits as
    // 14|50|12|50 and is stored reversed.
    EXPECT_EQ(EncodeFrequencyText("145.0125"), (FrequencyBytes{0x50, 0x12, 0x50, 0x14}));
    EXPECT_EQ(EncodeFrequencyText("146.525009"), (FrequencyBytes{0x00, 0x25, 0x65, 0x14}));
    EXPECT_EQ(FrequencyCountFromText("145.0125"), 14501250);

    const std::array<std::uint8_t, 4> stored{0x00, 0x25, 0x65, 0x14};
    // A decoded count is written in MHz with exactly five decimals.
    EXPECT_EQ(FrequencyText(stored.data()), "146.52500");
    EXPECT_EQ(DecodeFrequencyCount(stored.data()), 14652500);
}

TEST(FrequencyCode, NoFrequencyAndTheEightDigitLimit) {
    const FrequencyBytes none{0xFF, 0xFF, 0xFF, 0xFF};
    // All-0xFF means no frequency. Empty, zero, non-numeric and negative text all produce it.
    EXPECT_EQ(EncodeFrequencyText(""), none);
    EXPECT_EQ(EncodeFrequencyText("0"), none);
    EXPECT_EQ(EncodeFrequencyText("abc"), none);
    EXPECT_EQ(EncodeFrequencyText("-145.5"), none);
    // Eight digits reach at most 999.99999, so 1000 MHz and above are refused rather than wrapped.
    EXPECT_EQ(EncodeFrequencyText("1000"), none);
    EXPECT_EQ(EncodeFrequencyText("1234.5"), none);
    EXPECT_EQ(EncodeFrequencyText("999.99999"), (FrequencyBytes{0x99, 0x99, 0x99, 0x99}));
    EXPECT_EQ(EncodeFrequencyText("0.00001"), (FrequencyBytes{0x01, 0x00, 0x00, 0x00}));
}

TEST(FrequencyCode, PresenceAndUncheckedDigits) {
    const std::array<std::uint8_t, 4> zeroTop{0x00, 0x50, 0x45, 0x00};
    // A top byte of 0x00 or 0xFF marks the slot as empty whatever the lower bytes hold, and
    // FrequencyText then returns an empty string.
    EXPECT_FALSE(FrequencyPresent(zeroTop.data()));
    EXPECT_EQ(FrequencyText(zeroTop.data()), "");
    const std::array<std::uint8_t, 4> ffTop{0x00, 0x50, 0x45, 0xFF};
    EXPECT_FALSE(FrequencyPresent(ffTop.data()));
    EXPECT_EQ(FrequencyText(ffTop.data()), "");
    // Digits are not checked: 0x0F counts as 15.
    const std::array<std::uint8_t, 4> odd{0x00, 0x00, 0x0F, 0x14};
    EXPECT_TRUE(FrequencyPresent(odd.data()));
    EXPECT_EQ(FrequencyText(odd.data()), "141.50000");
}

// The parsers must read as atof/atoi do in the "C" locale.
class LeadingNumber : public ::testing::TestWithParam<const char*> {};

// Both parsers are checked against the standard library on the same text, covering whitespace,
// signs, bare dots, incomplete exponents and commas.
TEST_P(LeadingNumber, ReadsAsTheStandardLibrary) {
    const char* text = GetParam();
    EXPECT_EQ(ParseLeadingNumber(text), std::atof(text)) << '"' << text << '"';
    EXPECT_EQ(ParseLeadingInt(text), std::atoi(text)) << '"' << text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumber,
                         ::testing::Values("145.5abc", "  -3", "abc", "1e2", "", "146.52500", "+7",
                                           ".5", "5.", "-.25x", "1e", "1e+", "2.5E-1", "\t\n 12",
                                           "- 3", "00145.0125", "7,5", "+", "."));

TEST(LeadingNumber, IntSaturatesBeyondItsRange) {
    // atoi has undefined behaviour when the value is out of range, so saturation to the int limits
    // is tested on its own.
    EXPECT_EQ(ParseLeadingInt("99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(ParseLeadingInt("-99999999999"), std::numeric_limits<int>::min());
}

// A locale with a decimal comma must not change what a typed number means or
// how a frequency or tone is written.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The name returned by setlocale may be overwritten by later calls, so it is copied before
        // the locale is switched.
        m_saved = std::setlocale(LC_NUMERIC, nullptr);
        // Locale names differ between systems, so several spellings are tried. The first one
        // accepted is kept.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                return;
            }
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Restores the saved numeric locale so that later tests see the original one.
    void TearDown() override { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(CommaLocale, ParsingAndFormattingIgnoreTheLocale) {
    ASSERT_EQ(std::atof("145.5"), 145.0); // the locale really reads a comma
    EXPECT_EQ(ParseLeadingNumber("145.5abc"), 145.5);
    // The parser accepts only '.' as the decimal point, so it stops at the comma and yields 145.
    EXPECT_EQ(ParseLeadingNumber("145,5"), 145.0);
    EXPECT_EQ(ParseLeadingInt("  -3"), -3);
    EXPECT_EQ(FrequencyCountFromText("145.0125"), 14501250);
    EXPECT_EQ(FormatMHz(std::int64_t{14652500}), "146.52500");
    // Tone text is written with '.' and one decimal even under a comma locale.
    EXPECT_EQ(DecodeTone(ToneCodeKind::Lark, 0x9E, 0x02), "67.0");
    EXPECT_EQ(DecodeTone(ToneCodeKind::Wren, 0x41, 0x25), "254.1");
    // Encoding "254.1" must give back the 0x41 low byte that decoding accepted, so parsing under
    // the comma locale still round-trips.
    EXPECT_EQ(EncodeTone(ToneCodeKind::Wren, "254.1").low, 0x41);
}

} // namespace
} // namespace radio
