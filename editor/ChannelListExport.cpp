// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the channel table as a channel list.
#include "editor/ChannelList.h"

#include "editor/ChannelListLayout.h"
#include "image/ChannelCsv.h"
#include "image/ChannelGrid.h"
#include "image/FrequencyCode.h"

namespace radio {

using namespace channel_list;

namespace {

// "146.520000": six decimals of MHz from a count of 10 Hz (not negative).
std::string SixDecimals(std::int64_t count) {
    // Counts are in 10 Hz, so 100000 of them make 1 MHz: the quotient is the whole MHz and the
    // remainder the next five decimals, zero-padded, with a sixth "0" added. Example: 14652000
    // gives "146" and "52000", written "146.520000"; 14600500 gives "146.005000".
    const std::string frac = std::to_string(count % 100000);
    return std::to_string(count / 100000) + "." + std::string(5 - frac.size(), '0') + frac + "0";
}

} // namespace

std::string ChannelListExport(const ModelVariant& v, const Image& image) {
    // The grid is filled from a copy, so the caller's const image is not handed to ImageToGrid,
    // and in English so the texts read back match the English headings that ColumnHeaded looks
    // for.
    Image copy = image;
    CellTable table = MakeChannelTable(v, Language::English);
    ImageToGrid(v, copy, table, Language::English);
    const int rx = ColumnOfKind(v, ColumnKind::RxFrequency);
    const int tx = ColumnOfKind(v, ColumnKind::TxFrequency);
    const int dec = ColumnOfKind(v, ColumnKind::DecodeTone);
    const int enc = ColumnOfKind(v, ColumnKind::EncodeTone);
    const int name = ColumnOfKind(v, ColumnKind::Name);
    // ColumnHeaded gives 0 where this variant has no such column; name, power, scan and width are
    // checked against 0 below before they are read.
    const int power = ColumnHeaded(v, "Power");
    const int scan = ColumnHeaded(v, "Scan Add");
    const int width = ColumnHeaded(v, "W/N");

    // The first CSV row is the headings, in ListColumn order.
    CsvRows rows{std::vector<std::string>(kHeadings.begin(), kHeadings.end())};
    for (int r = 1; r <= v.channelRows; ++r) {
        const std::string rxText = table.TextMatrix(r, rx);
        // A row with no receive frequency is an unprogrammed channel and is not written.
        if (rxText.empty()) {
            continue;
        }
        std::vector<std::string> row(kListColumns);
        // Location is the channel number of the row, not the grid row itself.
        row[kLocation] = std::to_string(v.ChannelOfRow(r));
        row[kName] = name > 0 ? table.TextMatrix(r, name) : std::string();
        const std::int64_t rxCount = FrequencyCountFromText(rxText);
        const std::string txText = table.TextMatrix(r, tx);
        const std::int64_t txCount = txText.empty() ? 0 : FrequencyCountFromText(txText);
        row[kFrequency] = SixDecimals(rxCount);
        // Example: receive 146.52 MHz and transmit 147.12 MHz give "+" and an offset of 60000
        // counts, written "0.600000". Equal frequencies give an empty Duplex, and no transmit
        // frequency gives "off" with offset 0.
        row[kDuplex] =
            txText.empty() ? "off" : (txCount == rxCount ? "" : (txCount > rxCount ? "+" : "-"));
        row[kOffset] = SixDecimals(
            txText.empty() ? 0 : (txCount > rxCount ? txCount - rxCount : rxCount - txCount));

        // The tone mode read backwards from Encode and Decode.
        const std::string e = table.TextMatrix(r, enc);
        const std::string d = table.TextMatrix(r, dec);
        const auto isDcs = [](const std::string& t) { return !t.empty() && t[0] == 'D'; };
        const auto isCtcss = [&](const std::string& t) {
            return !t.empty() && !texts::kNone.Matches(t) && !isDcs(t);
        };
        const auto code = [](const std::string& t) { return t.substr(1, 3); };
        const auto letter = [](const std::string& t) { return t.back() == 'I' ? 'R' : 'N'; };
        // Every row carries a value in each tone column whatever its mode, so these start at the
        // defaults and only the columns the mode uses are overwritten.
        row[kRToneFreq] = "88.5";
        row[kCToneFreq] = "88.5";
        row[kDtcsCode] = "023";
        row[kRxDtcsCode] = "023";
        row[kCrossMode] = "Tone->Tone";
        std::string polarity = "NN";
        // The checks go from narrowest to widest. TSQL needs the same CTCSS tone on both sides.
        // DTCS needs DCS with one code on both sides, though the polarities may differ ("D023N"
        // and "D023I" give "NR"). Tone needs a CTCSS encode and no decode. Anything else holding a
        // tone falls to Cross.
        if (isCtcss(e) && e == d) {
            row[kTone] = "TSQL";
            row[kCToneFreq] = e;
        } else if (isDcs(e) && isDcs(d) && code(e) == code(d)) {
            row[kTone] = "DTCS";
            row[kDtcsCode] = code(e);
            polarity = {letter(e), letter(d)};
        } else if (isCtcss(e) && !isCtcss(d) && !isDcs(d)) {
            row[kTone] = "Tone";
            row[kRToneFreq] = e;
        } else if (isCtcss(e) || isDcs(e) || isCtcss(d) || isDcs(d)) {
            // One side of a cross mode: "Tone" or "DTCS" with its column, or none.
            const auto side = [&](const std::string& t, ListColumn tone, ListColumn dcs,
                                  std::size_t letterAt) -> std::string {
                if (isCtcss(t)) {
                    row[tone] = t;
                    return "Tone";
                }
                if (isDcs(t)) {
                    row[dcs] = code(t);
                    polarity[letterAt] = letter(t);
                    return "DTCS";
                }
                return {};
            };
            // Example: encode 100.0 with decode "D023N" becomes "Tone->DTCS", rToneFreq 100.0 and
            // RxDtcsCode 023. No encode with decode 88.5 becomes "->Tone". Two different CTCSS
            // tones become "Tone->Tone".
            row[kTone] = "Cross";
            row[kCrossMode] =
                side(e, kRToneFreq, kDtcsCode, 0) + "->" + side(d, kCToneFreq, kRxDtcsCode, 1);
        }
        row[kDtcsPolarity] = polarity;
        row[kMode] = width > 0 && texts::kNarrow.Matches(table.TextMatrix(r, width)) ? "NFM" : "FM";
        // 500 counts is 5 kHz, so the step is 5.00 only when both frequencies are multiples of 5
        // kHz; otherwise it is 6.25.
        const bool fiveKhz = rxCount % 500 == 0 && (txText.empty() || txCount % 500 == 0);
        row[kTStep] = fiveKhz ? "5.00" : "6.25";
        row[kSkip] = scan > 0 && texts::kNo.Matches(table.TextMatrix(r, scan)) ? "S" : "";
        const std::string p = power > 0 ? table.TextMatrix(r, power) : std::string();
        // Middle is written as "Mid"; any other power text is written as the grid shows it.
        row[kPower] = texts::kMiddle.Matches(p) ? std::string("Mid") : p;
        rows.push_back(std::move(row));
    }
    return FormatCsv(rows);
}

} // namespace radio
