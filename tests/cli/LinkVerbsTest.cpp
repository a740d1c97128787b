// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone read/write/ports against the radio simulator on a pty.
#include "CliTestSupport.h"

#include <MemoryImage.h>
#ifndef _WIN32 // the simulator runs on a pty
#include <RadioSimulator.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace clitest;

#ifndef _WIN32

class LinkVerbs : public InFolder<::testing::TestWithParam<const char*>> {
protected:
    // Stops the simulator before the base fixture's own teardown runs, so the pseudo-terminal is
    // closed while the test folder still exists.
    void TearDown() override {
        sim.Stop();
        InFolder::TearDown();
    }
    // Runs the simulator with exactly one entry in options.faults, which is a default-constructed
    // Fault unless the caller passes one. A failing ASSERT_TRUE here returns only from this
    // helper, not from the calling test.
    void StartSim(const radio::ModelVariant& v, radio::Image memory, radio::sim::Fault fault = {}) {
        radio::sim::SimulatorOptions options;
        options.faults = {fault};
        std::string error;
        ASSERT_TRUE(sim.Start(v, std::move(memory), options, error)) << error;
    }
    // A radio that misbehaves as `fault` says ("short-reply:5").
    void StartSim(const radio::ModelVariant& v, radio::Image memory, const std::string& fault) {
        // The text is parsed before the simulator starts, and a parse error appears in the
        // assertion's failure output.
        radio::sim::Fault parsed;
        std::string error;
        ASSERT_TRUE(radio::sim::ParseFault(fault, parsed, error)) << error;
        StartSim(v, std::move(memory), parsed);
    }

    // One simulator per test. Its DevicePath is the port handed to the command line, and its
    // session count and memory are what the tests inspect.
    radio::sim::RadioSimulator sim;
};

