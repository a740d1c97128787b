// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChannelListRows.h"

#include "image/CellCheck.h"
#include "image/ChannelGrid.h"
#include "image/ChannelName.h"
#include "image/FrequencyCode.h"
#include "image/ScaleDecimal.h"

#include <algorithm>
#include <iterator>

namespace radio::channel_list {

namespace {

// Texts that stand for no tone of any list: a tone or code a list writes
// wrongly must not be taken for another that happens to be in a tone list.
std::string NoTone(std::string_view text) {
    // The leading "?" keeps a text that is not a well-formed tone from being read as a tone of the
    // grid's lists.
    return "?" + std::string(text);
}

// A CTCSS tone in Hz as the grid writes it ("88.50" is "88.5").
std::string CtcssText(std::string_view hz) {
    // Example: " 088.50 " loses its blanks and leading zeros and becomes "88.5"; "100" becomes
    // "100.0"; "88.55" has a nonzero digit after the tenths and becomes "?88.55".
    const std::string t = Trim(hz);
    if (!IsPlainDecimal(t)) {
        return NoTone(t);
    }
    const std::size_t dot = t.find('.');
    std::string whole = t.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : t.substr(dot + 1);
    // For an all-zero whole part, find_first_not_of gives npos, and the min with the size erases
    // all of it, so "0.5" and "000.5" both come out "0.5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() > 4 ||
        (frac.size() > 1 && frac.find_first_not_of('0', 1) != std::string::npos)) {
        return NoTone(t); // more than tenths: by value no tone of the list
    }
    return (whole.empty() ? "0" : whole) + "." + (frac.empty() ? '0' : frac[0]);
}

// A DCS code ("23" is 023) with its polarity letter (N normal, R reversed)
// as the grid writes it ("D023N", "D023I").
std::string DcsText(std::string_view code, char letter) {
    const std::string t = Trim(code);
    // One to three digits are taken and padded to three, and the list's R becomes the grid's I:
    // "23" with R gives "D023I". Four digits or a sign go to NoTone.
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) {
        return NoTone(t);
    }
    return "D" + std::string(3 - t.size(), '0') + t + (letter == 'R' ? 'I' : 'N');
}

} // namespace

// The grid columns are looked up once here and kept for every row. A 0 from ColumnHeaded means the
// radio has no such column, and the steps below then keep the value in a RowPlan flag or leave it
// out.
ListImporter::ListImporter(const ModelVariant& v, const ProductBand& band)
    : m_v(v), m_fitter(v, band.limits, band.text), m_rx(ColumnOfKind(v, ColumnKind::RxFrequency)),
      m_tx(ColumnOfKind(v, ColumnKind::TxFrequency)),
      m_dec(ColumnOfKind(v, ColumnKind::DecodeTone)),
      m_enc(ColumnOfKind(v, ColumnKind::EncodeTone)), m_name(ColumnOfKind(v, ColumnKind::Name)),
      m_power(ColumnHeaded(v, "Power")), m_scan(ColumnHeaded(v, "Scan Add")),
      m_width(ColumnHeaded(v, "W/N")), m_defaults(NewChannelDefaults(v, Language::English)) {}

std::optional<Refusal> ListImporter::Plan(const RowReader& row, RowPlan& plan) const {
    plan.texts.assign(static_cast<std::size_t>(m_v.Cols()), std::string());
    plan.sources.assign(static_cast<std::size_t>(m_v.Cols()), Source{});
    for (int c = 3; c < m_v.Cols(); ++c) {
        // m_defaults starts at grid column 3, so every column from 3 on begins with its
        // new-channel default. Columns below 3 begin empty. Each Source begins at kListColumns,
        // which Fit reads as "still the default".
        plan.texts[static_cast<std::size_t>(c)] = m_defaults[static_cast<std::size_t>(c - 3)];
    }
    // The steps run in this order and the first refusal ends the row with the plan half filled.
    // Name never refuses.
    if (auto r = Frequencies(row, plan)) {
        return r;
    }
    if (auto r = Tones(row, plan)) {
        return r;
    }
    if (auto r = Mode(row, plan)) {
        return r;
    }
    if (auto r = Skip(row, plan)) {
        return r;
    }
    if (auto r = Power(row, plan)) {
        return r;
    }
    Name(row, plan);
    return std::nullopt;
}

