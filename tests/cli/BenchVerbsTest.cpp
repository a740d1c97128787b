// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone at the dealer's bench: write --verify, --backup and --repeat
// against the radio simulator, and diff and check on .dat files.
#include "CliTestSupport.h"

#include <FrequencyCode.h>
#include <MemoryImage.h>
#ifndef _WIN32 // the simulator runs on a pty
#include <RadioSimulator.h>
#endif

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace clitest;

// Runs radioclone in process through Rc against a radio simulator served on a pseudo-terminal,
// covering write with --verify, --backup and --repeat, and runs the diff and check verbs on stored
// .dat files. Each BenchWrite test gets its own folder holding file.dat, calls StartSim with the
// faults it wants, then runs Rc. TearDown stops the simulator before the folder is removed.
// Results are judged from the exit status (0 done, 1 a failed radio or a finding, 2 a usage or
// file error), the text on each stream, and the simulator's memory and session count afterwards.
void WriteImage(const fs::path& p, const radio::Image& image) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
}

// An empty part is always found, since find of an empty string returns 0.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

#ifndef _WIN32

// A radio whose every byte differs from the file written into it.
radio::Image Pattern(const radio::ModelVariant& v, int seed) {
    // One byte per address of the variant's whole image, whatever the read and write plans cover.
    radio::Image m(static_cast<std::size_t>(v.imageSize));
    for (std::size_t i = 0; i < m.size(); ++i) {
        // The cast takes i*7+seed modulo 256, so the patterns for seeds 3 and 100 differ by 97 at
        // every address (byte 0: 3 against 100, byte 1: 10 against 107). No byte of the starting
        // radio already matches the file.
        m[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed));
    }
    return m;
}

class BenchWrite : public InFolder<> {
protected:
    void SetUp() override {
        // The base makes the folder first, so P("file.dat") has somewhere to go.
        InFolder::SetUp();
        WriteImage(P("file.dat"), file);
    }
    void TearDown() override {
        // The simulator is stopped before the base removes the folder.
        sim.Stop();
        InFolder::TearDown();
    }
    // Each fault text is parsed before Start, and a text ParseFault refuses fails with its error.
    // An ASSERT in this void helper returns only from the helper, so the calling test goes on
    // after a failed start.
    void StartSim(const std::vector<std::string>& faults = {}) {
        radio::sim::SimulatorOptions options;
        std::string error;
        for (const std::string& f : faults) {
            radio::sim::Fault fault;
            ASSERT_TRUE(radio::sim::ParseFault(f, fault, error)) << error;
            options.faults.push_back(fault);
        }
        // The radio starts out holding radioStart, not the file.
        ASSERT_TRUE(sim.Start(v, radioStart, options, error)) << error;
    }
    // --force: the pattern is no channel data, and it is what makes every
    // byte of the radio differ from the file.
    std::vector<std::string> Write(std::vector<std::string> more) {
        // The simulator's device path is given as the port.
        std::vector<std::string> args{"write",          "--model",     "wren",   "--port",
                                      sim.DevicePath(), P("file.dat"), "--force"};
        // Extra options go after the file and --force.
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // The radio holds the file wherever the write plan reaches.
    bool RadioHoldsFile() const {
        // The simulator's current memory is taken once and compared in full below.
        const radio::Image memory = sim.Memory();
        for (int a = 0; a < v.imageSize; ++a) {
            const auto at = static_cast<std::size_t>(a);
            // Only addresses in the write plan count. Elsewhere the radio may keep its own bytes.
            if (v.writePlan.Covers(a) && memory[at] != file[at]) {
                return false;
            }
        }
        return true;
    }
    // Members are initialised in declaration order, so v must stay above radioStart and file,
    // which read v.imageSize.
    const radio::ModelVariant& v = radio::VariantFor(radio::Model::Wren);
    const radio::Image radioStart = Pattern(v, 3);
    const radio::Image file = Pattern(v, 100);
    radio::sim::RadioSimulator sim;
};

TEST_F(BenchWrite, VerifyReadsBackWhatWasWritten) {
    StartSim();
    // Only --verify is added here; the simulator has no faults.
    const Result r = Rc(Write({"--verify"}));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Written and verified.")) << r.out;
    EXPECT_TRUE(RadioHoldsFile());
}

TEST_F(BenchWrite, VerifyFailsWhenTheReadBackFails) {
    // Session 1 is the write and session 2 the read-back, so the write is reported as done and the
    // read-back as failed. The radio's interrupt text is passed on, and nothing says "verified".
    StartSim({"short-reply:3@2"});
    const Result r = Rc(Write({"--verify"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "The radio was written, but reading it back for the verify failed"))
        << r.err;
    EXPECT_TRUE(Has(r.err, "Program Interrupt, Please reset the radio and try again")) << r.err;
    EXPECT_FALSE(Has(r.out, "verified"));
}

TEST_F(BenchWrite, VerifyNamesTheFirstDifferingAddressAndTheCount) {
    // One byte of the radio's memory differs at 0x0123. The report gives the count 1 and the
    // address as four hex digits.
    StartSim({"flip-byte:0x0123"});
    const Result r = Rc(Write({"--verify"}));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "Verify failed: 1 bytes in the radio differ from the image written, "
                           "the first at address 0x0123."))
        << r.err;
}

