// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToneCode.h"

#include "ScaleDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace radio {

namespace {

// The 50 CTCSS tones in tenths of a hertz, ascending; Tenths turns 670 into "67.0" for the tone
// list.
constexpr std::array<int, 50> kCtcss{670,  693,  719,  744,  770,  797,  825,  854,  885,  915,
                                     948,  974,  1000, 1035, 1072, 1109, 1148, 1188, 1230, 1273,
                                     1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679,
                                     1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966, 1995,
                                     2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// ProgramLark's 107 DCS codes, ascending as IsLarkCode's binary search requires, each written as
// its three octal digits read as a decimal number.
constexpr std::array<int, 107> kLarkDcs{
    17,  23,  25,  26,  31,  32,  36,  43,  47,  50,  51,  53,  54,  65,  71,  72,  73,  74,
    114, 115, 116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205,
    212, 223, 225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306,
    311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432,
    445, 446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606,
    612, 624, 627, 631, 632, 645, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

// The Wren family's list is the same without 017 and 050.
const std::vector<int>& WrenDcs() {
    // Built once on the first call; filtering keeps the ascending order and leaves 105 codes.
    static const std::vector<int> codes = [] {
        std::vector<int> v;
        for (int c : kLarkDcs) {
            if (c != 17 && c != 50) {
                v.push_back(c);
            }
        }
        return v;
    }();
    return codes;
}

// The digits of a code read as an octal number: 023 is 19, 411 is 265.
int OctalValue(int code) {
    return (code / 100) * 64 + ((code / 10) % 10) * 8 + code % 10;
}

bool IsLarkCode(int n) {
    // Valid only because kLarkDcs is ascending; any number not in the list gives false, and
    // EncodeTone then stores a low byte of 0.
    return std::binary_search(kLarkDcs.begin(), kLarkDcs.end(), n);
}

// A linear reverse of OctalValue over the Lark list; it returns 0 when no code has the value,
// which DecodeTone prints as "D000".
int LarkCodeWithOctalValue(int value) {
    for (int c : kLarkDcs) {
        if (OctalValue(c) == value) {
            return c;
        }
    }
    return 0;
}

std::uint8_t Bcd(long long v) {
    // Packs 0..99 as two BCD digits: 54 becomes 0x54.
    return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10));
}

int Digits(std::uint8_t b) {
    // Reverses Bcd: 0x54 gives 54.
    return 10 * (b >> 4) + (b & 0x0F);
}

std::string Tenths(long long v) {
    char buf[64];
    // Fixed notation with one decimal: 670 gives "67.0", and 2503 gives "250.3".
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v) * 0.1,
                                   std::chars_format::fixed, 1);
    return std::string(buf, res.ptr);
}

long long ToneTenths(std::string_view text) {
    // Scales the parsed number by ten and truncates, so "67.0" gives 670.
    const double v = std::trunc(ScaleDecimal(ParseLeadingNumber(text), 10.0));
    // Non-finite or huge values count as no tone, which keeps the cast below in range.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) {
        return 0;
    }
    return static_cast<long long>(v);
}

std::string DcsText(const char* prefix, int n, char suffix) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%d%c", prefix, n, suffix);
    return buf;
}

} // namespace

std::span<const int> CtcssTones() {
    return kCtcss;
}

std::span<const int> DcsCodes(ToneCodeKind kind) {
    // Lark gets its full table; the other kind gets the list without 017 and 050.
    if (kind == ToneCodeKind::Lark) {
        return kLarkDcs;
    }
    return WrenDcs();
}

std::vector<std::string> BuildToneList(ToneCodeKind kind, Language lang) {
    std::vector<std::string> list;
    // Index 0 is the none text, which a tone column's newChannelItem of 0 selects; then come 50
    // CTCSS texts, each DCS code with N, and each with I, giving 265 entries for Lark and 261 for
    // Wren.
    list.emplace_back(texts::kNone.In(lang));
    for (int t : kCtcss) {
        list.push_back(Tenths(t));
    }
    char buf[16];
    for (char suffix : {'N', 'I'}) {
        for (int c : DcsCodes(kind)) {
            // %03d keeps the leading zeros, so 17 becomes "D017N".
            std::snprintf(buf, sizeof buf, "D%03d%c", c, suffix);
            list.emplace_back(buf);
        }
    }
    return list;
}