std::optional<Refusal> ListImporter::Fit(RowPlan& plan) const {
    const ChannelFit fit = m_fitter.Fit(plan.texts);
    if (!fit.Fits()) {
        // The refused grid column is traced back through sources to the list cell that produced
        // it.
        const Source& source = plan.sources[static_cast<std::size_t>(fit.refusedColumn)];
        // A transmit frequency computed from Offset is reported against the Offset cell, with the
        // computed frequency, since that frequency appears nowhere in the list.
        if (fit.refusedColumn == m_tx && source.column == kOffset) {
            return Refusal{kOffset, source.text,
                           "gives the transmit frequency " + fit.refusedText + ", which " +
                               fit.reason};
        }
        if (source.column == kListColumns) {
            // A new-channel default the target refuses: a fault of its
            // tables, named all the same rather than blamed on the list.
            const GridColumn& column = m_v.columns[static_cast<std::size_t>(fit.refusedColumn)];
            return Refusal{kListColumns, fit.refusedText,
                           fit.reason + " (the new-channel " + std::string(column.heading.en) +
                               ")"};
        }
        return Refusal{source.column, source.text, fit.reason};
    }
    // The note quotes the Power cell as the list gave it.
    if (fit.middleBecameLow) {
        plan.notes.push_back("Power \"" + plan.sources[static_cast<std::size_t>(m_power)].text +
                             "\" becomes \"Low\": " + std::string(m_v.programName) +
                             " has no Middle");
    }
    // The plan's texts are replaced only when the row fits; a refused row leaves them as Plan made
    // them.
    plan.texts = fit.texts;
    return std::nullopt;
}

void ListImporter::Set(RowPlan& plan, int col, std::string text, ListColumn from,
                       std::string given) const {
    // Each grid text is stored together with the list column and cell it came from, so Fit can
    // name the cell behind a refused column.
    plan.texts[static_cast<std::size_t>(col)] = std::move(text);
    plan.sources[static_cast<std::size_t>(col)] = {from, std::move(given)};
}

std::optional<Refusal> ListImporter::Frequencies(const RowReader& row, RowPlan& plan) const {
    const std::string rx = row.Get(kFrequency);
    if (rx.empty()) {
        return Refusal{kFrequency, rx, "is empty: a channel needs a receive frequency"};
    }
    if (!IsPlainDecimal(rx)) {
        return Refusal{kFrequency, rx, "is not a plain decimal number of MHz"};
    }
    Set(plan, m_rx, rx, kFrequency, rx);
    const std::string duplex = row.Get(kDuplex);
    const std::string mode = LowerAscii(duplex);
    const std::string offset = row.Get(kOffset);
    // An empty Duplex is simplex: transmit equals receive, and Offset is ignored.
    if (mode.empty()) {
        Set(plan, m_tx, rx, kFrequency, rx);
        return std::nullopt;
    }
    if (mode == "off") {
        // A variant that blanks a row missing either frequency cannot hold a receive-only channel,
        // so "off" is refused rather than losing the channel.
        if (m_v.rowStyle == RowStyle::BlankWhenRxOrTxMissing) {
            return Refusal{kDuplex, duplex,
                           "cannot be held: " + std::string(m_v.programName) +
                               " takes no channel without a transmit frequency"};
        }
        Set(plan, m_tx, std::string(), kDuplex, duplex);
        return std::nullopt;
    }
    if (mode != "+" && mode != "-" && mode != "split") {
        return Refusal{kDuplex, duplex, "is not empty, +, -, split or off"};
    }
    // An empty Offset counts as 0 for + and -, but is refused for split, where Offset is the
    // transmit frequency itself.
    if (offset.empty() ? mode == "split" : !IsPlainDecimal(offset)) {
        return Refusal{kOffset, offset, "is not a plain decimal number of MHz"};
    }
    const std::int64_t rxCount = FrequencyCountFromText(rx);
    const std::int64_t offCount = offset.empty() ? 0 : FrequencyCountFromText(offset);
    // Example: receive 146.52 with "-" and 0.6 gives 145.92. With "split" and 147.0, transmit is
    // 147.0 whatever the receive frequency is.
    const std::int64_t tx =
        mode == "split" ? offCount : (mode == "+" ? rxCount + offCount : rxCount - offCount);
    Set(plan, m_tx, FormatMHz(tx), kOffset, offset);
    return std::nullopt;
}