TEST_F(BenchWrite, BackupKeepsTheRadiosMemoryBeforeTheWrite) {
    StartSim();
    // The folder sits two levels below the test folder, and neither level exists yet.
    const fs::path folder = dir / "new" / "backups"; // made when missing
    const Result r = Rc(Write({"--backup", folder.string(), "--verify"}));
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<fs::path> backups;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        backups.push_back(e.path());
    }
    // A single backup file is made for a single radio.
    ASSERT_EQ(backups.size(), 1u);
    const std::string name = backups[0].filename().string();
    // rfind at position 0 is a starts-with test: the name begins with the model's program name.
    EXPECT_EQ(name.rfind("ProgramWren-", 0), 0u) << name;
    EXPECT_TRUE(Has(r.out, "Backup saved as " + backups[0].string() + ".")) << r.out;
    const radio::Image saved = ReadImage(backups[0]);
    const radio::Image defaults = radio::MakeDefaultImage(v);
    ASSERT_EQ(saved.size(), radioStart.size());
    for (int a = 0; a < v.imageSize; ++a) {
        const auto at = static_cast<std::size_t>(a);
        // Where the read plan reaches, the backup holds the radio's memory before the write.
        // Everywhere else it holds the default image's byte, so the saved file is still a whole
        // image.
        ASSERT_EQ(saved[at], v.readPlan.Covers(a) ? radioStart[at] : defaults[at]) << a;
    }
    // The backup does not stop the write that follows it.
    EXPECT_TRUE(RadioHoldsFile());
}

TEST_F(BenchWrite, NothingIsWrittenWithoutTheBackup) {
    StartSim({"short-reply:5@1"});
    // A plain file named "taken" stands where the backups folder's parent would be made.
    std::ofstream(P("taken")) << "a file where the folder would go";
    const Result noFolder = Rc(Write({"--backup", P("taken") + "/backups"}));
    EXPECT_EQ(noFolder.code, 1);
    EXPECT_TRUE(Has(noFolder.err, "Cannot keep a backup in " + P("taken") + "/backups"))
        << noFolder.err;
    EXPECT_TRUE(Has(noFolder.err, "Nothing was written to the radio.")) << noFolder.err;
    // No session was opened, so the folder is checked before the radio is touched.
    EXPECT_EQ(sim.SessionCount(), 0);

    // The first session (the backup read) fails: the radio keeps its memory.
    const Result noRead = Rc(Write({"--backup", P("backups")}));
    EXPECT_EQ(noRead.code, 1);
    EXPECT_TRUE(Has(noRead.err, "The radio could not be read for the backup")) << noRead.err;
    // The count is read only once the simulator has recorded the session, waiting at most 30
    // seconds.
    ASSERT_TRUE(sim.WaitForSessions(1, std::chrono::seconds(30)));
    EXPECT_EQ(sim.SessionCount(), 1);
    // The memory still equals radioStart, so no write followed the failed read.
    EXPECT_EQ(sim.Memory(), radioStart);
    // fs::is_empty needs the folder to exist: it was made, but no backup file was left in it.
    EXPECT_TRUE(fs::is_empty(P("backups")));
}

TEST_F(BenchWrite, RepeatAtATerminalGoesOnWithEnterAndStopsWithQ) {
    StartSim({"short-reply:3@2"}); // the second radio fails
    // The read end of this pipe is passed as terminalFd; the answers themselves come from the
    // string stream.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[1]); // the answers below are all there is
    // The first line (Enter) goes on to radio 2; "q" stops after it.
    std::istringstream answers("\nq\n");
    const Result r = Rc(Write({"--repeat"}), &answers, fds[0]);
    ::close(fds[0]);
    // A single failed radio makes the status 1, even though the run was stopped by q.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(Has(r.out, "Radio 1: Written.")) << r.out;
    EXPECT_TRUE(Has(r.out, "press Enter (q to stop)")) << r.out;
    EXPECT_TRUE(Has(r.err, "Radio 2: Program Interrupt")) << r.err;
    // No --verify was given, so 0 verified. The failed radio's line joins the radio's error with
    // the partial-write note.
    EXPECT_TRUE(Has(r.out, "Summary: 2 radios, 1 written, 0 verified, 1 failed\n"
                           "  radio 2: Program Interrupt, Please reset the radio and try again; "
                           "The radio was only partly written (1 of 256 blocks): write it again "
                           "before using it.\n"))
        << r.out;
}