ToneBytes EncodeTone(ToneCodeKind kind, std::string_view text) {
    // Any 'D' marks a DCS code; the number is parsed from the text after the first character, and
    // an 'N' there makes the code normal, otherwise it is inverted.
    if (text.find('D') != std::string_view::npos) {
        const std::string_view rest = text.substr(1);
        const int n = ParseLeadingInt(rest);
        const bool normal = rest.find('N') != std::string_view::npos;
        if (kind == ToneCodeKind::Lark) {
            // Lark: the high byte is 0x28 for normal or 0xA8 for inverted, plus 1 when the octal
            // value needs a ninth bit; 371 (octal 249) fits a byte and 411 (265) does not, so
            // D411I gives high 0xA9 and low 265 & 0xFF = 9.
            std::uint8_t high = normal ? 0x28 : 0xA8;
            if (n > 371) {
                high += 1;
            }
            const std::uint8_t low =
                IsLarkCode(n) ? static_cast<std::uint8_t>(OctalValue(n) & 0xFF) : 0;
            return {low, high};
        }
        // Wren: the hundreds digit is added to 0x80, plus 0x40 when inverted, and the last two
        // digits go BCD into the low byte; D754I gives high 0xC7 and low 0x54.
        const std::uint8_t high = static_cast<std::uint8_t>(0x80 + n / 100 + (normal ? 0 : 0x40));
        return {Bcd(n % 100), high};
    }
    const long long v = ToneTenths(text);
    // Zero tenths is stored as 0xFF 0xFF, which ToneHighMeansNone reads as no tone.
    if (v == 0) {
        return {0xFF, 0xFF};
    }
    if (kind == ToneCodeKind::Lark) {
        // Lark stores the tenths as a plain 16-bit number, low byte first: 670 gives {0x9E, 0x02}.
        return {static_cast<std::uint8_t>(v % 256), static_cast<std::uint8_t>(v / 256)};
    }
    // Wren stores four BCD digits: 2503 gives {0x03, 0x25}.
    return {Bcd(v % 100), Bcd(v / 100)};
}

std::string DecodeTone(ToneCodeKind kind, std::uint8_t low, std::uint8_t high) {
    if (kind == ToneCodeKind::Lark) {
        // These are the four high bytes EncodeTone writes for DCS. Bit 0 restores the ninth bit of
        // the octal value and bit 7 means inverted, so {0x09, 0xA9} gives 265, code 411, "D411I".
        if (high == 0x28 || high == 0x29 || high == 0xA8 || high == 0xA9) {
            const int c = LarkCodeWithOctalValue((high & 1) * 256 + low);
            char buf[16];
            std::snprintf(buf, sizeof buf, "D%03d%c", c, (high & 0x80) ? 'I' : 'N');
            return buf;
        }
        // Any other Lark high byte is read as tenths: {0x9E, 0x02} gives "67.0".
        return Tenths(high * 256 + low);
    }
    if (high >= 0xC0 && high <= 0xFE) {
        // The hundreds digit is high - 0xC0. The "D0" prefix supplies the zero that %d drops when
        // that digit is 0, so {0x23, 0xC0} gives "D023I".
        return DcsText(high == 0xC0 ? "D0" : "D", (high - 0xC0) * 100 + Digits(low), 'I');
    }
    if (high >= 0x80 && high <= 0xBF) {
        return DcsText(high == 0x80 ? "D0" : "D", (high - 0x80) * 100 + Digits(low), 'N');
    }
    // 0x01..0x7F is a BCD CTCSS tone; 0x00 and 0xFF fall through to empty text, which the caller
    // fills.
    if (high >= 0x01 && high <= 0x7F) {
        return Tenths(Digits(high) * 100 + Digits(low));
    }
    return {};
}

} // namespace radio
