// SPDX-License-Identifier: GPL-3.0-or-later
// The clone transfer against an in-memory line and radio: every step, wait
// and purge in order, and every way a transfer can end.
#include "ProtocolTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace radio::test {
namespace {

using sim::Fault;
using sim::FaultKind;
using sim::Reaction;
using sim::ReplyKind;

// Wires one transfer to the simulator. The fake port hands each byte the transfer writes to Radio,
// which asks the engine holding PatternImage(size, 1). Every port, wait and host action is
// appended to t.ops, and imageBefore keeps the starting image so tests can check that it was left
// alone.
struct Rig {
    explicit Rig(Model model, Fault fault = {})
        : variant(VariantFor(model)), radioStart(PatternImage(variant.imageSize, 1)),
          engine(variant, radioStart, fault), port(t, [this](std::uint8_t b) { return Radio(b); }),
          opener(port), waiter(t), host(t), transfer(variant, opener, waiter, host),
          image(MakeDefaultImage(variant)), imageBefore(image) {}

    // The simulator's answer, as the test may alter it.
    Reaction Radio(std::uint8_t byte) {
        // The engine answers first; alter, if set, then rewrites that reply, which is how tests
        // produce odd answers without a Fault.
        Reaction r = engine.Receive(byte);
        if (alter) {
            alter(r);
        }
        return r;
    }

    // Both directions use the same port name; false reads into image, true writes from it.
    void Read() { transfer.Run("com1", false, image); }
    void Write() { transfer.Run("com1", true, image); }

    int Count(const std::string& op) const {
        return static_cast<int>(std::count(t.ops.begin(), t.ops.end(), op));
    }
    // Occurrences of `op` before the first `until`.
    int CountBefore(const std::string& op, const std::string& until) const {
        // If until never occurs, end is ops.end() and every occurrence is counted.
        const auto end = std::find(t.ops.begin(), t.ops.end(), until);
        return static_cast<int>(std::count(t.ops.begin(), end, op));
    }
    // The port was opened once and closed once, as the last thing done.
    void ExpectEndedOnce() const {
        EXPECT_EQ(opener.opens, 1);
        EXPECT_EQ(port.closes, 1);
        ASSERT_FALSE(t.ops.empty());
        EXPECT_EQ(t.ops.back(), "close");
    }
    // Checks both the outcome and the message, so a failure carrying the wrong message still fails
    // the test.
    void ExpectFailed(LinkMessage message) const {
        EXPECT_EQ(transfer.Result().outcome, TransferOutcome::Failed);
        EXPECT_EQ(transfer.Result().message, message);
    }

