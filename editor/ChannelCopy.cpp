// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelCopy.h"

#include "ChannelFit.h"
#include "ChannelGrid.h"

#include <optional>

namespace radio {

namespace {

// Strips the row label's leading spaces, so a label "  7" gives "channel 7"; a label of only
// spaces becomes empty, since erase(0, npos) clears it.
std::string ChannelName(const ModelVariant& v, int row) {
    std::string label = v.RowLabel(row);
    label.erase(0, label.find_first_not_of(' '));
    return "channel " + label;
}

// The source column with the same heading as the target column, or 0.
int SourceColumn(const ModelVariant& from, const ModelVariant& to, int col) {
    // Column 0 is skipped on both sides. Headings are compared by their English text, and the
    // first matching source column wins.
    for (int c = 1; c < from.Cols(); ++c) {
        if (from.columns[static_cast<std::size_t>(c)].heading.en ==
            to.columns[static_cast<std::size_t>(col)].heading.en) {
            return c;
        }
    }
    return 0;
}

} // namespace

std::string CopyReport::Summary() const {
    return std::to_string(copied) + " of " + std::to_string(used) + " channels copied";
}

CopyReport CopyChannels(const ModelVariant& from, const Image& source, const ModelVariant& to,
                        Image& target, const BandLimits& band, const std::string& bandName) {
    // The source image is decoded through a copy into a table of English cell texts. Its column 1
    // decides below which channels are in use.
    CopyReport report;
    CellTable shown = MakeChannelTable(from, Language::English);
    Image sourceCopy = source;
    ImageToGrid(from, sourceCopy, shown, Language::English);

    // sourceOf maps each target column to its source column, with 0 for none. taken marks the
    // source columns that some target column reads.
    std::vector<int> sourceOf(static_cast<std::size_t>(to.Cols()), 0);
    std::vector<bool> taken(static_cast<std::size_t>(from.Cols()), false);
    for (int c = 1; c < to.Cols(); ++c) {
        sourceOf[static_cast<std::size_t>(c)] = SourceColumn(from, to, c);
        // An unmatched target column marks slot 0, which the dropped-column loop never looks at
        // because it starts at 1.
        taken[static_cast<std::size_t>(sourceOf[static_cast<std::size_t>(c)])] = true;
    }
    std::string dropped;
    for (int c = 1; c < from.Cols(); ++c) {
        if (!taken[static_cast<std::size_t>(c)]) {
            // This builds one quoted, comma-separated list, e.g. "Name", "Mode". It becomes a
            // single report line rather than a line per channel.
            dropped += (dropped.empty() ? "\"" : ", \"") +
                       std::string(from.columns[static_cast<std::size_t>(c)].heading.en) + "\"";
        }
    }
    if (!dropped.empty()) {
        report.lines.push_back(std::string(to.programName) + " has no " + dropped +
                               ": dropped from every channel");
    }

    // defaults is read from grid column 3 on: defaults[0] belongs to column 3.
    const std::vector<std::string> defaults = NewChannelDefaults(to, Language::English);
    const ChannelFitter fitter(to, band, bandName);
    // The target table starts fresh. Rows not copied stay as MakeChannelTable makes them, since
    // GridToImage below writes the whole table.
    CellTable table = MakeChannelTable(to, Language::English);
    for (int r = 1; r <= from.channelRows; ++r) {
        // A row whose column 1 is empty is not in use: it is neither copied nor counted in `used`.
        if (shown.TextMatrix(r, 1).empty()) {
            continue;
        }
        ++report.used;
        const std::string name = ChannelName(from, r);
        // The copy goes by channel number, not by row: channel n goes to the target's row for
        // channel n. Channel 0 is the "Pr" channel.
        const int channel = from.ChannelOfRow(r);
        const std::optional<int> row = to.RowOfChannel(channel);
        if (!row) {
            report.lines.push_back(
                name + ": " + std::string(to.programName) +
                (channel == 0
                     ? std::string(" has no \"Pr\" channel")
                     : " has only " + std::to_string(to.NumberedChannels()) + " channels") +
                "; not copied");
            continue;
        }
        std::vector<std::string> texts(static_cast<std::size_t>(to.Cols()));
        for (int c = 1; c < to.Cols(); ++c) {
            const int sc = sourceOf[static_cast<std::size_t>(c)];
            texts[static_cast<std::size_t>(c)] =
                sc > 0 ? shown.TextMatrix(r, sc) : defaults[static_cast<std::size_t>(c - 3)];
        }
        // The fitter may rewrite texts (normalised frequencies, Middle to Low) and stops at the
        // first cell it refuses.
        const ChannelFit fit = fitter.Fit(std::move(texts));
        // This note is added before the fit check, so it also appears for a channel that a later
        // cell then refuses.
        if (fit.middleBecameLow) {
            report.lines.push_back(name + ": Power \"Middle\" becomes \"Low\": " +
                                   std::string(to.programName) + " has no Middle");
        }
        if (!fit.Fits()) {
            report.lines.push_back(
                name + ": " +
                std::string(to.columns[static_cast<std::size_t>(fit.refusedColumn)].heading.en) +
                " \"" + fit.refusedText + "\" " + fit.reason + "; not copied");
            continue;
        }
        // The fitted texts are written, not the source texts, so the stored cells are the
        // normalised ones.
        for (int c = 1; c < to.Cols(); ++c) {
            table.SetTextMatrix(*row, c, fit.texts[static_cast<std::size_t>(c)]);
        }
        ++report.copied;
    }
    GridToImage(to, table, target);
    return report;
}

} // namespace radio
