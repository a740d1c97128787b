// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/Variant.h"

#include <cstdio>
#include <cstdlib>

namespace radio {

int TransferPlan::Pairs() const {
    int n = 0;
    for (const PlanSegment& s : segments) {
        n += s.pairs;
    }
    return n;
}

// Walks the segments, subtracting each one's pair count. With segments {0x0000, 4} and {0x0100,
// 2}, index 5 gives 0x0100 + 16 = 0x0110, and an index past the plan gives 0.
std::uint16_t TransferPlan::PairAddress(int index) const {
    for (const PlanSegment& s : segments) {
        if (index < s.pairs) {
            return static_cast<std::uint16_t>(s.start + 16 * index);
        }
        index -= s.pairs;
    }
    return 0;
}

bool TransferPlan::Covers(int address) const {
    for (const PlanSegment& s : segments) {
        // Each segment covers the half-open range from start to start + 16 × pairs.
        if (address >= s.start && address < s.start + 16 * s.pairs) {
            return true;
        }
    }
    return false;
}

std::string ModelVariant::RowLabel(int row) const {
    // With a first-row label, row 1 shows it and later rows are numbered one lower: with
    // labelWidth 3, row 5 shows "  4".
    if (row == 1 && !firstRowLabel.empty()) {
        return std::string(firstRowLabel);
    }
    const int number = firstRowLabel.empty() ? row : row - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", labelWidth, number);
    return buf;
}

std::optional<int> ModelVariant::RowOfChannel(long long channel) const {
    // Without a first-row label, channel 0 maps to row 0, which the second check rejects; with
    // one, the last channel is channelRows - 1.
    if (channel < 0 || channel > channelRows) {
        return std::nullopt;
    }
    const long long row = firstRowLabel.empty() ? channel : channel + 1;
    if (row < 1 || row > channelRows) {
        return std::nullopt;
    }
    return static_cast<int>(row);
}

const OptionField& ModelVariant::Field(OptionId id) const {
    for (const OptionField& f : optionFields) {
        if (f.id == id) {
            return f;
        }
    }
    // The tables are checked by the tests; reaching here is a table fault.
    std::abort();
}

const std::vector<const ModelVariant*>& AllVariants() {
    // This order is the order of CliNameList and the search order of VariantByCliName.
    static const std::vector<const ModelVariant*> all{
        &VariantFor(Model::Lark), &VariantFor(Model::Wren), &VariantFor(Model::WrenV2),
        &VariantFor(Model::WrenV3)};
    return all;
}

const ModelVariant* VariantByCliName(std::string_view name) {
    for (const ModelVariant* v : AllVariants()) {
        if (v->cliName == name) {
            return v;
        }
    }
    return nullptr;
}

std::string CliNameList(std::string_view separator, std::string_view lastSeparator) {
    const std::vector<const ModelVariant*>& all = AllVariants();
    std::string list;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) {
            list += i + 1 == all.size() ? lastSeparator : separator;
        }
        list += all[i]->cliName;
    }
    return list;
}

} // namespace radio