    // Members are built in this declaration order, whatever the initializer list says. radioStart
    // needs variant.imageSize, engine needs radioStart, port, waiter and host record into t,
    // transfer needs all of those, and imageBefore copies image. Moving a member above something
    // it uses would make it read that member uninitialized.
    const ModelVariant& variant;
    Timeline t;
    Image radioStart;
    sim::RadioEngine engine;
    std::function<void(Reaction&)> alter;
    FakePort port;
    FakeOpener opener;
    RecordingWaiter waiter;
    RecordingHost host;
    CloneTransfer transfer;
    Image image;
    Image imageBefore;
};

// The recorded host side of a clean transfer: tests/link/traces/, one file
// per programmer and direction. With RADIO_RECORD_TRACES set in the
// environment the test writes the file instead of comparing (for an intended
// change of the protocol only; review the diff).
std::filesystem::path TraceFile(const ModelVariant& v, bool write) {
    // One file per model and direction, named from cliName as <cliName>-read.trace or
    // <cliName>-write.trace.
    return std::filesystem::path(RADIO_TRACES_DIR) /
           (std::string(v.cliName) + (write ? "-write" : "-read") + ".trace");
}

void RecordTrace(const ModelVariant& v, bool write, const std::vector<std::string>& ops) {
    // Opening truncates, so a recording replaces the old file entirely.
    std::ofstream out(TraceFile(v, write), std::ios::binary);
    out << "# The host's side of a clean " << (write ? "write" : "read") << " of " << v.programName
        << ", one step per line:\n"
           "# configure; purgeAll and purge; write with the bytes sent (hex); read with the\n"
           "# count asked for; wait with its milliseconds; pump (one pass of the event\n"
           "# loop); step with the block pairs done; close.\n"
           "# Recorded by tests/link/CloneProtocolTest.cpp (EveryModel) with\n"
           "# RADIO_RECORD_TRACES=1: CloneTransfer against the in-memory line and radio of\n"
           "# ProtocolTestSupport.h, the radio holding PatternImage(size, 1)"
        << (write ? ", the host\n# sending PatternImage(size, 9)" : "")
        << ". First recorded from the transfer\n"
           "# whose bytes and pauses had been checked at the wire against the radio's\n"
           "# protocol; a change here is a change of what goes to the radio.\n";
    for (const std::string& op : ops) {
        out << op << "\n";
    }
}

std::vector<std::string> LoadTrace(const ModelVariant& v, bool write) {
    std::ifstream in(TraceFile(v, write), std::ios::binary);
    std::vector<std::string> ops;
    for (std::string line; std::getline(in, line);) {
        // Lines starting with '#' and blank lines are dropped, so only the steps are compared and
        // the header can change freely.
        if (!line.empty() && line[0] != '#') {
            ops.push_back(line);
        }
    }
    return ops;
}

// Compares a transfer with its recorded trace, naming the first step that
// differs rather than printing thousands of lines.
void ExpectTrace(const ModelVariant& v, bool write, const std::vector<std::string>& ops) {
    // With the variable set, recording replaces comparison and the test passes whatever the
    // transfer did.
    if (std::getenv("RADIO_RECORD_TRACES") != nullptr) {
        RecordTrace(v, write, ops);
        return;
    }
    const std::vector<std::string> golden = LoadTrace(v, write);
    // A missing file reads as no lines, so this assert also catches an absent trace instead of
    // letting an empty comparison pass.
    ASSERT_FALSE(golden.empty()) << TraceFile(v, write) << " is missing or empty";
    // The four-iterator mismatch stops at the shorter sequence. Both iterators at their ends means
    // the steps are identical; otherwise the first differing step is reported, with "(the end)"
    // standing in for a length difference.
    const auto [mine, theirs] = std::mismatch(ops.begin(), ops.end(), golden.begin(), golden.end());
    if (mine != ops.end() || theirs != golden.end()) {
        // Step numbers in the message start at 1.
        const auto step = static_cast<std::size_t>(mine - ops.begin());
        ADD_FAILURE() << TraceFile(v, write).filename() << ": step " << step + 1 << " is \""
                      << (mine != ops.end() ? *mine : std::string("(the end)"))
                      << "\", the trace says \""
                      << (theirs != golden.end() ? *theirs : std::string("(the end)")) << "\" ("
                      << ops.size() << " steps, the trace " << golden.size() << ")";
    }
}

class EveryModel : public ::testing::TestWithParam<Model> {};

// Test names come from programName.
INSTANTIATE_TEST_SUITE_P(Models, EveryModel,
                         ::testing::Values(Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3),
                         [](const auto& info) {
                             return std::string(VariantFor(info.param).programName);
                         });

TEST_P(EveryModel, ReadFollowsEveryStepAndReplacesTheImageWhenComplete) {
    Rig rig(GetParam());
    rig.Read();

    ExpectTrace(rig.variant, false, rig.t.ops);
    EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.transfer.Result().pairsDone, rig.variant.readPlan.Pairs());
    EXPECT_EQ(rig.opener.openedName, "com1");
    // Only addresses the read plan covers come from the radio; every other byte must still hold
    // the default image.
    for (int a = 0; a < rig.variant.imageSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        const std::uint8_t expected =
            rig.variant.readPlan.Covers(a) ? rig.radioStart[i] : rig.imageBefore[i];
        ASSERT_EQ(rig.image[i], expected) << "address " << a;
    }
    // A clean read shows the user no message.
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST_P(EveryModel, WriteSendsTheEncodedImageAndLeavesItAlone) {
    Rig rig(GetParam());
    const Image fromGrid = PatternImage(rig.variant.imageSize, 9);
    rig.image = fromGrid;
    rig.Write();

    ExpectTrace(rig.variant, true, rig.t.ops);
    EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Completed);
    EXPECT_EQ(rig.image, fromGrid);
    for (int a = 0; a < rig.variant.imageSize; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // Addresses outside the write plan must keep the radio's PatternImage(size, 1) bytes, so a
        // stray write shows up here.
        const std::uint8_t expected =
            rig.variant.writePlan.Covers(a) ? fromGrid[i] : rig.radioStart[i];
        ASSERT_EQ(rig.engine.Memory()[i], expected) << "address " << a;
    }
}

