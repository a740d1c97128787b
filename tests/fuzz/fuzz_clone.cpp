// SPDX-License-Identifier: GPL-3.0-or-later
// The host side of the clone transfer against a radio that answers with the
// fuzzer's bytes. A transfer must end, completed only when every block of the
// plan went through, and a read may change only the bytes the plan covers.
#include "CloneProtocol.h"
#include "FuzzSupport.h"
#include "MemoryImage.h"
#include "Variant.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {

using radio::fuzz::Fail;

// The radio's side of the line: every read takes the next bytes of the
// input; when they run out, reads time out. Records which blocks went
// through completely (header, data, and the radio's closing 0x06).
struct Line {
    // This is a cursor over the fuzzer's bytes that are left for the radio's replies; pos never
    // passes size.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    // When this is set, a read that runs short returns false instead of reporting fewer bytes.
    bool readErrorAtEnd = false;
    int closes = 0;
    // Opener sets this and Close clears it, and Read and Write on a closed port fail the run.
    bool open = false;

    int pendingKind = 0; // 'R' or 'W' after a block header, else 0
    // The address is taken big-endian from header bytes 1 and 2, so 0x01, 0x20 gives 288.
    int pendingAddress = 0;
    bool pendingReplyFull = false;
    // This holds the addresses of blocks that completed. The completed-outcome check looks them
    // up.
    std::set<int> done;

    // Only a four-byte write that starts with the read or write command counts as a block header.
    // Data writes are ignored, and a new header clears the earlier reply flag.
    void Written(const std::uint8_t* bytes, std::size_t n) {
        if (n == 4 && (bytes[0] == radio::wire::kRead || bytes[0] == radio::wire::kWrite)) {
            pendingKind = bytes[0];
            pendingAddress = bytes[1] << 8 | bytes[2];
            pendingReplyFull = false;
        }
    }
    // Each read copies min(n, bytes left): with 5 left and n = 8, 5 arrive and the input is used
    // up.
    bool Read(std::uint8_t* buffer, std::size_t n, std::size_t& received) {
        if (!open)
            Fail("read from a closed port");
        received = std::min(n, size - pos);
        std::copy(data + pos, data + pos + received, buffer);
        pos += received;
        if (received < n && readErrorAtEnd)
            return false;
        if (n == radio::wire::kReplyLength && received == n)
            pendingReplyFull = pendingKind == radio::wire::kRead;
        // A single ack after a header completes the block. A write block needs only the ack, and a
        // read block also needs its full reply. pendingKind is reset either way, so a second ack
        // counts nothing.
        if (n == 1 && received == 1 && buffer[0] == radio::wire::kAck && pendingKind != 0) {
            if (pendingKind == radio::wire::kWrite || pendingReplyFull)
                done.insert(pendingAddress);
            pendingKind = 0;
        }
        return true;
    }
};

class Port final : public radio::ISerialPort {
public:
    explicit Port(Line& line) : line_(line) {}
    void Configure() override {}
    void PurgeAll() override {}
    void PurgeBuffers() override {}
    bool Write(const std::uint8_t* data, std::size_t n) override {
        if (!line_.open)
            Fail("write to a closed port");
        line_.Written(data, n);
        return true;
    }
    bool Read(std::uint8_t* buffer, std::size_t n, std::size_t& received) override {
        return line_.Read(buffer, n, received);
    }
    // Closes are counted so that the test can require exactly one.
    void Close() override {
        ++line_.closes;
        line_.open = false;
    }

private:
    Line& line_;
};

class Opener final : public radio::IPortOpener {
public:
    explicit Opener(Line& line) : line_(line) {}
    // Opening never fails, and the name and error text are ignored. Every Port it makes shares one
    // Line.
    std::unique_ptr<radio::ISerialPort> Open(const std::string&, std::string&) override {
        line_.open = true;
        return std::make_unique<Port>(line_);
    }

private:
    Line& line_;
};

// Waits return at once, so timeouts cost no real time.
struct NoWait final : radio::IWaiter {
    void WaitMs(int) override {}
};

struct Host final : radio::ITransferHost {
    int retries = 0;           // Retry answers before Cancel
    long cancelAfterPumps = 0; // 0: never
    long pumps = 0;
    int messages = 0;
    int asks = 0;
    void StepProgress(int) override {}
    void PumpOneEvent() override { ++pumps; }
    bool CancelRequested() override { return cancelAfterPumps > 0 && pumps >= cancelAfterPumps; }
    void ShowMessage(radio::LinkMessage, const char*) override { ++messages; }
    // With retries = 2 the answers are yes, yes, then no. More than 1000 asks counts as a transfer
    // that never ends.
    bool AskRetry() override {
        if (++asks > 1000)
            Fail("the transfer keeps asking");
        return retries-- > 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    // Three bytes of script: model and direction, the user's answers, the line.
    const auto& all = radio::AllVariants();
    // The whole first byte picks the model modulo the variant count, and its high bit also picks
    // the direction. With three variants, 0x81 gives model 0 and a write.
    const radio::ModelVariant& v = *all[data[0] % all.size()];
    const bool write = data[0] & 0x80;
    Host host;
    // The low two bits give 0 to 3 retries. The other six bits times 37 give a cancel point
    // between never (0) and 2331 pumps.
    host.retries = data[1] & 0x03;
    host.cancelAfterPumps = (data[1] >> 2) * 37;
    Line line;
    line.data = data + 3;
    line.size = size - 3;
    line.readErrorAtEnd = data[2] & 1;

    Opener opener(line);
    NoWait waiter;
    radio::CloneTransfer transfer(v, opener, waiter, host);
    radio::Image image = radio::MakeDefaultImage(v);
    // Every third byte is filled with i * 7, truncated, so the image differs from the default and
    // any change made by a read shows.
    for (std::size_t i = 0; i < image.size(); i += 3)
        image[i] = static_cast<std::uint8_t>(i * 7);
    const radio::Image before = image;
    transfer.Run("fuzz", write, image);

    const radio::TransferResult& result = transfer.Result();
    if (line.closes != 1 || line.open)
        Fail("the port was not closed exactly once");
    if (image.size() != before.size())
        Fail("the transfer changed the image size");
    const radio::TransferPlan& plan = write ? v.writePlan : v.readPlan;
    switch (result.outcome) {
    case radio::TransferOutcome::Completed:
        if (result.pairsDone != plan.Pairs())
            Fail("completed with pairs missing");
        for (int p = 0; p < plan.Pairs(); ++p) {
            const int address = plan.PairAddress(p);
            // Each pair of the plan is two blocks 8 apart, and both must have been acknowledged.
            if (!line.done.count(address) || !line.done.count(address + 8))
                Fail("completed although a block never went through");
        }
        break;
    case radio::TransferOutcome::Failed:
        if (result.message != radio::LinkMessage::CommunicationError &&
            result.message != radio::LinkMessage::ProgramInterrupt)
            Fail("failed with an unexpected message");
        [[fallthrough]];
    case radio::TransferOutcome::Cancelled:
        if (image != before)
            Fail("a transfer that did not complete changed the image");
        break;
    }
    // A failure with ProgramInterrupt must have shown the user at least one message.
    if (result.outcome == radio::TransferOutcome::Failed &&
        result.message == radio::LinkMessage::ProgramInterrupt && host.messages == 0)
        Fail("failed without telling the user");
    // A write must leave every byte alone. A read may change only bytes its plan covers.
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (image[i] != before[i] && (write || !plan.Covers(static_cast<int>(i))))
            Fail("a byte outside the plan changed");
    }
    return 0;
}
