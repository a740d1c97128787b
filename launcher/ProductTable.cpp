// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductTable.h"

namespace launcher {

namespace {

// The row order is the place order of the launcher's product list.
constexpr ProductRow kRows[] = {
    {"ProgramLark.ini", "ProgramLark"},
    {"ProgramWren.ini", "ProgramWren"},
    {"ProgramWrenV2.ini", "ProgramWrenV2"},
    {"ProgramWrenV3.ini", "ProgramWrenV3"},
};

} // namespace

const ProductRow& ProductFor(int listIndex) {
    // Places 0 to 2 pick their own row; anything else, such as -1 for no selection or 7, gets
    // kRows[3].
    return listIndex >= 0 && listIndex < 3 ? kRows[listIndex] : kRows[3];
}

std::string ProgramFileName(const ProductRow& row) {
#ifdef _WIN32
    // Only the Windows build adds ".exe" to the program name.
    return std::string(row.program) + ".exe";
#else
    return row.program;
#endif
}

std::vector<std::string> SplitTypes(std::string_view types) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The `<=` lets the piece after the last comma be read; for "A,,B," the pieces are "A" and
    // "B", and an empty text gives none.
    while (start <= types.size()) {
        const std::size_t comma = types.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? types.size() : comma;
        // This check is what drops the empty pieces between and after commas.
        if (end > start) {
            names.emplace_back(types.substr(start, end - start));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return names;
}

} // namespace launcher
