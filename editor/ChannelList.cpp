// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelList.h"

#include "CellCheck.h"
#include "ChannelCsv.h"
#include "ChannelFit.h"
#include "ChannelGrid.h"
#include "ChannelName.h"
#include "FrequencyCode.h"
#include "ScaleDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <set>

namespace radio {

namespace {

// The columns of the layout, in the order an export writes them.
enum ListColumn {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode,
    kMode,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kUrCall,
    kRpt1Call,
    kRpt2Call,
    kDvCode,
    kListColumns
};

constexpr std::array<std::string_view, kListColumns> kHeadings{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

bool IsBlank(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& cell) { return Trim(cell).empty(); });
}

// The grid column with this English heading, or 0.
int ColumnHeaded(const ModelVariant& v, std::string_view heading) {
    for (int c = 1; c < v.Cols(); ++c) {
        if (v.columns[static_cast<std::size_t>(c)].heading.en == heading) {
            return c;
        }
    }
    return 0;
}

int ColumnOfKind(const ModelVariant& v, ColumnKind kind) {
    for (int c = 1; c < v.Cols(); ++c) {
        if (v.columns[static_cast<std::size_t>(c)].kind == kind) {
            return c;
        }
    }
    return 0;
}

// "146.520000": six decimals of MHz from a count of 10 Hz (not negative).
std::string SixDecimals(std::int64_t count) {
    const std::string frac = std::to_string(count % 100000);
    return std::to_string(count / 100000) + "." + std::string(5 - frac.size(), '0') + frac + "0";
}

// Texts that stand for no tone of any list: a tone or code a list writes
// wrongly must not be taken for another that happens to be in a tone list.
std::string NoTone(std::string_view text) {
    return "?" + std::string(text);
}

// A CTCSS tone in Hz as the grid writes it ("88.50" is "88.5").
std::string CtcssText(std::string_view hz) {
    const std::string t = Trim(hz);
    if (!IsPlainDecimal(t)) {
        return NoTone(t);
    }
    const std::size_t dot = t.find('.');
    std::string whole = t.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : t.substr(dot + 1);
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
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) {
        return NoTone(t);
    }
    return "D" + std::string(3 - t.size(), '0') + t + (letter == 'R' ? 'I' : 'N');
}

// What a grid cell of a row was made from, to name it in the report.
struct Source {
    ListColumn column = kListColumns;
    std::string text;
};

class RowReader {
public:
    RowReader(const std::vector<std::string>& cells, const std::array<int, kListColumns>& at)
        : m_cells(cells), m_at(at) {}
    // The cell of a column; empty when the list has no such column or the
    // row is short.
    std::string Raw(ListColumn c) const {
        const int i = m_at[static_cast<std::size_t>(c)];
        return i >= 0 && static_cast<std::size_t>(i) < m_cells.size()
                   ? m_cells[static_cast<std::size_t>(i)]
                   : std::string();
    }
    std::string Get(ListColumn c) const { return Trim(Raw(c)); }

private:
    const std::vector<std::string>& m_cells;
    const std::array<int, kListColumns>& m_at;
};

// A row that cannot be held: the list column and text at fault, and why.
struct Refusal {
    ListColumn column;
    std::string text;
    std::string reason;
};

// One row on its way into the grid.
struct RowPlan {
    std::vector<std::string> texts; // by grid column
    std::vector<Source> sources;    // by grid column
    std::vector<std::string> notes; // changes to report for this row
    bool narrow = false;            // NFM where the radio holds no bandwidth
    bool priority = false;          // Skip P
    bool named = false;             // a name where the radio holds none
};

class ListImporter {
public:
    ListImporter(const ModelVariant& v, const ProductBand& band)
        : m_v(v), m_fitter(v, band.limits, band.text),
          m_rx(ColumnOfKind(v, ColumnKind::RxFrequency)),
          m_tx(ColumnOfKind(v, ColumnKind::TxFrequency)),
          m_dec(ColumnOfKind(v, ColumnKind::DecodeTone)),
          m_enc(ColumnOfKind(v, ColumnKind::EncodeTone)), m_name(ColumnOfKind(v, ColumnKind::Name)),
          m_power(ColumnHeaded(v, "Power")), m_scan(ColumnHeaded(v, "Scan Add")),
          m_width(ColumnHeaded(v, "W/N")), m_defaults(NewChannelDefaults(v, Language::English)) {}