// Shared by the session callback and the test body, and reset at the start of the test.
std::atomic<bool> g_raised{false};

TEST_F(BenchWrite, RepeatWithoutATerminalWritesEachRadioThatAnswersUntilCtrlC) {
    // Sessions: 1 write, 2 read-back, 3 the next radio answers, 4 its write
    // fails, then nothing answers until Ctrl+C.
    g_raised = false;
    sim.SetSessionCallback([](const radio::sim::SessionRecord& s) {
        // exchange returns the old value, so only the first session numbered 5 or more raises
        // SIGINT.
        if (s.number >= 5 && !g_raised.exchange(true)) {
            std::raise(SIGINT);
        }
    });
    // Session 4 is the second radio's write. From session 5 on nothing answers, and the callback
    // raises SIGINT during the wait.
    StartSim({"short-reply:3@4", "never-answer@5-"});
    const Result r = Rc(Write({"--repeat", "--verify"}));
    // The run ends on Ctrl+C, yet the status is 1 because of the failed radio.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(g_raised);
    EXPECT_TRUE(Has(r.out, "Radio 1: Written and verified.")) << r.out;
    // While it waits for the next radio, the waiting line names the device path.
    EXPECT_TRUE(Has(r.out, "Waiting for the next radio on " + sim.DevicePath())) << r.out;
    EXPECT_TRUE(Has(r.out, "Summary: 2 radios, 1 written, 1 verified, 1 failed\n"
                           "  radio 2: Program Interrupt, Please reset the radio and try again; "
                           "The radio was only partly written (1 of 256 blocks): write it again "
                           "before using it.\n"))
        << r.out;
}

#else

// On Windows the suite is reported as skipped, not left empty.
TEST(BenchWrite, NeedsAPseudoTerminal) {
    GTEST_SKIP() << "the simulator serves on a POSIX pseudo-terminal";
}

#endif // _WIN32

TEST(BenchUsage, NewOptionsAreListed) {
    const Result help = Rc({"write", "--help"});
    EXPECT_EQ(help.code, 0);
    // Each new option must appear in write's help; "--backup DIR" is matched with its argument
    // name.
    for (const char* option : {"--verify", "--backup DIR", "--repeat"}) {
        EXPECT_TRUE(Has(help.out, option)) << option;
    }
    const Result verbs = Rc({"help"});
    // Each verb line in help is indented by two spaces and followed by a space.
    EXPECT_TRUE(Has(verbs.out, "  diff ")) << verbs.out;
    EXPECT_TRUE(Has(verbs.out, "  check ")) << verbs.out;
    // --backup with an empty directory is a usage error, status 2.
    EXPECT_EQ(Rc({"write", "--model", "wren", "--port", "com1", "x.dat", "--backup="}).code, 2);
}

// ---- diff and check ------------------------------------------------------

class Review : public InFolder<> {
protected:
    static std::string Example(const std::string& model) {
        // RADIO_EXAMPLES_DIR holds one .dat per CLI model name.
        return std::string(RADIO_EXAMPLES_DIR) + "/" + model + ".dat";
    }
};

TEST_F(Review, ExamplesAreCleanAndEqualToThemselves) {
    for (const char* model : {"lark", "wren", "wren-v2", "wren-v3"}) {
        // A check that finds nothing writes nothing on stdout, says "No findings" on stderr and
        // returns 0.
        const Result check = Rc({"check", "--model", model, Example(model)});
        EXPECT_EQ(check.code, 0) << model << "\n" << check.out << check.err;
        EXPECT_TRUE(check.out.empty()) << check.out;
        EXPECT_TRUE(Has(check.err, "No findings")) << check.err;
        // A file compared with itself gives status 0 and no output.
        const Result diff = Rc({"diff", "--model", model, Example(model), Example(model)});
        EXPECT_EQ(diff.code, 0) << model << diff.out;
        EXPECT_TRUE(diff.out.empty());
    }
}