std::optional<Refusal> ListImporter::Tones(const RowReader& row, RowPlan& plan) const {
    const std::string tone = row.Get(kTone);
    const std::string cross = row.Get(kCrossMode);
    const std::string polarity = row.Get(kDtcsPolarity);
    const std::string p = LowerAscii(polarity);
    // An empty polarity is taken as "NN". The first letter is transmit (encode), the second
    // receive (decode).
    const std::string letters = p.empty() ? "nn" : p;
    const bool polarityOk =
        letters.size() == 2 && letters.find_first_not_of("nr") == std::string::npos;
    // Which list columns feed the encode and the decode tone.
    std::optional<ListColumn> enc;
    std::optional<ListColumn> dec;
    const std::string t = LowerAscii(tone);
    if (t == "tone") {
        enc = kRToneFreq;
    } else if (t == "tsql") {
        enc = dec = kCToneFreq;
    } else if (t == "dtcs") {
        enc = dec = kDtcsCode;
    } else if (t == "cross") {
        const std::string c = LowerAscii(cross);
        const std::size_t arrow = c.find("->");
        const std::string from = arrow == std::string::npos ? c : c.substr(0, arrow);
        const std::string to = arrow == std::string::npos ? c : c.substr(arrow + 2);
        // A mode is known only when it has an arrow and each side is empty, tone or dtcs. Both
        // sides empty is refused, and so is "tone->", which CrossMode may not give; "dtcs->" is
        // accepted.
        const bool known = arrow != std::string::npos &&
                           (from.empty() || from == "tone" || from == "dtcs") &&
                           (to.empty() || to == "tone" || to == "dtcs") &&
                           !(from.empty() && to.empty()) && !(from == "tone" && to.empty());
        if (!known) {
            return Refusal{kCrossMode, cross,
                           "is not a cross mode this radio can hold (Tone->Tone, "
                           "Tone->DTCS, DTCS->Tone, ->Tone, ->DTCS, DTCS-> or DTCS->DTCS)"};
        }
        if (from == "tone") {
            enc = kRToneFreq;
        } else if (from == "dtcs") {
            enc = kDtcsCode;
        }
        if (to == "tone") {
            dec = kCToneFreq;
        } else if (to == "dtcs") {
            dec = kRxDtcsCode;
        }
    } else if (!t.empty()) {
        return Refusal{kTone, tone,
                       "is not a tone mode this radio can hold (empty, Tone, TSQL, DTCS or "
                       "Cross)"};
    }
    // A side with no list column gets the grid's no-tone text, with Tone as its source. CTCSS
    // ignores polarity. DCS is refused only here, so a malformed polarity on a row with no DCS
    // side does no harm.
    const auto side = [&](std::optional<ListColumn> from, int col,
                          char letter) -> std::optional<Refusal> {
        if (!from) {
            Set(plan, col, std::string(texts::kNone.en), kTone, tone);
            return std::nullopt;
        }
        const std::string given = row.Get(*from);
        if (*from == kRToneFreq || *from == kCToneFreq) {
            Set(plan, col, CtcssText(given), *from, given);
            return std::nullopt;
        }
        if (!polarityOk) {
            return Refusal{kDtcsPolarity, polarity,
                           "is not two letters N or R (transmit, then receive)"};
        }
        Set(plan, col, DcsText(given, letter == 'r' ? 'R' : 'N'), *from, given);
        return std::nullopt;
    };
    // The size checks keep the letter indexing in range when the polarity is malformed; such a
    // value only reaches a DCS side, which refuses it first.
    if (auto r = side(dec, m_dec, letters.size() == 2 ? letters[1] : 'n')) {
        return r;
    }
    return side(enc, m_enc, letters.empty() ? 'n' : letters[0]);
}