// A port that fails to open yields the one message and nothing else: no configure and no close,
// since no port exists. The opener's reason goes to the host and into the result.
TEST(CloneTransfer, PortThatDoesNotOpenIsReportedWithTheSystemsReason) {
    for (bool write : {false, true}) {
        Rig rig(Model::Wren);
        rig.opener.failReason = "/dev/ttyUSB0: no such device";
        rig.transfer.Run("com1", write, rig.image);

        EXPECT_EQ(rig.t.ops, std::vector<std::string>{"message 61453"});
        EXPECT_EQ(rig.host.details, std::vector<std::string>{"/dev/ttyUSB0: no such device"});
        rig.ExpectFailed(LinkMessage::PortOpenFailed);
        EXPECT_EQ(rig.transfer.Result().detail, "/dev/ttyUSB0: no such device");
        EXPECT_EQ(rig.image, rig.imageBefore);
    }
}

// Two Retry answers allow three questions, one per attempt, and the transfer fails after the
// third. purgeAll runs once before the first question.
TEST(CloneTransfer, SilentLarkAsksAfterEveryAttempt) {
    Rig rig(Model::Lark, {FaultKind::NeverAnswer});
    rig.host.retryAnswers = {true, true};
    rig.Read();

    // A time-out is no read error: each attempt goes on to the identification
    // and asks when its acknowledgement does not come.
    EXPECT_EQ(rig.host.asks, 3);
    EXPECT_EQ(rig.port.attempts, 3);
    EXPECT_EQ(rig.CountBefore("purgeAll", "ask"), 1);
    EXPECT_EQ(rig.Count("write 02"), 3 + 3); // wake-up and identification request
    EXPECT_TRUE(rig.host.messages.empty());
    rig.ExpectFailed(LinkMessage::CommunicationError);
    rig.ExpectEndedOnce();
    EXPECT_EQ(rig.image, rig.imageBefore);
}

// Wren asks only after fifteen silent attempts, so one Retry means 2 × 15 = 30 attempts, each with
// two single-byte reads, giving 60.
TEST(CloneTransfer, SilentWrenTriesFifteenTimesBeforeEachQuestion) {
    Rig rig(Model::WrenV3, {FaultKind::NeverAnswer});
    rig.host.retryAnswers = {true};
    rig.Read();

    EXPECT_EQ(rig.CountBefore("purgeAll", "ask"), 15);
    EXPECT_EQ(rig.port.attempts, 30); // Retry started the count again at 1
    EXPECT_EQ(rig.host.asks, 2);
    EXPECT_EQ(rig.Count("write 4D"), 0); // never got past the wake-up
    // Two reads for the answer, then 2 ms before the next attempt.
    EXPECT_EQ(rig.Count("read 1"), 60);
    rig.ExpectFailed(LinkMessage::CommunicationError);
    rig.ExpectEndedOnce();
    EXPECT_EQ(rig.image, rig.imageBefore);
}

// Attempts 1 to 17 get read errors. The first 15 fail without a word, then comes one question.
// Retry restarts the count, attempts 16 and 17 fail silently again, and attempt 18 completes, so
// there is no second question.
TEST(CloneTransfer, LarkFailsSilentlyOnlyOnReadErrors) {
    Rig rig(Model::Lark);
    rig.port.readError = [](int attempt) { return attempt <= 17; };
    rig.host.retryAnswers = {true};
    rig.Read();

    EXPECT_EQ(rig.CountBefore("purgeAll", "ask"), 15);
    EXPECT_EQ(rig.host.asks, 1);
    EXPECT_EQ(rig.port.attempts, 18);
    EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Completed);
}

// Lark takes a NAK, or no answer at all, to its wake-up as a go-ahead and completes on the first
// attempt.
TEST(CloneTransfer, LarkGoesOnWhateverAnswersTheWakeUp) {
    for (const std::vector<std::uint8_t>& answer :
         {std::vector<std::uint8_t>{0x15}, std::vector<std::uint8_t>{}}) {
        Rig rig(Model::Lark);
        rig.alter = [&](Reaction& r) {
            if (r.kind == ReplyKind::WakeUpAnswer) {
                r.bytes = answer;
            }
        };
        rig.Read();
        EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Completed);
        EXPECT_EQ(rig.port.attempts, 1);
    }
}