TEST_F(Review, DiffListsTheChangedCellAndOptionInEitherLanguage) {
    const radio::ModelVariant& v = radio::VariantFor(radio::Model::Wren);
    radio::Image changed = ReadImage(Example("wren"));
    // This frequency count is shown as "446.12500". It is copied over the start of channel 3's
    // record, which the report names as its Rx Frequency.
    const radio::FrequencyBytes f = radio::EncodeFrequencyCount(44612500);
    std::copy(f.begin(), f.end(), changed.begin() + v.RecordOffset(3));
    changed[0x1000] ^= 0xFF; // beyond every cell and option
    WriteImage(P("b.dat"), changed);
    // Changed cells come first, as A and B texts. Other changed bytes are grouped by their 16-byte
    // span (0x1000-0x100F) with a count.
    const Result en = Rc({"diff", "--model", "wren", Example("wren"), P("b.dat")});
    EXPECT_EQ(en.code, 1);
    const std::string a =
        radio::FrequencyText(ReadImage(Example("wren")).data() + v.RecordOffset(3));
    EXPECT_EQ(en.out, "Channel 3, Rx Frequency: A \"" + a +
                          "\", B \"446.12500\"\nOther bytes 0x1000-0x100F: 1 differ\n");
    const Result zh = Rc({"diff", "--model", "wren", Example("wren"), P("b.dat"), "--lang", "zh"});
    EXPECT_EQ(zh.code, 1);
    // With --lang zh the channel and column labels are in Chinese.
    EXPECT_TRUE(Has(zh.out, "信道 3, 接收频率: A \"")) << zh.out;
}

TEST_F(Review, DiffUsageAndFileErrorsAreStatusTwo) {
    // 100 bytes of 0xFF, shorter than the Wren image.
    WriteImage(P("short.dat"), radio::Image(100, 0xFF));
    // Status 2 in each case: one file only, a missing file, a short file, an unknown language, an
    // unknown model.
    EXPECT_EQ(Rc({"diff", "--model", "wren", Example("wren")}).code, 2);
    EXPECT_EQ(Rc({"diff", "--model", "wren", Example("wren"), P("none.dat")}).code, 2);
    EXPECT_EQ(Rc({"diff", "--model", "wren", Example("wren"), P("short.dat")}).code, 2);
    EXPECT_EQ(
        Rc({"diff", "--model", "wren", Example("wren"), Example("wren"), "--lang", "fr"}).code, 2);
    EXPECT_EQ(Rc({"diff", "--model", "nope", Example("wren"), Example("wren")}).code, 2);
}

TEST_F(Review, CheckFindsChannelsOutsideTheChosenBand) {
    // The example is a UHF radio; as the VHF type every channel is outside.
    const Result r = Rc({"check", "--model", "wren", Example("wren"), "--type", "0"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(
        Has(r.out, "Channel 1, Rx Frequency \"446.00625\": outside the band 136 - 174MHz\n"))
        << r.out;
    // The chosen band also appears on stderr, beside the findings on stdout.
    EXPECT_TRUE(Has(r.err, "(band 136 - 174MHz)")) << r.err;
    const Result zh =
        Rc({"check", "--model", "wren", Example("wren"), "--type", "0", "--lang", "zh"});
    EXPECT_TRUE(Has(zh.out, "信道 1, 接收频率 \"446.00625\": 超出频段 136 - 174MHz\n")) << zh.out;
    // The file itself is not changed by the check.
    EXPECT_EQ(ReadImage(Example("wren"))[radio::VariantFor(radio::Model::Wren).typeOffset], 1);
    // An unknown type index and a band that is not a number are usage errors.
    EXPECT_EQ(Rc({"check", "--model", "wren", Example("wren"), "--type", "9"}).code, 2);
    EXPECT_EQ(Rc({"check", "--model", "wren", Example("wren"), "--band", "x"}).code, 2);
}

TEST_F(Review, CheckOfAGarbageImageFindsEverythingItCannotHold) {
    const radio::ModelVariant& v = radio::VariantFor(radio::Model::WrenV3);
    radio::Image garbage(static_cast<std::size_t>(v.imageSize));
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // Mixing in i>>5 changes the arithmetic run every 32 bytes, so the fields get many kinds
        // of bad values.
        garbage[i] = static_cast<std::uint8_t>((i * 37 + 11) ^ (i >> 5));
    }
    WriteImage(P("garbage.dat"), garbage);
    const Result r = Rc({"check", "--model", "wren-v3", P("garbage.dat")});
    EXPECT_EQ(r.code, 1);
    // Each kind of reason must appear at least once in the findings.
    for (const char* reason : {"the bytes decode to no valid frequency", "not in the tone list",
                               "outside the alphabet", "maps to no choice"}) {
        EXPECT_TRUE(Has(r.out, reason)) << reason;
    }
    // A missing file is status 2, not a finding.
    EXPECT_EQ(Rc({"check", "--model", "wren-v3", P("missing.dat")}).code, 2);
}

} // namespace
