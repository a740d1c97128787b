// SPDX-License-Identifier: GPL-3.0-or-later
// English/Chinese text pairs supplied by the code itself.
//
// Every text the programs write into the grid, the titles and the printout
// exists in both languages; the language flag picks one. Texts are UTF-8 and
// compared as whole strings (UTF-8 equality is Unicode equality here, since
// every text we compare against is in one canonical form).
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace radio {

enum class Language { English, Chinese };

struct TextPair {
    std::string_view en;
    std::string_view zh;

    std::string_view In(Language lang) const { return lang == Language::Chinese ? zh : en; }
    bool Matches(std::string_view text) const { return text == en || text == zh; }
};

// The message text with %1, %2, ... replaced by `args` (at most nine).
std::string FillMessageArgs(std::string_view text, const std::vector<std::string>& args);

// A moment in the local time zone, as strftime's `format` writes it.
std::string LocalTimeText(std::time_t when, const char* format);

// Letter case of ASCII letters only (words of lists, channel names); every
// other byte, UTF-8 included, stays as it is.
inline std::string ShiftAsciiLetters(std::string_view text, char first, char to) {
    std::string out(text);
    for (char& c : out) {
        if (c >= first && c <= first + 25) {
            c = static_cast<char>(c - first + to);
        }
    }
    return out;
}
inline std::string LowerAscii(std::string_view text) {
    return ShiftAsciiLetters(text, 'A', 'a');
}
inline std::string UpperAscii(std::string_view text) {
    return ShiftAsciiLetters(text, 'a', 'A');
}

namespace texts {
inline constexpr TextPair kHigh{"High", "高"};
inline constexpr TextPair kMiddle{"Middle", "中"};
inline constexpr TextPair kLow{"Low", "低"};
inline constexpr TextPair kWide{"Wide", "宽"};
inline constexpr TextPair kNarrow{"Narrow", "窄"};
inline constexpr TextPair kOff{"Off", "关"};
inline constexpr TextPair kCarrier{"Carrier", "载波"};
inline constexpr TextPair kQtDqt{"QT/DQT", "QT/DQT"};
inline constexpr TextPair kLock{"Lock", "锁定"};
inline constexpr TextPair kUnlock{"Unlock", "未锁定"};
inline constexpr TextPair kYes{"Yes", "有"};
inline constexpr TextPair kNo{"No", "无"};
inline constexpr TextPair kNone{"None", "无"};
inline constexpr TextPair kChannelInformation{"Channel Information", "信道信息"};
inline constexpr TextPair kReadData{"Read Data", "读数据"};
inline constexpr TextPair kWriteData{"Write Data", "写数据"};
} // namespace texts

} // namespace radio
