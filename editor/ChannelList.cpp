// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a channel list's rows in the channel table: by Location, or in
// file order from a chosen channel, with the report of what was left out.
#include "editor/ChannelList.h"

#include "editor/ChannelListRows.h"
#include "image/ChannelCsv.h"
#include "image/ChannelGrid.h"

#include <charconv>
#include <limits>
#include <set>

namespace radio {

using namespace channel_list;

namespace {

// A Location: a whole number of decimal digits.
std::optional<long long> WholeNumber(const std::string& text) {
    // Only digits count: a sign, spaces or a point make it no channel number. "007" gives 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Since all characters are digits, from_chars fails only on overflow. The result is then the
    // largest long long, which lies beyond any channel.
    return res.ec == std::errc() ? value : std::numeric_limits<long long>::max();
}

} // namespace

std::string ChannelListReport::Summary() const {
    return std::to_string(imported) + " of " + std::to_string(rows) + " rows imported";
}

ChannelListReport ChannelListImport(const ModelVariant& v, std::string_view text, Image& image,
                                    const ProductBand& band, const ChannelListOptions& options) {
    ChannelListReport report;
    // Placing cannot start at channel 0.
    if (options.at && *options.at < 1) {
        report.error = "placing starts at channel 1 or later";
        return report;
    }
    // The starting channel must exist before any row is read.
    if (options.at && !v.RowOfChannel(*options.at)) {
        report.error = "there is no channel " + std::to_string(*options.at) + " to place from";
        return report;
    }
    CsvRows rows;
    std::vector<int> lines;
    // `lines` holds each CSV row's line number in the file, used in the messages.
    if (!ParseCsv(text, rows, report.error, &lines)) {
        return report;
    }
    // Blank lines before the heading are skipped; the first non-blank row is the heading.
    std::size_t first = 0;
    while (first < rows.size() && IsBlank(rows[first])) {
        ++first;
    }
    // at[c] is the heading position of list column c, or -1 when the heading does not name it.
    std::array<int, kListColumns> at{};
    at.fill(-1);
    if (first < rows.size()) {
        const std::vector<std::string>& heading = rows[first];
        // The scan runs right to left, so the leftmost of equal headings is written last. Names
        // are trimmed and lowered, e.g. " LOCATION " matches.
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
        // With one of the two required columns found, the message names the missing one.
        // Otherwise, including an empty file, the text is refused as no channel list.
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
    // next advances only for imported rows, so a left-out row uses no channel when placing.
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
            // A refusal whose column is kListColumns belongs to no single column, so no heading is
            // named.
            const std::string column =
                r.column == kListColumns ? std::string() : std::string(kHeadings[r.column]) + " ";
            rowLines.push_back(where + column + "\"" + r.text + "\" " + r.reason + "; left out");
        };
        std::optional<int> gridRow;
        // When placing, Location is not read: rows go in file order.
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
            // A Location enters `seen` before the row's other checks, so a repeat is left out even
            // when its first row was left out too.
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
        // Planning comes first, then the fit against the target; the first refusal leaves the row
        // out.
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
        // These flags only gather here and are reported once below, not per row.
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
    // The general findings come first, then the row lines in file order.
    report.lines.insert(report.lines.end(), rowLines.begin(), rowLines.end());

    // The image before is kept so that `changed` reports whether any byte moved.
    const Image before = image;
    if (options.at) {
        // When placing, only the placed rows are written and every other channel stays. Otherwise
        // the whole table replaces the channel table, and channels not in the list become as
        // MakeChannelTable left them.
        for (int r : placed) {
            RowToImage(v, table, image, r);
        }
    } else {
        GridToImage(v, table, image);
    }
    report.changed = image != before;
    return report;
}

} // namespace radio
