// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told after a write: one wording for the window and the
// command line alike, in either language.
#pragma once

#include "image/Texts.h"
#include "link/RadioWriter.h"

#include <functional>
#include <string>

namespace radio {

// The text of a message id in the user's language (the window's language
// library, or the command line's English texts).
using MessageLoader = std::function<std::string(int messageId)>;

// A radio that got only part of the image (K of N counted in the progress
// steps); "" unless report.PartlyWritten().
inline constexpr TextPair kPartlyWritten{
    "The radio was only partly written (%1 of %2 blocks): write it again before using it.",
    "电台只写入了一部分（%1/%2 块）：使用前请重新写入。"};
std::string PartlyWrittenText(const WriteReport& report, Language lang);

// Why a write stopped, beyond what the link said as it happened: a radio
// partly written, or which step a cancel stopped. "" for a write that
// completed, that failed on the link or that was cancelled before its first
// block (where a list of radios says kCancelledBeforeWrite).
std::string StoppedWriteText(const WriteReport& report, Language lang);
inline constexpr TextPair kCancelledBeforeWrite{
    "Cancelled before the first block: nothing was written to the radio.",
    "在第一块之前取消：未向电台写入任何数据。"};

// Everything said after a write, a line each: the writer's own message or
// why it stopped, the backup saved, and a verified write.
std::string WriteReportText(const WriteReport& report, Language lang, const MessageLoader& load);

// Why a write did not succeed, in one text: the writer's own message, why
// it stopped, or else the link's message; "" when it succeeded.
std::string WriteFailureText(const WriteReport& report, Language lang, const MessageLoader& load);

} // namespace radio