    // The row's grid texts, or why it cannot be held.
    std::optional<Refusal> Plan(const RowReader& row, RowPlan& plan) const {
        plan.texts.assign(static_cast<std::size_t>(m_v.Cols()), std::string());
        plan.sources.assign(static_cast<std::size_t>(m_v.Cols()), Source{});
        for (int c = 3; c < m_v.Cols(); ++c) {
            plan.texts[static_cast<std::size_t>(c)] = m_defaults[static_cast<std::size_t>(c - 3)];
        }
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

    // The row's texts through the rules every incoming channel passes.
    std::optional<Refusal> Fit(RowPlan& plan) const {
        const ChannelFit fit = m_fitter.Fit(plan.texts);
        if (!fit.Fits()) {
            const Source& source = plan.sources[static_cast<std::size_t>(fit.refusedColumn)];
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
        if (fit.middleBecameLow) {
            plan.notes.push_back("Power \"" + plan.sources[static_cast<std::size_t>(m_power)].text +
                                 "\" becomes \"Low\": " + std::string(m_v.programName) +
                                 " has no Middle");
        }
        plan.texts = fit.texts;
        return std::nullopt;
    }

private:
    void Set(RowPlan& plan, int col, std::string text, ListColumn from, std::string given) const {
        plan.texts[static_cast<std::size_t>(col)] = std::move(text);
        plan.sources[static_cast<std::size_t>(col)] = {from, std::move(given)};
    }

    std::optional<Refusal> Frequencies(const RowReader& row, RowPlan& plan) const {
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
        if (mode.empty()) {
            Set(plan, m_tx, rx, kFrequency, rx);
            return std::nullopt;
        }
        if (mode == "off") {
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
        if (offset.empty() ? mode == "split" : !IsPlainDecimal(offset)) {
            return Refusal{kOffset, offset, "is not a plain decimal number of MHz"};
        }
        const std::int64_t rxCount = FrequencyCountFromText(rx);
        const std::int64_t offCount = offset.empty() ? 0 : FrequencyCountFromText(offset);
        const std::int64_t tx =
            mode == "split" ? offCount : (mode == "+" ? rxCount + offCount : rxCount - offCount);
        Set(plan, m_tx, FormatMHz(tx), kOffset, offset);
        return std::nullopt;
    }

    std::optional<Refusal> Tones(const RowReader& row, RowPlan& plan) const {
        const std::string tone = row.Get(kTone);
        const std::string cross = row.Get(kCrossMode);
        const std::string polarity = row.Get(kDtcsPolarity);
        const std::string p = LowerAscii(polarity);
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
        if (auto r = side(dec, m_dec, letters.size() == 2 ? letters[1] : 'n')) {
            return r;
        }
        return side(enc, m_enc, letters.empty() ? 'n' : letters[0]);
    }

    std::optional<Refusal> Mode(const RowReader& row, RowPlan& plan) const {
        const std::string mode = row.Get(kMode);
        const std::string m = LowerAscii(mode);
        if (!m.empty() && m != "fm" && m != "nfm") {
            return Refusal{kMode, mode,
                           "is a mode " + std::string(m_v.programName) +
                               " cannot hold (only FM and NFM)"};
        }
        if (m_width > 0) {
            Set(plan, m_width, std::string(m == "nfm" ? texts::kNarrow.en : texts::kWide.en), kMode,
                mode);
        } else {
            plan.narrow = m == "nfm";
        }
        return std::nullopt;
    }

    std::optional<Refusal> Skip(const RowReader& row, RowPlan& plan) const {
        const std::string skip = row.Get(kSkip);
        const std::string s = LowerAscii(skip);
        if (!s.empty() && s != "s" && s != "p") {
            return Refusal{kSkip, skip, "is not empty, S or P"};
        }
        plan.priority = s == "p";
        if (m_scan > 0) {
            Set(plan, m_scan, std::string(s == "s" ? texts::kNo.en : texts::kYes.en), kSkip, skip);
        }
        return std::nullopt;
    }

    std::optional<Refusal> Power(const RowReader& row, RowPlan& plan) const {
        const std::string power = row.Get(kPower);
        std::string p = LowerAscii(power);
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
            level =
                watts < 2.0 ? texts::kLow.en : (watts < 4.0 ? texts::kMiddle.en : texts::kHigh.en);
        } else {
            return Refusal{kPower, power, "is not High, Mid, Low or watts such as 5W"};
        }
        Set(plan, m_power, std::string(level), kPower, power);
        return std::nullopt;
    }

    void Name(const RowReader& row, RowPlan& plan) const {
        const std::string given = row.Raw(kName);
        if (m_name == 0) {
            plan.named = !Trim(given).empty();
            return;
        }
        const std::string upper = UpperAscii(given);
        std::string name;
        std::copy_if(upper.begin(), upper.end(), std::back_inserter(name), IsNameChar);
        const int maxChars = m_v.columns[static_cast<std::size_t>(m_name)].maxChars;
        name.resize(
            std::min(name.size(), static_cast<std::size_t>(maxChars > 0 ? maxChars : kNameBytes)));
        if (name != upper) {
            plan.notes.push_back("Name \"" + given + "\" becomes \"" + name + "\"");
        }
        Set(plan, m_name, name, kName, given);
    }

    const ModelVariant& m_v;
    ChannelFitter m_fitter;
    int m_rx, m_tx, m_dec, m_enc, m_name, m_power, m_scan, m_width;
    std::vector<std::string> m_defaults;
};

// A Location: a whole number of decimal digits.
std::optional<long long> WholeNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    return res.ec == std::errc() ? value : std::numeric_limits<long long>::max();
}

} // namespace