// A radio whose every byte differs from the defaults.
radio::Image RadioMemory(const radio::ModelVariant& v) {
    // Byte i is i*7+3 kept to its low eight bits. For example, address 0 holds 3, address 36 holds
    // 255, and address 37 holds 6 (262 minus 256).
    radio::Image m(static_cast<std::size_t>(v.imageSize));
    for (std::size_t i = 0; i < m.size(); ++i) {
        m[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return m;
}

// Reads the simulated radio into read.dat and then checks every address of the result against
// either the radio or the defaults.
TEST_P(LinkVerbs, ReadTakesThePlanFromTheRadioAndDefaultsElsewhere) {
    const radio::ModelVariant& v = *radio::VariantByCliName(GetParam());
    const radio::Image radioMemory = RadioMemory(v);
    StartSim(v, radioMemory);
    const Result r =
        Rc({"read", "--model", GetParam(), "--port", sim.DevicePath(), "-o", P("read.dat")});
    ASSERT_EQ(r.code, 0) << r.err;
    const radio::Image got = ReadImage(P("read.dat"));
    const radio::Image defaults = radio::MakeDefaultImage(v);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(v.imageSize));
    for (int a = 0; a < v.imageSize; ++a) {
        // Addresses in the model's read plan must carry the radio's bytes. Every other address
        // must equal the default image, so the read fills what it does not fetch with defaults.
        const auto want = v.readPlan.Covers(a) ? radioMemory[a] : defaults[a];
        ASSERT_EQ(got[a], want) << "address " << a;
    }
}

TEST_P(LinkVerbs, WriteSendsTheFileAsItIsAndLeavesItUnchanged) {
    const radio::ModelVariant& v = *radio::VariantByCliName(GetParam());
    // A radio of all zeros lets the test tell written addresses apart from untouched ones, because
    // the patterned file puts nonzero bytes at many of them.
    const radio::Image blank(static_cast<std::size_t>(v.imageSize), 0x00);
    StartSim(v, blank);
    const radio::Image file = RadioMemory(v);
    {
        std::ofstream(P("w.dat"), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
    }
    // Its bytes are no channels of any product: the write asks for --force.
    const std::vector<std::string> args{"write",  "--model",        GetParam(),
                                        "--port", sim.DevicePath(), P("w.dat")};
    // The first attempt has no --force. It must exit with status 2 and both explanatory messages,
    // and the zero session count shows nothing reached the radio.
    const Result refused = Rc(args);
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find(" channels or settings cannot be held by "), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("nothing was sent (--force writes it as it is)"), std::string::npos);
    EXPECT_EQ(sim.SessionCount(), 0);

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    const Result r = Rc(forced);
    ASSERT_EQ(r.code, 0) << r.err;
    // Waits up to 30 seconds for the simulator to count one session before its memory is read.
    ASSERT_TRUE(sim.WaitForSessions(1, std::chrono::seconds(30)));
    // The source file must still hold exactly the bytes written before the command ran.
    EXPECT_EQ(ReadImage(P("w.dat")), file);
    const radio::Image memory = sim.Memory();
    for (int a = 0; a < v.imageSize; ++a) {
        // Only write-plan addresses take the file's bytes. Every other address keeps the blank
        // radio's zero.
        ASSERT_EQ(memory[a], v.writePlan.Covers(a) ? file[a] : 0x00) << "address " << a;
    }
}

// A default image passes the content check, so the write goes ahead with status 0 and without the
// "cannot be held" message.
TEST_P(LinkVerbs, WriteOfWhatTheProductHoldsNeedsNoForce) {
    const radio::ModelVariant& v = *radio::VariantByCliName(GetParam());
    StartSim(v, RadioMemory(v));
    std::string error;
    ASSERT_TRUE(radio::StoreDat(P("clean.dat"), radio::MakeDefaultImage(v), error)) << error;
    const Result r =
        Rc({"write", "--model", GetParam(), "--port", sim.DevicePath(), P("clean.dat")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("cannot be held"), std::string::npos) << r.err;
    ASSERT_TRUE(sim.WaitForSessions(1, std::chrono::seconds(30)));
}

// Each parameterised test above runs once for each of these four model names.
INSTANTIATE_TEST_SUITE_P(AllModels, LinkVerbs,
                         ::testing::Values("lark", "wren", "wren-v2", "wren-v3"));

// A fixed fixture that reuses the simulator helpers of LinkVerbs. The tests using it pick their
// variant directly and never call GetParam.
class LinkFaults : public LinkVerbs {};

TEST_F(LinkFaults, WriteListsTheFindingsItRefusesToSend) {
    const radio::ModelVariant& v = radio::VariantFor(radio::Model::WrenV3);
    StartSim(v, RadioMemory(v));
    // Garbage of the right size, as a foreign file leaves it.
    WriteFile(P("garbage.dat"), std::string(static_cast<std::size_t>(v.imageSize), '\x5A'));
    const Result r = Rc(
        {"write", "--model", "wren-v3", "--port", sim.DevicePath(), P("garbage.dat"), "--verify"});
    EXPECT_EQ(r.code, 2);
    // The message must begin exactly at position 0 with the program prefix.
    const std::size_t head = r.err.find("radioclone: ");
    ASSERT_EQ(head, 0u) << r.err;
    // The count, then every finding, one a line.
    const int count = std::stoi(r.err.substr(12));
    // Each finding line is found as a newline followed by two spaces, and the number of such lines
    // must equal the count on the first line.
    int lines = 0;
    for (std::size_t at = r.err.find("\n  "); at != std::string::npos;
         at = r.err.find("\n  ", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, count) << r.err;
    EXPECT_GT(count, 15);
    // --verify does not get past the refusal, so no session is opened.
    EXPECT_EQ(sim.SessionCount(), 0);
}

TEST_F(LinkFaults, WriteStoppedAfterItsFirstBlockSaysTheRadioIsPartlyWritten) {
    const radio::ModelVariant& v = radio::VariantFor(radio::Model::Wren);
    StartSim(v, RadioMemory(v), "short-reply:5");
    std::string error;
    ASSERT_TRUE(radio::StoreDat(P("w.dat"), radio::MakeDefaultImage(v), error)) << error;
    const Result r = Rc({"write", "--model", "wren", "--port", sim.DevicePath(), P("w.dat")});
    // The link breaks after two of 256 blocks, so the command exits with status 1 and reports the
    // partial write.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Program Interrupt, Please reset the radio and try again; The radio was "
                         "only partly written (2 of 256 blocks): write it again before using "
                         "it.\n"),
              std::string::npos)
        << r.err;
}

TEST_F(LinkFaults, FailedReadWritesNoFileAndSaysWhy) {
    const radio::ModelVariant& v = radio::VariantFor(radio::Model::Wren);
    StartSim(v, RadioMemory(v), "short-reply:5");
    const Result r = Rc({"read", "--model", "wren", "--port", sim.DevicePath(), "-o", P("r.dat")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Program Interrupt, Please reset the radio and try again"),
              std::string::npos)
        << r.err;
    // The failed read must leave no r.dat behind.
    EXPECT_FALSE(fs::exists(P("r.dat")));
}

#else

// On Windows the whole simulator suite is replaced by this one skipped test.
TEST(LinkVerbs, NeedsAPseudoTerminal) {
    GTEST_SKIP() << "the simulator serves on a POSIX pseudo-terminal";
}

#endif // _WIN32

// These tests need no simulator, so they run on every platform.
class LinkFailures : public InFolder<::testing::Test> {};

TEST_F(LinkFailures, MissingPortGivesTheOpenMessageAndTheReason) {
    // The port is a path that does not exist. The command must exit with status 1, print the open
    // message with the reason, and create no output file.
    const Result r = Rc({"read", "--model", "lark", "--port", P("no-such-tty"), "-o", P("r.dat")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Could not Open the Port,Please check whether the Port are occupied or "
                         "the device are ok"),
              std::string::npos);
    EXPECT_NE(r.err.find("no such device"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(P("r.dat")));
}

TEST_F(LinkFailures, UsageErrors) {
    // Each of these five malformed commands exits with status 2.
    EXPECT_EQ(Rc({"read", "--model", "lark", "-o", P("r.dat")}).code, 2);  // no port
    EXPECT_EQ(Rc({"read", "--model", "lark", "--port", "com1"}).code, 2);  // no -o
    EXPECT_EQ(Rc({"write", "--model", "lark", "--port", "com1"}).code, 2); // no file
    EXPECT_EQ(
        Rc({"read", "--model", "lark", "--port", "com1", "-o", P("r.dat"), "--retries", "-1"}).code,
        2);
    EXPECT_EQ(Rc({"simulate", "--model", "lark", "--fault", "sometimes"}).code, 2);
    // --help of each verb exits with status 0, and the write help mentions --force.
    for (const char* verb : {"read", "write", "ports"}) {
        EXPECT_EQ(Rc({verb, "--help"}).code, 0) << verb;
    }
    EXPECT_NE(Rc({"write", "--help"}).out.find("--force"), std::string::npos);
#ifndef _WIN32
    EXPECT_EQ(Rc({"simulate", "--help"}).code, 0);
#endif
    // Listing ports with no other arguments must succeed with status 0.
    EXPECT_EQ(Rc({"ports"}).code, 0);
}

} // namespace

namespace {

// Calls RunRadioclone directly with string streams. Status 1 with "does not exist" and no port
// message shows the output folder is checked before /dev/null is opened.
TEST(LinkVerbsEarly, ReadChecksWhereTheFileGoesBeforeTalkingToTheRadio) {
    std::ostringstream out, err;
    const int code = radioclone::RunRadioclone(
        {"read", "--model", "lark", "--port", "/dev/null", "-o", "/nonexistent-folder/r.dat"},
        {out, err, ""});
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("Could not Open the Port"), std::string::npos);
}

} // namespace
