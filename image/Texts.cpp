// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/Texts.h"

namespace radio {

std::string FillMessageArgs(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only %1 to %9 are markers, and each takes args[n-1]. %0, %% and markers with no argument
        // stay literal, so "%1 of %2" with {"3"} gives "3 of %2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string LocalTimeText(std::time_t when, const char* format) {
    std::tm local{};
#ifdef _WIN32
    // The reentrant forms fill the caller's `local` rather than a shared buffer.
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[64];
    // strftime returns 0 when the text needs more than 63 characters, which gives "".
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

} // namespace radio
