// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at an image before it goes into a radio, and comparing two images.
//
// CheckImage lists what the selected product cannot hold: channel cells
// (outside the band, off the 5 / 6.25 kHz steps, bytes that decode to no
// valid frequency or tone, a tone outside the tone list, name bytes outside
// the name alphabet) and option fields whose value maps to no choice. It
// changes nothing. DiffImages lists the channel cells and options in which
// two images differ, then the other bytes that differ, by range.
//
// The texts are the grid's and the Optional Features dialog's, in the
// language asked for; the reasons and words are in that language too. Cell
// entries carry the grid row and column, so a window can mark those cells.
#pragma once

#include "image/BandLimits.h"
#include "image/MemoryImage.h"
#include "image/Texts.h"
#include "image/Variant.h"

#include <cstddef>
#include <string>
#include <vector>

namespace radio {

// The band a check holds the frequencies to.
struct ProductBand {
    BandLimits limits;
    std::string text; // "136-174MHz" as the catalogue gives it; may be empty
};

struct CellFinding {
    int row = 0;         // grid row, 1..channelRows
    int col = 0;         // grid column, 1..Cols()-1
    std::string channel; // the row label as the grid shows it, without padding ("5", "Pr")
    std::string column;  // the column heading
    std::string text;    // the cell text as the grid shows it
    std::string reason;
};

struct OptionFinding {
    int option = 0;    // index into variant.options
    std::string label; // the Optional Features dialog's label
    int address = 0;   // the image byte the option lives in
    int value = 0;     // the stored field value
    std::string reason;
};

// The findings a message box lists; more make it taller than the screen.
inline constexpr std::size_t kFindingsShown = 15;

struct ImageCheckReport {
    std::vector<CellFinding> cells;
    std::vector<OptionFinding> options;
    bool Clean() const { return cells.empty() && options.empty(); }
    std::size_t Count() const { return cells.size() + options.size(); }
    // One line each: "Channel 5, Rx Frequency "1603.00000": outside the band 136-174MHz",
    // "Squelch Level: value 12 maps to no choice".
    std::vector<std::string> Lines(Language lang) const;
    // The first `limit` of Lines, then "... and N more" when there are more.
    std::vector<std::string> FirstLines(Language lang, std::size_t limit = kFindingsShown) const;
};

ImageCheckReport CheckImage(const ModelVariant& variant, const Image& image,
                            const ProductBand& band, Language lang);

// "N channels or settings cannot be held by 136-174MHz" (N: every finding;
// "this product" when the band has no text).
std::string NotHeldSummary(const ImageCheckReport& report, const ProductBand& band, Language lang);
// What a window asks before it writes such an image: the summary as a
// question, a blank line, then FirstLines.
std::string WriteAnywayQuestion(const ImageCheckReport& report, const ProductBand& band,
                                Language lang);

struct CellDifference {
    int row = 0;
    int col = 0;
    std::string channel;
    std::string column;
    std::string a; // the cell text in the first image
    std::string b; // in the second
};

struct OptionDifference {
    int option = 0;
    std::string label;
    std::string a;
    std::string b;
};

// Differing bytes that no cell or option line above accounts for.
struct ByteRangeDifference {
    int first = 0; // first address of the range (16-byte lines)
    int last = 0;  // last address of the range
    int count = 0; // differing bytes in it
};

struct ImageDiff {
    std::vector<CellDifference> cells;
    std::vector<OptionDifference> options;
    std::vector<ByteRangeDifference> otherBytes;
    bool Equal() const { return cells.empty() && options.empty() && otherBytes.empty(); }
    // "3 cells, 1 options and 16 other bytes differ".
    std::string Summary(Language lang) const;
    std::vector<std::string> Lines(Language lang) const;
};

ImageDiff DiffImages(const ModelVariant& variant, const Image& a, const Image& b, Language lang);

} // namespace radio
