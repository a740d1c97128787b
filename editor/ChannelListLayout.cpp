// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChannelListLayout.h"

#include <algorithm>

namespace radio::channel_list {

// Only spaces and tabs are cut. A cell made only of them gives an empty string.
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

// The search starts at column 1, so 0 can mean "not found" and the first matching column wins.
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

} // namespace radio::channel_list