std::string ChannelListReport::Summary() const {
    return std::to_string(imported) + " of " + std::to_string(rows) + " rows imported";
}

ChannelListReport ChannelListImport(const ModelVariant& v, std::string_view text, Image& image,
                                    const ProductBand& band, const ChannelListOptions& options) {
    ChannelListReport report;
    if (options.at && *options.at < 1) {
        report.error = "placing starts at channel 1 or later";
        return report;
    }
    if (options.at && !v.RowOfChannel(*options.at)) {
        report.error = "there is no channel " + std::to_string(*options.at) + " to place from";
        return report;
    }
    CsvRows rows;
    std::vector<int> lines;
    if (!ParseCsv(text, rows, report.error, &lines)) {
        return report;
    }
    std::size_t first = 0;
    while (first < rows.size() && IsBlank(rows[first])) {
        ++first;
    }
    std::array<int, kListColumns> at{};
    at.fill(-1);
    if (first < rows.size()) {
        const std::vector<std::string>& heading = rows[first];
        for (std::size_t i = heading.size(); i-- > 0;) {
            const std::string name = LowerAscii(Trim(heading[i]));
            for (std::size_t c = 0; c < kHeadings.size(); ++c) {
                if (name == LowerAscii(kHeadings[c])) {
                    at[c] = static_cast<int>(i); // the first of equal names counts
                }
            }
        }
    }
    if (at[kLocation] < 0 || at[kFrequency] < 0) {
        report.error =
            first < rows.size() && (at[kLocation] >= 0 || at[kFrequency] >= 0)
                ? "line " + std::to_string(lines[first]) + ": the heading names no \"" +
                      std::string(kHeadings[at[kLocation] < 0 ? kLocation : kFrequency]) +
                      "\" column; a channel list needs Location and Frequency"
                : "no heading line naming Location and Frequency: this is not a "
                  "channel list";
        return report;
    }

    const ListImporter importer(v, band);
    CellTable table = MakeChannelTable(v, Language::English);
    std::vector<int> placed;
    std::set<long long> seen;
    bool narrow = false, priority = false, named = false;
    int next = options.at.value_or(0);
    std::vector<std::string> rowLines;
    for (std::size_t i = first + 1; i < rows.size(); ++i) {
        if (IsBlank(rows[i])) {
            continue;
        }
        ++report.rows;
        const RowReader row(rows[i], at);
        const std::string location = row.Get(kLocation);
        const std::optional<long long> channel = WholeNumber(location);
        const std::string where = "line " + std::to_string(lines[i]) +
                                  (channel ? ", Location " + location : std::string()) + ": ";
        const auto leaveOut = [&](const Refusal& r) {
            const std::string column =
                r.column == kListColumns ? std::string() : std::string(kHeadings[r.column]) + " ";
            rowLines.push_back(where + column + "\"" + r.text + "\" " + r.reason + "; left out");
        };
        std::optional<int> gridRow;
        if (options.at) {
            gridRow = v.RowOfChannel(next);
            if (!gridRow) {
                rowLines.push_back(where + "no channel left: " + std::string(v.programName) +
                                   " has only " + std::to_string(v.NumberedChannels()) +
                                   " channels; left out");
                continue;
            }
        } else {
            if (!channel) {
                leaveOut({kLocation, location, "is not a channel number (a whole number)"});
                continue;
            }
            if (!seen.insert(*channel).second) {
                leaveOut({kLocation, location, "came before in the list"});
                continue;
            }
            gridRow = v.RowOfChannel(*channel);
            if (!gridRow) {
                leaveOut({kLocation, location,
                          *channel == 0 ? "is no channel of " + std::string(v.programName) +
                                              " (it has no \"Pr\" channel)"
                                        : "is beyond " + std::string(v.programName) + "'s " +
                                              std::to_string(v.NumberedChannels()) + " channels"});
                continue;
            }
        }
        RowPlan plan;
        std::optional<Refusal> refusal = importer.Plan(row, plan);
        if (!refusal) {
            refusal = importer.Fit(plan);
        }
        if (refusal) {
            leaveOut(*refusal);
            continue;
        }
        for (const std::string& note : plan.notes) {
            rowLines.push_back(where + note);
        }
        report.altered = report.altered || !plan.notes.empty();
        narrow = narrow || plan.narrow;
        priority = priority || plan.priority;
        named = named || plan.named;
        for (int c = 1; c < v.Cols(); ++c) {
            table.SetTextMatrix(*gridRow, c, plan.texts[static_cast<std::size_t>(c)]);
        }
        placed.push_back(*gridRow);
        ++next;
        ++report.imported;
    }

    const std::string program(v.programName);
    if (named) {
        report.lines.push_back("Name: " + program + " holds no channel names; they were dropped");
    }
    if (narrow) {
        report.lines.push_back("Mode \"NFM\": " + program +
                               " holds no bandwidth per channel; those channels were imported "
                               "without it");
    }
    if (priority) {
        report.lines.push_back("Skip \"P\": " + program +
                               " has no priority flag per channel; those channels scan as any "
                               "other (Scan Add \"Yes\")");
    }
    report.altered = report.altered || named || narrow || priority;
    report.lines.insert(report.lines.end(), rowLines.begin(), rowLines.end());

    const Image before = image;
    if (options.at) {
        for (int r : placed) {
            RowToImage(v, table, image, r);
        }
    } else {
        GridToImage(v, table, image);
    }
    report.changed = image != before;
    return report;
}

