// SPDX-License-Identifier: GPL-3.0-or-later
// A write with backup and read-back, against the in-memory line and radio:
// what is compared, what is kept, and that nothing reaches the radio when the
// backup could not be made.
#include "link/RadioWriter.h"
#include "ProtocolTestSupport.h"
#include "link/WriteReportText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace radio::test {
namespace {

namespace fs = std::filesystem;
using sim::Fault;
using sim::FaultKind;

// Every opening of the port is a new session of the radio, as on the pty.
class SessionOpener final : public IPortOpener {
public:
    // Keeps references only, so the opener and engine it wraps must outlive it; WriterRig declares
    // both before this member.
    SessionOpener(FakeOpener& inner, sim::RadioEngine& engine) : inner_(inner), engine_(engine) {}
    std::unique_ptr<ISerialPort> Open(const std::string& name, std::string& reason) override {
        // The session starts before the inner open is tried, so the engine sees a fresh session on
        // every open attempt, even one that then fails.
        engine_.StartSession();
        return inner_.Open(name, reason);
    }

private:
    FakeOpener& inner_;
    sim::RadioEngine& engine_;
};

// Each rig starts the simulated radio from PatternImage seed 1 and writes seed 5, so a successful
// write visibly changes the radio's memory. Members are built in declaration order, not in the
// order of the initializer list.
struct WriterRig {
    explicit WriterRig(Model model, Fault fault = {})
        : variant(VariantFor(model)), radioStart(PatternImage(variant.imageSize, 1)),
          engine(variant, radioStart, fault),
          port(t, [this](std::uint8_t b) { return engine.Receive(b); }), inner(port),
          opener(inner, engine), waiter(t), host(t), writer(variant, opener, waiter, host),
          image(PatternImage(variant.imageSize, 5)) {
        // The process id plus the shared counter gives every rig in a run its own folder; the
        // destructor deletes it with everything inside.
        folder = fs::temp_directory_path() /
                 ("radio-writer-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
    ~WriterRig() { fs::remove_all(folder); }

    // With backup false, backupFolder stays unset and the writer makes no backup session. A
    // verified write without backup therefore opens the port twice (write, read-back), and a
    // backup without verify also opens it twice (read, write).
    WriteReport Write(bool verify, bool backup) {
        WriteOptions options;
        options.verify = verify;
        if (backup) {
            options.backupFolder = (folder / "backups").string();
        }
        // A fixed clock makes the backup name predictable: BackupFileName(variant, 1'700'000'000)
        // is the file the tests look for.
        options.now = [] { return std::time_t{1'700'000'000}; };
        return writer.Write("com1", image, options);
    }
    // Counts opens of the inner opener; through SessionOpener each open is also one radio session.
    int Sessions() const { return inner.opens; }

    // Shared by all rigs, so folders from rigs in one test never collide.
    static inline int counter = 0;
    const ModelVariant& variant;
    Image radioStart;
    sim::RadioEngine engine;
    Timeline t;
    FakePort port;
    FakeOpener inner;
    SessionOpener opener;
    RecordingWaiter waiter;
    RecordingHost host;
    RadioWriter writer;
    Image image;
    fs::path folder;
};

// With no fault, every model needs exactly two sessions. The host gets no message and messageId
// stays 0.
TEST(RadioWriter, VerifiedWriteReadsBackTheReadPlanAfterWriting) {
    for (const Model model : {Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3}) {
        WriterRig rig(model);
        const WriteReport r = rig.Write(true, false);
        EXPECT_TRUE(r.Succeeded()) << rig.variant.programName;
        EXPECT_TRUE(r.written);
        EXPECT_TRUE(r.verified);
        EXPECT_EQ(r.messageId, 0);
        EXPECT_EQ(rig.Sessions(), 2); // the write, then the read-back
        EXPECT_TRUE(rig.host.messages.empty());
    }
}

// The report keeps written (true) apart from verified (false): a failed read-back does not undo
// the write, and PartlyWritten stays false. The host sees the link's ProgramInterrupt once, while
// the report carries the writer's own kReadBackFailed.
TEST(RadioWriter, ReadBackFailureFailsTheWriteAfterTheRadioWasWritten) {
    // Session 1 writes; the read-back (session 2) gets a short reply.
    WriterRig rig(Model::Wren, {FaultKind::ShortReplyAt, 9, 2, 2});
    const WriteReport r = rig.Write(true, false);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(r.outcome, TransferOutcome::Failed);
    EXPECT_EQ(r.failure, WriteFailure::ReadBack);
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.PartlyWritten()); // the radio holds all that was sent
    EXPECT_FALSE(r.verified);
    EXPECT_EQ(r.messageId, ids::kReadBackFailed);
    EXPECT_EQ(r.transfer.message, LinkMessage::ProgramInterrupt);
    EXPECT_EQ(rig.host.messages, std::vector<int>{ids::kProgramInterrupt});
}

TEST(RadioWriter, OneByteTheRadioDoesNotKeepIsReportedByAddress) {
    // The engine alters that single byte, so the compare after read-back finds exactly one
    // difference.
    WriterRig rig(Model::WrenV3, {FaultKind::FlipByteAt, 0x1FC5});
    const WriteReport r = rig.Write(true, false);
    EXPECT_EQ(r.outcome, TransferOutcome::Failed);
    EXPECT_EQ(r.failure, WriteFailure::Mismatch);
    EXPECT_EQ(r.mismatch.firstAddress, 0x1FC5);
    EXPECT_EQ(r.mismatch.count, 1);
    EXPECT_EQ(r.messageId, ids::kVerifyMismatch);
    // Arguments are the count first, then the first address as "0x" plus upper-case hex.
    EXPECT_EQ(r.messageArgs, (std::vector<std::string>{"1", "0x1FC5"}));
}

// CompareWritten looks only at addresses in the write plan. Flipping 0x335 and 0x3D0 gives no
// mismatch. Flipping 0x32F and 0x010 gives count 2 and firstAddress 0x010, the lower of the two,
// even though 0x32F changed first.
TEST(RadioWriter, OnlyWhatTheWritePlanSentIsCompared) {
    const ModelVariant& lark = VariantFor(Model::Lark);
    const Image sent = PatternImage(lark.imageSize, 3);
    Image back = sent;
    back[0x335] ^= 0xFF; // read, never written
    back[0x3D0] ^= 0xFF; // neither read nor written
    EXPECT_FALSE(CompareWritten(lark, sent, back).Any());
    back[0x32F] ^= 0x10;
    back[0x010] ^= 0x01;
    const ImageMismatch m = CompareWritten(lark, sent, back);
    EXPECT_EQ(m.firstAddress, 0x010);
    EXPECT_EQ(m.count, 2);

    // ProgramWrenV3's gap is never moved, so never compared.
    const ModelVariant& v3 = VariantFor(Model::WrenV3);
    Image v3sent = PatternImage(v3.imageSize, 3);
    Image v3back = v3sent;
    v3back[0x1500] ^= 0xFF;
    EXPECT_FALSE(CompareWritten(v3, v3sent, v3back).Any());
}

// Only the backup read and the write run, since verify is off.
TEST(RadioWriter, BackupHoldsWhatTheRadioHadBeforeTheWrite) {
    WriterRig rig(Model::Lark);
    const WriteReport r = rig.Write(false, true);
    ASSERT_TRUE(r.Succeeded()) << r.detail;
    EXPECT_EQ(rig.Sessions(), 2); // the backup read, then the write
    ASSERT_FALSE(r.backupPath.empty());
    EXPECT_EQ(fs::path(r.backupPath).parent_path(), rig.folder / "backups");
    EXPECT_EQ(fs::path(r.backupPath).filename().string(),
              BackupFileName(rig.variant, 1'700'000'000));
    // The saved file is read as raw bytes and compared address by address.
    std::ifstream in(r.backupPath, std::ios::binary);
    const Image saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Image defaults = MakeDefaultImage(rig.variant);
    ASSERT_EQ(saved.size(), defaults.size());
    for (int a = 0; a < rig.variant.imageSize; ++a) {
        const auto at = static_cast<std::size_t>(a);
        // A backup is a full-size image: addresses the read plan covers hold what the radio had,
        // and every other address holds the model's defaults.
        ASSERT_EQ(saved[at], rig.variant.readPlan.Covers(a) ? rig.radioStart[at] : defaults[at])
            << a;
    }

    // A second backup in the same second keeps the first.
    const WriteReport again = rig.Write(false, true);
    ASSERT_TRUE(again.Succeeded());
    // The clock is fixed, so both backups get the same timestamp; the second must take another
    // name and leave the first file in place.
    EXPECT_NE(again.backupPath, r.backupPath);
    EXPECT_TRUE(fs::exists(r.backupPath));
}

TEST(RadioWriter, NothingIsWrittenWhenTheBackupCannotBeMade) {
    {
        // The folder's place is taken by a file.
        WriterRig rig(Model::Wren);
        // A regular file named "backups" stands where the writer would make its folder.
        fs::create_directories(rig.folder);
        std::ofstream(rig.folder / "backups") << "a file";
        const WriteReport r = rig.Write(true, true);
        EXPECT_EQ(r.failure, WriteFailure::BackupFolder);
        EXPECT_EQ(r.messageId, ids::kBackupFolderUnusable);
        EXPECT_FALSE(r.written);
        // The folder check fails before any port is opened, so the radio is never touched.
        EXPECT_EQ(rig.Sessions(), 0);
        EXPECT_EQ(rig.engine.Memory(), rig.radioStart);
    }
    {
        // The backup read fails: the radio keeps what it had.
        WriterRig rig(Model::Wren, {FaultKind::ShortReplyAt, 4});
        const WriteReport r = rig.Write(false, true);
        EXPECT_EQ(r.failure, WriteFailure::BackupRead);
        EXPECT_EQ(r.messageId, ids::kBackupReadFailed);
        EXPECT_EQ(rig.Sessions(), 1);
        EXPECT_EQ(rig.engine.Memory(), rig.radioStart);
        // No backup file is left under the expected timestamp name after the read fails.
        EXPECT_FALSE(
            fs::exists(rig.folder / "backups" / BackupFileName(rig.variant, 1'700'000'000)));
    }
}

TEST(RadioWriter, CancelDuringTheBackupWritesNothing) {
    WriterRig rig(Model::Wren);
    // The host cancels while the backup is still being read.
    rig.host.cancelAtPair = 3;
    const WriteReport r = rig.Write(true, true);
    EXPECT_EQ(r.outcome, TransferOutcome::Cancelled);
    EXPECT_EQ(r.failure, WriteFailure::BackupRead);
    // A cancel carries no message id, unlike a failure; failure still names the stage where it
    // stopped.
    EXPECT_EQ(r.messageId, 0);
    EXPECT_EQ(rig.Sessions(), 1);
    EXPECT_EQ(rig.engine.Memory(), rig.radioStart);
}

TEST(RadioWriter, WriteStoppedAfterItsFirstBlockIsPartlyWrittenInProgressSteps) {
    // Cancel between pairs, and a block the radio does not acknowledge
    // (even the very first: its data went out).
    WriterRig cancelled(Model::Wren);
    // The host cancels after 100 pairs of the write.
    cancelled.host.cancelAtPair = 100;
    const WriteReport c = cancelled.Write(false, false);
    EXPECT_EQ(c.outcome, TransferOutcome::Cancelled);
    EXPECT_TRUE(c.PartlyWritten());
    EXPECT_EQ(c.writeTransfer.pairsDone, 100);
    EXPECT_EQ(c.writeTransfer.pairs, cancelled.variant.writePlan.Pairs());
    // Each pair accounts for two blocks sent here (100 pairs, 200 blocks). The text's "100"
    // matches pairsDone, not blocksSent.
    EXPECT_EQ(c.writeTransfer.blocksSent, 200);
    EXPECT_EQ(PartlyWrittenText(c, Language::English),
              "The radio was only partly written (100 of 256 blocks): write it again before "
              "using it.");
    EXPECT_EQ(PartlyWrittenText(c, Language::Chinese),
              "电台只写入了一部分（100/256 块）：使用前请重新写入。");

    // The first reply is cut short, so one block went out without an acknowledgement.
    WriterRig firstBlock(Model::WrenV3, {FaultKind::ShortReplyAt, 0});
    const WriteReport f = firstBlock.Write(false, false);
    EXPECT_EQ(f.outcome, TransferOutcome::Failed);
    EXPECT_EQ(f.failure, WriteFailure::Write);
    EXPECT_TRUE(f.PartlyWritten());
    // One block sent makes PartlyWritten true, yet the text counts 0 done, because no pair
    // completed.
    EXPECT_EQ(f.writeTransfer.blocksSent, 1);
    EXPECT_NE(PartlyWrittenText(f, Language::English).find("(0 of 305 blocks)"), std::string::npos);
}

TEST(RadioWriter, WriteCancelledBeforeItsFirstBlockIsNoPartialWrite) {
    // The radio never answers and the host cancels after 3 pumps, before any block is sent.
    WriterRig rig(Model::Wren, {FaultKind::NeverAnswer});
    rig.host.cancelAfterPumps = 3;
    const WriteReport r = rig.Write(false, false);
    EXPECT_EQ(r.outcome, TransferOutcome::Cancelled);
    EXPECT_EQ(r.failure, WriteFailure::Write);
    EXPECT_EQ(r.writeTransfer.blocksSent, 0);
    EXPECT_FALSE(r.PartlyWritten());
    // With nothing sent there is no partial-write warning at all.
    EXPECT_EQ(PartlyWrittenText(r, Language::English), "");

    WriterRig whole(Model::Wren);
    const WriteReport done = whole.Write(false, false);
    EXPECT_TRUE(done.Succeeded());
    EXPECT_FALSE(done.PartlyWritten());
    EXPECT_EQ(done.writeTransfer.pairsDone, whole.variant.writePlan.Pairs());
}

TEST(RadioWriter, EveryEndOfAWriteIsWordedOnceForTheWindowAndTheCommandLine) {
    // The loader turns each id into "<id>", so the expectations show which message id was chosen.
    const MessageLoader load = [](int id) { return "<" + std::to_string(id) + ">"; };
    WriteReport r;
    r.outcome = TransferOutcome::Cancelled;
    r.failure = WriteFailure::Write;
    // A cancel during the write itself gets no extra text.
    EXPECT_EQ(StoppedWriteText(r, Language::English), ""); // the user knows
    r.failure = WriteFailure::BackupRead;
    EXPECT_EQ(StoppedWriteText(r, Language::Chinese), "在备份时取消：未向电台写入任何数据。");
    r.failure = WriteFailure::ReadBack;
    r.written = true;
    r.backupPath = "/tmp/b.dat";
    // The stopped-write text comes first, then a newline and the backup-saved message, because
    // backupPath is set.
    EXPECT_EQ(WriteReportText(r, Language::English, load),
              "The radio was written, but the read-back was cancelled: the write is not "
              "verified.\n<" +
                  std::to_string(ids::kBackupSaved) + ">");
    // A failure on the link says the link's message; the writer's own
    // message comes before anything else.
    WriteReport failed;
    failed.transfer.message = LinkMessage::CommunicationError;
    // A report with the default outcome and failure gets no stopped-write text. WriteFailureText
    // falls back to the link message's id.
    EXPECT_EQ(StoppedWriteText(failed, Language::English), "");
    EXPECT_EQ(WriteFailureText(failed, Language::English, load),
              "<" + std::to_string(static_cast<int>(LinkMessage::CommunicationError)) + ">");
    failed.messageId = 7;
    // Once the writer's own messageId is set, it replaces the link message.
    EXPECT_EQ(WriteFailureText(failed, Language::English, load), "<7>");
    WriteReport verified;
    verified.outcome = TransferOutcome::Completed;
    verified.verified = true;
    EXPECT_EQ(WriteFailureText(verified, Language::English, load), "");
    EXPECT_EQ(WriteReportText(verified, Language::English, load),
              "<" + std::to_string(ids::kWrittenAndVerified) + ">");
}

// A probe that finds a radio still closes the port, exactly once.
TEST(RadioWriter, ProbeTellsWhetherARadioAnswers) {
    WriterRig here(Model::Lark);
    EXPECT_TRUE(here.writer.RadioAnswers("com1"));
    EXPECT_EQ(here.port.closes, 1);
    WriterRig silent(Model::Lark, {FaultKind::NeverAnswer});
    EXPECT_FALSE(silent.writer.RadioAnswers("com1"));
    WriterRig wrenSilent(Model::Wren, {FaultKind::NeverAnswer});
    EXPECT_FALSE(wrenSilent.writer.RadioAnswers("com1"));
    WriterRig noPort(Model::Wren);
    // The opener refuses the port; the probe returns false and posts nothing to the host.
    noPort.inner.failReason = "no such device";
    EXPECT_FALSE(noPort.writer.RadioAnswers("com1"));
    EXPECT_TRUE(noPort.host.messages.empty()); // a probe shows nothing
}

TEST(RadioWriter, TallyCountsEachRadioOnce) {
    WriteTally tally;
    WriteReport ok;
    ok.outcome = TransferOutcome::Completed;
    ok.written = ok.verified = true;
    WriteReport mismatch;
    mismatch.written = true;
    mismatch.failure = WriteFailure::Mismatch;
    tally.Add(ok, "");
    tally.Add(mismatch, "Verify failed");
    tally.Add(ok, "");
    // Radios are numbered from 1 in the order they were added, so the mismatch, the second one
    // added, is radio 2. Written counts all three, Verified only the two ok reports.
    EXPECT_EQ(tally.Radios(), 3);
    EXPECT_EQ(tally.Written(), 3);
    EXPECT_EQ(tally.Verified(), 2);
    ASSERT_EQ(tally.Failed(), 1);
    EXPECT_EQ(tally.Failures()[0].radio, 2);
    EXPECT_EQ(tally.Failures()[0].message, "Verify failed");
}

TEST(RadioWriter, MessageArgumentsAndBackupNames) {
    // %n takes the n-th argument counting from 1, arguments may be used out of order, and a % not
    // followed by a valid index stays as it is.
    EXPECT_EQ(FillMessageArgs("%2 then %1, 100%", {"a", "b"}), "b then a, 100%");
    // A placeholder past the last argument is left in the text unchanged.
    EXPECT_EQ(FillMessageArgs("%3 stays", {"a"}), "%3 stays");
    // A file name holding "%2" is shown as it is, not filled in turn.
    EXPECT_EQ(FillMessageArgs("Save %1 (%2 bytes)?", {"/tmp/a%2b.dat", "8192"}),
              "Save /tmp/a%2b.dat (8192 bytes)?");
    // Timestamp 0 is used only to check the prefix and the total length; the date and time fields
    // depend on the time zone.
    const std::string name = BackupFileName(VariantFor(Model::WrenV2), 0);
    EXPECT_EQ(name.rfind("ProgramWrenV2-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("ProgramWrenV2-YYYYMMDD-HHMMSS.dat").size());
}

} // namespace
} // namespace radio::test
