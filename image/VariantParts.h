// SPDX-License-Identifier: GPL-3.0-or-later
// The parts the four variant tables are made of, each concern in its own
// file: the grid columns, the option block (where each option lives and the
// dialog's controls) and the printout's options page.
#pragma once

#include "image/Variant.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace radio::variant_parts {

// A text that reads the same in both languages.
constexpr TextPair Same(std::string_view text) {
    return {text, text};
}

// The scan modes, as the option dialog lists them and the printout prints them.
inline constexpr TextPair kScanModes[] = {Same("SE"), Same("CO"), Same("TO")};

// Grid columns (VariantColumns.cpp).
std::vector<GridColumn> LarkColumns();
// What an unrecognised channel lock text stores differs between the Wren
// programmers; ProgramWrenV3 adds the names.
std::vector<GridColumn> WrenColumns(std::uint8_t lockOtherCode, bool withNames);

// Option block (VariantOptions.cpp).
std::vector<OptionField> LarkOptionFields();
// The Wren family's common fields over a block at `base`.
std::vector<OptionField> WrenOptionFields(int base);
std::vector<OptionField> WrenV2V3OptionFields(bool v3);
std::vector<OptionDef> LarkOptions();
std::vector<OptionDef> WrenOptions();
std::vector<OptionDef> WrenV2V3Options(bool v3);

// Options page of the printout (VariantPrint.cpp).
std::vector<PrintLine> LarkPrintLines();
std::vector<PrintLine> WrenPrintLines();
std::vector<PrintLine> WrenV2PrintLines();
std::vector<PrintLine> WrenV3PrintLines();

} // namespace radio::variant_parts
