// SPDX-License-Identifier: GPL-3.0-or-later
// Channel lists of other programs: the common channel-list CSV that
// multi-radio programmers and repeater directories exchange, read into a
// programmer's channel table and written from it.
//
// Every channel of a list is held to the same rules as a channel copied from
// another programmer (ChannelFit.h); what the radio cannot hold is left out
// and what had to change on the way in is reported, one line each.
#pragma once

#include "ImageReview.h"
#include "MemoryImage.h"
#include "Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace radio {

struct ChannelListOptions {
    // nullopt: rows go to their Location and the whole channel table is
    // replaced. A channel number (1 or more): rows go in file order to that
    // channel and the ones after it, and every other channel keeps what it had.
    std::optional<int> at;
};

struct ChannelListReport {
    std::vector<std::string> lines; // one per row left out or changed, notes once per list
    int rows = 0;                   // the list's rows (blank lines not counted)
    int imported = 0;               // rows placed in channels
    bool altered = false;           // a row came in changed (a name cut, Middle made Low, ...)
    bool changed = false;           // the image differs from what it was
    // Not a channel list (or a bad option): nothing was imported and the
    // image is as it was.
    std::string error;

    bool Failed() const { return !error.empty(); }
    // Every row imported as the list has it.
    bool Complete() const { return !Failed() && imported == rows && !altered; }
    // "K of N rows imported".
    std::string Summary() const;
};

// Reads a channel list (UTF-8 CSV text) into the channel table of `image`,
// checking each channel against `band` (the target product's).
ChannelListReport ChannelListImport(const ModelVariant& variant, std::string_view text,
                                    Image& image, const ProductBand& band,
                                    const ChannelListOptions& options = {});

// Every programmed channel of `image` as a channel list (CRLF line ends).
// The image is not changed.
std::string ChannelListExport(const ModelVariant& variant, const Image& image);

} // namespace radio
