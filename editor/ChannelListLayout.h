// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the common channel-list CSV: its columns and the few cell
// helpers both directions use.
#pragma once

#include "image/Variant.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace radio::channel_list {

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

inline constexpr std::array<std::string_view, kListColumns> kHeadings{
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// Blanks and tabs around a cell cut off.
std::string Trim(std::string_view text);
// Whether every cell of a row is blank.
bool IsBlank(const std::vector<std::string>& row);

// The grid column with this English heading, or 0.
int ColumnHeaded(const ModelVariant& v, std::string_view heading);
// The grid column of this kind, or 0.
int ColumnOfKind(const ModelVariant& v, ColumnKind kind);

} // namespace radio::channel_list