// An ack as the first or second byte passes. An ack only in the third byte, a lone NAK or silence
// each fail all fifteen attempts, and with no Retry answer given the single question ends the
// transfer.
TEST(CloneTransfer, WrenNeedsAnAckInTheFirstTwoBytesOfTheAnswer) {
    struct Case {
        std::vector<std::uint8_t> answer;
        bool accepted;
    };
    const Case cases[] = {
        {{0x06}, true},  {{0x15, 0x06}, true}, {{0x15, 0x15, 0x06}, false},
        {{0x15}, false}, // the second read times out
        {{}, false},
    };
    for (const Case& c : cases) {
        Rig rig(Model::Wren);
        rig.alter = [&](Reaction& r) {
            if (r.kind == ReplyKind::WakeUpAnswer) {
                r.bytes = c.answer;
            }
        };
        rig.Read();
        SCOPED_TRACE(Hex(c.answer.data(), c.answer.size()));
        if (c.accepted) {
            EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Completed);
            EXPECT_EQ(rig.port.attempts, 1);
        } else {
            rig.ExpectFailed(LinkMessage::CommunicationError);
            EXPECT_EQ(rig.port.attempts, 15);
            EXPECT_EQ(rig.host.asks, 1);
            EXPECT_EQ(rig.image, rig.imageBefore);
        }
    }
}

// Together with the next test this fixes the boundary at five silent failures: after four the
// transfer still asks, after five it interrupts.
TEST(CloneTransfer, MissingIdentificationAckAsksWhileFewAttemptsFailed) {
    // Four silent failures, then the fifth attempt misses the acknowledgement
    // with R = 5: still a question.
    Rig rig(Model::Wren, {FaultKind::NoIdentAck});
    rig.port.muteAttempts = 4;
    rig.Read();

    EXPECT_EQ(rig.port.attempts, 5);
    EXPECT_EQ(rig.host.asks, 1);
    EXPECT_TRUE(rig.host.messages.empty());
    rig.ExpectFailed(LinkMessage::CommunicationError);
    rig.ExpectEndedOnce();
}

// The sixth attempt, after five silent failures, interrupts with message 61454 instead of asking.
TEST(CloneTransfer, MissingIdentificationAckAfterFiveSilentFailuresInterrupts) {
    Rig rig(Model::WrenV2, {FaultKind::NoIdentAck});
    rig.port.muteAttempts = 5;
    rig.Read();

    EXPECT_EQ(rig.port.attempts, 6);
    EXPECT_EQ(rig.host.asks, 0);
    EXPECT_EQ(rig.host.messages, std::vector<int>{61454});
    rig.ExpectFailed(LinkMessage::ProgramInterrupt);
    rig.ExpectEndedOnce();
    EXPECT_EQ(rig.image, rig.imageBefore);
}

TEST(CloneTransfer, RetryStartsCountingAgainOnTheOpenPort) {
    // Fifteen silent attempts, Retry; the sixteenth misses the acknowledgement.
    // With R back at 1 that is a question, not message 61454.
    Rig rig(Model::Wren, {FaultKind::NoIdentAck});
    rig.port.muteAttempts = 15;
    rig.host.retryAnswers = {true};
    rig.Read();

    // Fifteen silent attempts plus one missing ack make 16 attempts, and the second question,
    // given no Retry, ends the transfer.
    EXPECT_EQ(rig.port.attempts, 16);
    EXPECT_EQ(rig.host.asks, 2);
    EXPECT_TRUE(rig.host.messages.empty());
    rig.ExpectFailed(LinkMessage::CommunicationError);
    rig.ExpectEndedOnce();
}

// Lark never turns a missing identification ack into an interrupt: six Retry answers lead to seven
// questions and no message.
TEST(CloneTransfer, LarkKeepsAskingWhenTheIdentificationIsNotAcknowledged) {
    Rig rig(Model::Lark, {FaultKind::NoIdentAck});
    rig.host.retryAnswers = {true, true, true, true, true, true};
    rig.Read();

    EXPECT_EQ(rig.host.asks, 7);
    EXPECT_TRUE(rig.host.messages.empty());
    rig.ExpectFailed(LinkMessage::CommunicationError);
}

// Overwrites the first four bytes of every read reply; the read still completes and the compared
// prefix of the image still matches the radio.
TEST(CloneTransfer, ReplyHeaderBytesAreNotExamined) {
    Rig rig(Model::Lark);
    rig.alter = [](Reaction& r) {
        if (r.kind == ReplyKind::ReadReply) {
            std::fill(r.bytes.begin(), r.bytes.begin() + 4, 0xA5);
        }
    };
    rig.Read();
    EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Completed);
    EXPECT_TRUE(std::equal(rig.image.begin(), rig.image.begin() + 0x3C0, rig.radioStart.begin()));
}