std::optional<Refusal> ListImporter::Mode(const RowReader& row, RowPlan& plan) const {
    const std::string mode = row.Get(kMode);
    const std::string m = LowerAscii(mode);
    // An empty Mode is taken as FM, that is wide.
    if (!m.empty() && m != "fm" && m != "nfm") {
        return Refusal{kMode, mode,
                       "is a mode " + std::string(m_v.programName) +
                           " cannot hold (only FM and NFM)"};
    }
    if (m_width > 0) {
        Set(plan, m_width, std::string(m == "nfm" ? texts::kNarrow.en : texts::kWide.en), kMode,
            mode);
    } else {
        // With no W/N column, the width is kept in plan.narrow instead of the grid.
        plan.narrow = m == "nfm";
    }
    return std::nullopt;
}

std::optional<Refusal> ListImporter::Skip(const RowReader& row, RowPlan& plan) const {
    const std::string skip = row.Get(kSkip);
    const std::string s = LowerAscii(skip);
    // S turns Scan Add off. P keeps scanning on and sets the priority flag, as an empty Skip keeps
    // scanning on without it.
    if (!s.empty() && s != "s" && s != "p") {
        return Refusal{kSkip, skip, "is not empty, S or P"};
    }
    plan.priority = s == "p";
    if (m_scan > 0) {
        Set(plan, m_scan, std::string(s == "s" ? texts::kNo.en : texts::kYes.en), kSkip, skip);
    }
    return std::nullopt;
}

std::optional<Refusal> ListImporter::Power(const RowReader& row, RowPlan& plan) const {
    const std::string power = row.Get(kPower);
    std::string p = LowerAscii(power);
    // An empty Power, or a radio with no Power column, keeps the new-channel default.
    if (p.empty() || m_power == 0) {
        return std::nullopt; // the new-channel default
    }
    std::string_view level;
    if (p == "high") {
        level = texts::kHigh.en;
    } else if (p == "mid" || p == "middle") {
        level = texts::kMiddle.en;
    } else if (p == "low") {
        level = texts::kLow.en;
    } else if (p.back() == 'w' && IsPlainDecimal(Trim(p.substr(0, p.size() - 1)))) {
        const double watts = ParseLeadingNumber(p);
        // Below 2 W is Low, from 2 W up to under 4 W is Middle, and 4 W or more is High. Example:
        // "5W" is High and "2.5 w" is Middle.
        level = watts < 2.0 ? texts::kLow.en : (watts < 4.0 ? texts::kMiddle.en : texts::kHigh.en);
    } else {
        return Refusal{kPower, power, "is not High, Mid, Low or watts such as 5W"};
    }
    Set(plan, m_power, std::string(level), kPower, power);
    return std::nullopt;
}

void ListImporter::Name(const RowReader& row, RowPlan& plan) const {
    // Raw is read rather than Get, so the note quotes the name exactly as given; blanks are
    // dropped only by the character filter.
    const std::string given = row.Raw(kName);
    if (m_name == 0) {
        // With no name column, only the presence of a name is kept, so the caller can report it.
        plan.named = !Trim(given).empty();
        return;
    }
    const std::string upper = UpperAscii(given);
    std::string name;
    std::copy_if(upper.begin(), upper.end(), std::back_inserter(name), IsNameChar);
    const int maxChars = m_v.columns[static_cast<std::size_t>(m_name)].maxChars;
    // The length is the column's maxChars, or kNameBytes when that is 0 or less.
    name.resize(
        std::min(name.size(), static_cast<std::size_t>(maxChars > 0 ? maxChars : kNameBytes)));
    // The comparison is against the upper-cased text, so a change of case alone is not reported; a
    // dropped character or a cut is.
    if (name != upper) {
        plan.notes.push_back("Name \"" + given + "\" becomes \"" + name + "\"");
    }
    Set(plan, m_name, name, kName, given);
}

} // namespace radio::channel_list
