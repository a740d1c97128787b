// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Our texts are UTF-8 std::strings; Qt wants QStrings. The one conversion,
// for views of any length (no terminating zero needed).

#include <QString>

#include <string_view>

namespace radio {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace radio