// With the fault at 5, two pairs finish and are reported as steps 1 and 2 before the interrupt.
// The image stays as it was because a read replaces it only when complete.
TEST(CloneTransfer, ShortReplyFailsTheReadAndKeepsTheImage) {
    Rig rig(Model::Wren, {FaultKind::ShortReplyAt, 5});
    rig.Read();

    rig.ExpectFailed(LinkMessage::ProgramInterrupt);
    EXPECT_EQ(rig.host.messages, std::vector<int>{61454});
    EXPECT_EQ(rig.transfer.Result().pairsDone, 2);
    EXPECT_EQ(rig.host.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(rig.image, rig.imageBefore);
    // Nothing is acknowledged after the short reply.
    EXPECT_EQ(rig.port.written.back(), 0x08);
    rig.ExpectEndedOnce();
}

// acks++ == 3 compares the old value, so the fourth acknowledgement is altered, leaving one pair
// done.
TEST(CloneTransfer, BlockAckMustBeAFreshAck) {
    // Block 3's acknowledgement never comes (the byte before it was an ack),
    // or comes as something else: either way the block fails.
    for (const std::vector<std::uint8_t>& ack :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x15}}) {
        Rig rig(Model::WrenV3);
        int acks = 0;
        rig.alter = [&](Reaction& r) {
            if (r.kind == ReplyKind::BlockAck && acks++ == 3) {
                r.bytes = ack;
            }
        };
        rig.Read();
        rig.ExpectFailed(LinkMessage::ProgramInterrupt);
        EXPECT_EQ(rig.transfer.Result().pairsDone, 1);
        EXPECT_EQ(rig.image, rig.imageBefore);
    }
}

// A short reply during a write also interrupts with message 61454, with three pairs done by then.
TEST(CloneTransfer, UnacknowledgedWriteBlockInterrupts) {
    Rig rig(Model::Lark, {FaultKind::ShortReplyAt, 7});
    rig.Write();

    rig.ExpectFailed(LinkMessage::ProgramInterrupt);
    EXPECT_EQ(rig.host.messages, std::vector<int>{61454});
    EXPECT_EQ(rig.transfer.Result().pairsDone, 3);
    rig.ExpectEndedOnce();
}

// The hang-up at 40 leaves 20 pairs done in either direction, and the image untouched both times.
TEST(CloneTransfer, HangUpMidTransferInterruptsAndKeepsTheImage) {
    for (bool write : {false, true}) {
        Rig rig(Model::WrenV3, {FaultKind::HangUpAt, 40});
        rig.transfer.Run("com1", write, rig.image);

        rig.ExpectFailed(LinkMessage::ProgramInterrupt);
        EXPECT_EQ(rig.transfer.Result().pairsDone, 20);
        EXPECT_EQ(rig.image, rig.imageBefore);
        rig.ExpectEndedOnce();
    }
}

// The expected attempt count is pumps / 6 by integer division. Three pumps fall inside the first
// attempt (0 finished), and 26 fall inside the fifth (4 finished). Cancelling asks nothing and
// shows nothing, and the last two ops are the cancelling pump and then close.
TEST(CloneTransfer, CancelDuringTheHandshakeEndsSilently) {
    // In the first attempt's pumps, and in a later attempt of a silent radio.
    for (int pumps : {3, 6 * 4 + 2}) {
        Rig rig(Model::Wren, {FaultKind::NeverAnswer});
        rig.host.cancelAfterPumps = pumps;
        rig.Read();

        EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Cancelled);
        EXPECT_EQ(rig.host.pumps, pumps);
        EXPECT_EQ(rig.port.attempts, pumps / 6);
        EXPECT_TRUE(rig.host.messages.empty());
        EXPECT_EQ(rig.host.asks, 0);
        EXPECT_EQ(rig.t.ops[rig.t.ops.size() - 2], "pump");
        rig.ExpectEndedOnce();
        EXPECT_EQ(rig.image, rig.imageBefore);
    }
}

// Cancelling after pair 10 or after pair 60 reports that many pairs done, and in both cases leaves
// the image as it was.
TEST(CloneTransfer, CancelBetweenPairsKeepsTheImage) {
    // Also after the very last pair: the user cancelled, so nothing is taken.
    for (int pair : {10, 60}) {
        Rig rig(Model::Lark);
        rig.host.cancelAtPair = pair;
        rig.Read();

        EXPECT_EQ(rig.transfer.Result().outcome, TransferOutcome::Cancelled);
        EXPECT_EQ(rig.transfer.Result().pairsDone, pair);
        EXPECT_TRUE(rig.host.messages.empty());
        EXPECT_EQ(rig.image, rig.imageBefore);
        rig.ExpectEndedOnce();
    }
}

} // namespace
} // namespace radio::test
