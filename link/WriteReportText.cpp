// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/WriteReportText.h"

#include "image/MessageIds.h"

namespace radio {

namespace {

constexpr TextPair kReadBackCancelled{
    "The radio was written, but the read-back was cancelled: the write is not verified.",
    "电台已写入，但读回被取消：写入未经校验。"};
constexpr TextPair kBackupCancelled{
    "Cancelled during the backup: nothing was written to the radio.",
    "在备份时取消：未向电台写入任何数据。"};

// A message id of 0 means the writer left no message of its own; otherwise the text is loaded in
// the user's language and its %1, %2… are filled from messageArgs.
std::string OwnMessage(const WriteReport& report, const MessageLoader& load) {
    if (report.messageId == 0) {
        return {};
    }
    return FillMessageArgs(load(report.messageId), report.messageArgs);
}

// The writer's own message wins, and only when it is empty does the reason for the stop count, so
// a text never carries both.
std::string OwnOrStopped(const WriteReport& report, Language lang, const MessageLoader& load) {
    std::string text = OwnMessage(report, load);
    return text.empty() ? StoppedWriteText(report, lang) : text;
}

} // namespace

// K and N come from the write transfer's step counts: with pairsDone 12 and pairs 40 the text
// reads "(12 of 40 blocks)".
std::string PartlyWrittenText(const WriteReport& report, Language lang) {
    if (!report.PartlyWritten()) {
        return {};
    }
    return FillMessageArgs(kPartlyWritten.In(lang), {std::to_string(report.writeTransfer.pairsDone),
                                                     std::to_string(report.writeTransfer.pairs)});
}

std::string StoppedWriteText(const WriteReport& report, Language lang) {
    // Checked before the cancel, so a cancel after the first block reports the partial write
    // rather than which step was cancelled.
    if (report.PartlyWritten()) {
        return PartlyWrittenText(report, lang);
    }
    if (report.outcome != TransferOutcome::Cancelled) {
        return {};
    }
    // Cancelled after the write finished, or blamed on the read-back: the radio holds the data,
    // but nothing compared it.
    if (report.written || report.failure == WriteFailure::ReadBack) {
        return std::string(kReadBackCancelled.In(lang));
    }
    if (report.failure == WriteFailure::BackupRead) {
        return std::string(kBackupCancelled.In(lang));
    }
    // Cancelled before the first block: the one who cancelled knows.
    return {};
}

// Lines are joined with "\n", the first without one: with no message of its own, a backup path and
// a verified success, the text is the backup line, then the verified line.
std::string WriteReportText(const WriteReport& report, Language lang, const MessageLoader& load) {
    std::string text = OwnOrStopped(report, lang, load);
    const auto add = [&text](const std::string& line) {
        text += (text.empty() ? "" : "\n") + line;
    };
    if (!report.backupPath.empty()) {
        add(FillMessageArgs(load(ids::kBackupSaved), {report.backupPath}));
    }
    if (report.Succeeded() && report.verified) {
        add(load(ids::kWrittenAndVerified));
    }
    return text;
}

std::string WriteFailureText(const WriteReport& report, Language lang, const MessageLoader& load) {
    if (report.Succeeded()) {
        return {};
    }
    std::string text = OwnOrStopped(report, lang, load);
    // The link's message id is the last resort, so a failed report always gets some text.
    return text.empty() ? load(static_cast<int>(report.transfer.message)) : text;
}

} // namespace radio
