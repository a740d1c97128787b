// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a channel's cell texts, brought from elsewhere (another
// programmer's image, a channel list of another program), fit a target
// programmer and product: the frequency check with the target's band and
// steps, the target's tone list and the cell rules. Both the copy between
// programmers and the channel-list import go through here, so a channel is
// held to the same rules whichever way it comes in.
#pragma once

#include "BandLimits.h"
#include "Variant.h"

#include <string>
#include <vector>

namespace radio {

struct ChannelFit {
    std::vector<std::string> texts; // by grid column (0 unused): what the cells store
    int refusedColumn = 0;          // the grid column that could not be held; 0 when it fits
    std::string refusedText;        // that cell's text as given
    std::string reason;             // "is outside 400 - 470MHz", "is not in ...'s tone list"
    // Power "Middle" went to a programmer without it and became "Low" (never
    // more power than was asked for).
    bool middleBecameLow = false;

    bool Fits() const { return refusedColumn == 0; }
};

class ChannelFitter {
public:
    // `bandName` is the band's text for the reasons ("400 - 470MHz"); may be empty.
    ChannelFitter(const ModelVariant& to, const BandLimits& band, std::string bandName);

    // Checks one channel's texts in English (index = grid column, every
    // column present), cell by cell from the left; stops at the first
    // cell that cannot be held.
    ChannelFit Fit(std::vector<std::string> texts) const;

    const ModelVariant& Target() const { return m_to; }

private:
    const ModelVariant& m_to;
    BandLimits m_band;
    std::string m_bandName;
    std::vector<std::string> m_tones;
};

} // namespace radio