std::string ChannelListExport(const ModelVariant& v, const Image& image) {
    Image copy = image;
    CellTable table = MakeChannelTable(v, Language::English);
    ImageToGrid(v, copy, table, Language::English);
    const int rx = ColumnOfKind(v, ColumnKind::RxFrequency);
    const int tx = ColumnOfKind(v, ColumnKind::TxFrequency);
    const int dec = ColumnOfKind(v, ColumnKind::DecodeTone);
    const int enc = ColumnOfKind(v, ColumnKind::EncodeTone);
    const int name = ColumnOfKind(v, ColumnKind::Name);
    const int power = ColumnHeaded(v, "Power");
    const int scan = ColumnHeaded(v, "Scan Add");
    const int width = ColumnHeaded(v, "W/N");

    CsvRows rows{std::vector<std::string>(kHeadings.begin(), kHeadings.end())};
    for (int r = 1; r <= v.channelRows; ++r) {
        const std::string rxText = table.TextMatrix(r, rx);
        if (rxText.empty()) {
            continue;
        }
        std::vector<std::string> row(kListColumns);
        row[kLocation] = std::to_string(v.ChannelOfRow(r));
        row[kName] = name > 0 ? table.TextMatrix(r, name) : std::string();
        const std::int64_t rxCount = FrequencyCountFromText(rxText);
        const std::string txText = table.TextMatrix(r, tx);
        const std::int64_t txCount = txText.empty() ? 0 : FrequencyCountFromText(txText);
        row[kFrequency] = SixDecimals(rxCount);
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
        row[kRToneFreq] = "88.5";
        row[kCToneFreq] = "88.5";
        row[kDtcsCode] = "023";
        row[kRxDtcsCode] = "023";
        row[kCrossMode] = "Tone->Tone";
        std::string polarity = "NN";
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
            row[kTone] = "Cross";
            row[kCrossMode] =
                side(e, kRToneFreq, kDtcsCode, 0) + "->" + side(d, kCToneFreq, kRxDtcsCode, 1);
        }
        row[kDtcsPolarity] = polarity;
        row[kMode] = width > 0 && texts::kNarrow.Matches(table.TextMatrix(r, width)) ? "NFM" : "FM";
        const bool fiveKhz = rxCount % 500 == 0 && (txText.empty() || txCount % 500 == 0);
        row[kTStep] = fiveKhz ? "5.00" : "6.25";
        row[kSkip] = scan > 0 && texts::kNo.Matches(table.TextMatrix(r, scan)) ? "S" : "";
        const std::string p = power > 0 ? table.TextMatrix(r, power) : std::string();
        row[kPower] = texts::kMiddle.Matches(p) ? std::string("Mid") : p;
        rows.push_back(std::move(row));
    }
    return FormatCsv(rows);
}

} // namespace radio
