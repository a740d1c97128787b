// SPDX-License-Identifier: GPL-3.0-or-later
#include "CloneProtocol.h"

#include <algorithm>

namespace radio {

namespace {

// Hi and Lo split a block address into the two address bytes of a read or write header, high byte
// first: 0x0128 gives 0x01, then 0x28.
constexpr std::uint8_t Hi(std::uint16_t address) {
    return static_cast<std::uint8_t>(address >> 8);
}
constexpr std::uint8_t Lo(std::uint16_t address) {
    return static_cast<std::uint8_t>(address & 0xFF);
}

} // namespace

// Only references are kept, so the variant, opener, waiter and host must outlive the transfer.
CloneTransfer::CloneTransfer(const ModelVariant& variant, IPortOpener& opener, IWaiter& waiter,
                             ITransferHost& host)
    : m_variant(variant), m_opener(opener), m_waiter(waiter), m_host(host) {}

void CloneTransfer::Run(const std::string& portName, bool write, Image& image) {
    // Reset first, so a reused object reports only this run: pairsDone and blocksSent start again
    // at 0.
    m_result = TransferResult{};

    std::string reason;
    m_port = m_opener.Open(portName, reason);
    if (!m_port) {
        m_result.detail = reason;
        // No port is open here, so the message is shown and the result set directly instead of
        // through Finish, which only closes a port.
        m_host.ShowMessage(LinkMessage::PortOpenFailed, reason.c_str());
        m_result.outcome = TransferOutcome::Failed;
        m_result.message = LinkMessage::PortOpenFailed;
        return;
    }
    m_port->Configure();
    // The plan for the direction fixes both the number of block pairs and their addresses. The
    // host gets the pair count as the progress range before the handshake starts.
    const TransferPlan& plan = write ? m_variant.writePlan : m_variant.readPlan;
    m_result.pairs = plan.Pairs();
    m_host.BeginTransfer(write, m_result.pairs);

    // Every Stop from Handshake has already gone through Finish, so the port is closed and the
    // result is set.
    if (Handshake() == Step::Stop) {
        return;
    }

    // A read lands in a copy, so the caller's image changes only when the
    // whole plan arrived.
    Image received;
    if (!write) {
        // The copy is grown to imageSize with 0xFF because ReadBlock drops bytes past the end of
        // its target. Without this, blocks beyond a short caller image would be lost. Bytes the
        // plan never reads keep the caller's values.
        received = image;
        if (received.size() < static_cast<std::size_t>(m_variant.imageSize)) {
            received.resize(static_cast<std::size_t>(m_variant.imageSize), 0xFF);
        }
    }

    for (int pair = 0; pair < m_result.pairs; ++pair) {
        const std::uint16_t first = plan.PairAddress(pair);
        for (int block = 0; block < 2; ++block) {
            // A pair is two consecutive 8-byte blocks: a pair at 0x0100 moves 0x0100 and then
            // 0x0108.
            const auto address = static_cast<std::uint16_t>(first + 8 * block);
            bool ok;
            if (write) {
                ok = WriteBlock(address, block == 1, image);
            } else {
                if (block == 1) {
                    m_waiter.WaitMs(1);
                }
                ok = ReadBlock(address, received);
            }
            if (!ok) {
                // For a read, the failed block leaves `received` unused, so the caller's image is
                // unchanged.
                m_host.ShowMessage(LinkMessage::ProgramInterrupt, "");
                Finish(TransferOutcome::Failed, LinkMessage::ProgramInterrupt);
                return;
            }
        }
        // A pair counts only after both of its blocks were acknowledged.
        m_result.pairsDone = pair + 1;
        m_host.StepProgress(m_result.pairsDone);
        // Five event pumps per pair, with no waits. A cancel here also discards a partial read.
        if (PollCancel(5, false) == Step::Stop) {
            return;
        }
    }

    if (!write) {
        image = std::move(received);
    }
    // The message is set to ProgramInterrupt here as well, but it only means something for Failed.
    Finish(TransferOutcome::Completed, LinkMessage::ProgramInterrupt);
}

// Loops until the identification is acknowledged, the user cancels, or the user declines a retry.
// `attempt` rises only on silent wake-ups. Trace: failures at attempts 1 to 14 retry quietly; the
// 15th failure makes it 16, and the user is asked. An answered wake-up without the final ACK ends
// the transfer if more than 5 silent tries came first, and asks otherwise.
CloneTransfer::Step CloneTransfer::Handshake() {
    int attempt = 1;
    for (;;) {
        // Six pumps with a 1 ms wait after each, so a cancel is noticed before every attempt.
        if (PollCancel(6, true) == Step::Stop) {
            return Step::Stop;
        }
        m_port->PurgeAll();
        SendWakeUp();

        if (!WakeUpAnswered()) {
            m_waiter.WaitMs(2);
            ++attempt;
            if (attempt <= kSilentAttempts) {
                continue;
            }
        } else {
            m_waiter.WaitMs(1);
            m_port->PurgeBuffers();
            // The Wren wake-up left out the final 'M', so it is sent here, only after the radio
            // answered.
            if (m_variant.wrenHandshake) {
                SendByte(wire::kLastWakeUpLetter);
                m_waiter.WaitMs(1);
            }
            SendByte(wire::kStx);
            m_waiter.WaitMs(1);
            std::array<std::uint8_t, wire::kIdentificationLength> identification{};
            std::size_t got = 0;
            m_port->Read(identification.data(), identification.size(), got); // not examined

            // Purging on both sides of the ACK leaves only the radio's next byte for ReadAck.
            m_port->PurgeBuffers();
            SendByte(wire::kAck);
            m_port->PurgeBuffers();
            m_waiter.WaitMs(1);
            if (ReadAck()) {
                return Step::Continue;
            }
            if (attempt > kAskedAttemptsLimit) {
                m_host.ShowMessage(LinkMessage::ProgramInterrupt, "");
                Finish(TransferOutcome::Failed, LinkMessage::ProgramInterrupt);
                return Step::Stop;
            }
        }

        // Reached after 15 silent tries, or after an unacknowledged identification at a low
        // attempt count. If the user says yes, the count restarts at 1, which grants another 15
        // silent tries.
        if (!m_host.AskRetry()) {
            Finish(TransferOutcome::Failed, LinkMessage::CommunicationError);
            return Step::Stop;
        }
        attempt = 1;
    }
}

// Wren models send 7 bytes without the 'M', others all 8, with 2 ms before each byte.
void CloneTransfer::SendWakeUp() {
    // Byte by byte, dropping whatever the radio said to the bytes before.
    const std::size_t length = wire::WakeUpLength(m_variant.wrenHandshake);
    for (std::size_t i = 0; i < length; ++i) {
        m_waiter.WaitMs(2);
        m_port->PurgeBuffers();
        SendByte(wire::kWakeUp[i]);
    }
}

// On an open failure, outcome stays the default Failed and no message is shown. Both other paths
// close the port through Finish.
bool CloneTransfer::Probe(const std::string& portName) {
    m_result = TransferResult{};
    std::string reason;
    m_port = m_opener.Open(portName, reason);
    if (!m_port) {
        m_result.detail = reason;
        m_result.message = LinkMessage::PortOpenFailed;
        return false;
    }
    m_port->Configure();
    m_port->PurgeAll();
    SendWakeUp();
    std::uint8_t byte = 0;
    std::size_t got = 0;
    // Unlike the handshake, a silent line is no answer even for ProgramLark.
    bool answered = m_port->Read(&byte, 1, got) && got == 1;
    // For Wren models, a first byte other than ACK gives exactly one more byte its chance, so the
    // ACK must be the first or second byte.
    if (answered && m_variant.wrenHandshake && byte != wire::kAck) {
        answered = ReadAck();
    }
    Finish(answered ? TransferOutcome::Completed : TransferOutcome::Failed,
           LinkMessage::CommunicationError);
    return answered;
}

// For non-Wren models, only a false return from Read fails: a time-out with nothing read still
// counts as answered.
bool CloneTransfer::WakeUpAnswered() {
    std::uint8_t byte = 0;
    std::size_t got = 0;
    if (!m_port->Read(&byte, 1, got)) {
        return false;
    }
    if (!m_variant.wrenHandshake) {
        return true; // a time-out is not a failure here, nor is any content
    }
    if (got == 1 && byte == wire::kAck) {
        return true;
    }
    return ReadAck();
}

// On Stop the port is already closed, so callers must return at once.
CloneTransfer::Step CloneTransfer::PollCancel(int pumps, bool waitAfterEach) {
    for (int i = 0; i < pumps; ++i) {
        m_host.PumpOneEvent();
        if (m_host.CancelRequested()) {
            Finish(TransferOutcome::Cancelled, LinkMessage::ProgramInterrupt);
            return Step::Stop;
        }
        if (waitAfterEach) {
            m_waiter.WaitMs(1);
        }
    }
    return Step::Continue;
}

// The header is 'R', the address high and low, and the length 8. The 12-byte reply must arrive
// whole. Its last 8 bytes are the data, and the block is then acknowledged both ways.
bool CloneTransfer::ReadBlock(std::uint16_t address, Image& into) {
    const std::uint8_t header[4] = {wire::kRead, Hi(address), Lo(address), wire::kBlockLength};
    m_port->PurgeBuffers();
    Send(header, sizeof header);

    std::array<std::uint8_t, wire::kReplyLength> reply{};
    std::size_t got = 0;
    if (!m_port->Read(reply.data(), reply.size(), got) || got < reply.size()) {
        return false;
    }
    // 12 - 8 = 4: the data starts at reply[4].
    const std::size_t dataOffset = wire::kReplyLength - wire::kBlockLength;
    for (std::size_t i = 0; i < wire::kBlockLength && address + i < into.size(); ++i) {
        into[address + i] = reply[dataOffset + i];
    }

    m_waiter.WaitMs(1);
    m_port->PurgeBuffers();
    SendByte(wire::kAck);
    return ReadAck();
}

// Sends 'W', the address and 8, then the block, with bytes past the end of the image sent as 0xFF.
// The pause comes before the data of every second block, or before every block when the variant
// asks for it.
bool CloneTransfer::WriteBlock(std::uint16_t address, bool secondOfPair, const Image& from) {
    const std::uint8_t header[4] = {wire::kWrite, Hi(address), Lo(address), wire::kBlockLength};
    m_port->PurgeBuffers();
    Send(header, sizeof header);
    if (m_variant.waitBeforeEveryWriteData || secondOfPair) {
        m_waiter.WaitMs(1);
    }
    std::array<std::uint8_t, wire::kBlockLength> data;
    data.fill(0xFF);
    for (std::size_t i = 0; i < data.size() && address + i < from.size(); ++i) {
        data[i] = from[address + i];
    }
    Send(data.data(), data.size());
    // From here the radio may hold the block, whether it answers or not.
    ++m_result.blocksSent;
    return ReadAck();
}

// A short read, a time-out or any byte other than 0x06 gives false.
bool CloneTransfer::ReadAck() {
    // A fresh byte for every acknowledgement: an earlier 0x06 must never
    // count for a read that timed out.
    std::uint8_t byte = 0;
    std::size_t got = 0;
    return m_port->Read(&byte, 1, got) && got == 1 && byte == wire::kAck;
}

void CloneTransfer::Send(const std::uint8_t* data, std::size_t n) {
    m_port->Write(data, n); // a failed write shows up as a missing answer
}

void CloneTransfer::SendByte(std::uint8_t byte) {
    Send(&byte, 1);
}

// The port is closed and released at most once. After a successful open, every path out of Run and
// Probe ends here.
void CloneTransfer::Finish(TransferOutcome outcome, LinkMessage message) {
    if (m_port) {
        m_port->Close();
        m_port.reset();
    }
    m_result.outcome = outcome;
    m_result.message = message;
}

} // namespace radio
