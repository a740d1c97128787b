// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioEngine.h"

#include <algorithm>
#include <charconv>

namespace radio::sim {

namespace {

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kRead = 'R';
constexpr std::uint8_t kWrite = 'W';
constexpr std::uint8_t kM = 'M';
// Models with wrenHandshake match only the first seven bytes of this string (see AdvanceWakeUp).
constexpr std::array<std::uint8_t, 8> kWakeUp{kStx, 'P', 'R', 'O', 'G', 'R', 'A', 'M'};

struct FaultNameEntry {
    std::string_view name;
    FaultKind kind;
    bool takesBlock;
};

// ParseFault and FaultName both read this table, so a kind's text form lives in one place.
// takesBlock says whether ":K" is required or forbidden.
constexpr FaultNameEntry kFaultNames[] = {
    {"none", FaultKind::None, false},
    {"never-answer", FaultKind::NeverAnswer, false},
    {"no-ident-ack", FaultKind::NoIdentAck, false},
    {"short-reply", FaultKind::ShortReplyAt, true},
    {"silence-from", FaultKind::SilenceFrom, true},
    {"hang-up", FaultKind::HangUpAt, true},
    {"flip-byte", FaultKind::FlipByteAt, true},
};

} // namespace

namespace {

// A whole number from 0: decimal, or hexadecimal after "0x".
bool ParseNumber(std::string_view text, int& value) {
    // Hexadecimal applies only when something follows "0x". A bare "0x" stays base 10 and fails at
    // the 'x'.
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    // Rejects empty text, trailing characters, overflow and negatives: "12" gives 12, "0x1F" gives
    // 31, and "-3" and "4a" fail.
    return !text.empty() && ec == std::errc() && ptr == end && value >= 0;
}

// "@N" or "@N-" after a fault: the sessions it strikes in.
bool ParseSessions(std::string_view text, Fault& fault) {
    // "3-" gives sessions 3 onward (lastSession 0 means no end), while "3" gives first = last = 3.
    // Session 0 is rejected.
    const bool open = !text.empty() && text.back() == '-';
    if (open) {
        text.remove_suffix(1);
    }
    int first = 0;
    if (!ParseNumber(text, first) || first < 1) {
        return false;
    }
    fault.firstSession = first;
    fault.lastSession = open ? 0 : first;
    return true;
}

} // namespace

// Splits at the first '@', then at the first ':' before it. "hang-up:2@3-" becomes the name
// "hang-up", block 2, and sessions from 3 on.
bool ParseFault(std::string_view text, Fault& fault, std::string& error) {
    const std::size_t at = text.find('@');
    const std::string_view body = text.substr(0, at);
    const std::size_t colon = body.find(':');
    const std::string_view name = body.substr(0, colon);
    for (const FaultNameEntry& e : kFaultNames) {
        if (e.name != name) {
            continue;
        }
        Fault parsed{e.kind, 0};
        if (e.takesBlock) {
            if (colon == std::string_view::npos) {
                error = "fault \"" + std::string(name) + "\" needs a number, as in \"" +
                        std::string(name) + ":3\"";
                return false;
            }
            // For flip-byte this number is a memory address, not a block (see OnData).
            if (!ParseNumber(body.substr(colon + 1), parsed.block)) {
                error = "bad number in fault \"" + std::string(text) +
                        "\" (a whole number from 0, decimal or 0x hexadecimal)";
                return false;
            }
        } else if (colon != std::string_view::npos) {
            error = "fault \"" + std::string(name) + "\" takes no number";
            return false;
        }
        if (at != std::string_view::npos && !ParseSessions(text.substr(at + 1), parsed)) {
            error = "bad sessions in fault \"" + std::string(text) +
                    "\" (\"@N\" for session N only, \"@N-\" for session N and after, N from 1)";
            return false;
        }
        // fault is assigned only on success, so on any error the caller's Fault is unchanged.
        fault = parsed;
        return true;
    }
    error = "unknown fault \"" + std::string(text) +
            "\" (none, never-answer, no-ident-ack, short-reply:K, silence-from:K, hang-up:K, "
            "flip-byte:A, each with an optional @N or @N-)";
    return false;
}

// Rebuilds the text ParseFault accepts. A Fault of ShortReplyAt, block 4 and sessions 2 to 2 gives
// "short-reply:4@2"; with lastSession 0 it gives "short-reply:4@2-".
std::string FaultName(const Fault& fault) {
    for (const FaultNameEntry& e : kFaultNames) {
        if (e.kind != fault.kind) {
            continue;
        }
        std::string name(e.name);
        if (e.takesBlock) {
            name += ":" + std::to_string(fault.block);
        }
        if (fault.firstSession > 0) {
            name += "@" + std::to_string(fault.firstSession) + (fault.lastSession == 0 ? "-" : "");
        }
        return name;
    }
    // A kind absent from the table prints as "none".
    return "none";
}

RadioEngine::RadioEngine(const ModelVariant& variant, Image memory, Fault fault)
    : RadioEngine(variant, std::move(memory), std::vector<Fault>{fault}) {}

RadioEngine::RadioEngine(const ModelVariant& variant, Image memory, std::vector<Fault> faults)
    : m_variant(variant), m_memory(std::move(memory)), m_faults(std::move(faults)) {
    // resize pads a short image with 0xFF up to the model's size and cuts a longer one down to it.
    m_memory.resize(static_cast<std::size_t>(m_variant.imageSize), 0xFF);
}

// Returns to waiting for the wake-up string with no partial match or frame, then opens a new
// numbered session with zeroed counters.
void RadioEngine::StartSession() {
    m_state = State::Asleep;
    m_wakeUpMatched = 0;
    m_frameBytes = 0;
    m_awake = false;
    NextConversation();
}

void RadioEngine::NextConversation() {
    ++m_session;
    m_blocks = 0;
    m_blocksRead = 0;
    m_blocksWritten = 0;
    m_silent = false;
}

const Fault* RadioEngine::Striking(FaultKind kind) const {
    // A session number below 1 is treated as 1, so faults limited to "@1" strike then as well.
    const int session = std::max(m_session, 1);
    for (const Fault& f : m_faults) {
        // The first fault of the kind in range wins. A firstSession of 0 means from the start and
        // a lastSession of 0 means no end, so "@2-" strikes in session 5.
        if (f.kind == kind && (f.firstSession == 0 || session >= f.firstSession) &&
            (f.lastSession == 0 || session <= f.lastSession)) {
            return &f;
        }
    }
    return nullptr;
}

bool RadioEngine::AdvanceWakeUp(std::uint8_t byte) {
    // A mismatching byte restarts the match, counting itself as the first byte when it is STX. STX
    // STX P R O G R A M therefore still wakes the radio.
    if (byte == kWakeUp[m_wakeUpMatched]) {
        ++m_wakeUpMatched;
    } else {
        m_wakeUpMatched = byte == kStx ? 1 : 0;
    }
    // wrenHandshake models wake after the first seven bytes and then expect a separate 'M' (the
    // AwaitM state).
    const std::size_t length = m_variant.wrenHandshake ? 7 : 8;
    if (m_wakeUpMatched == length) {
        // Resetting the count makes the next wake-up start from scratch.
        m_wakeUpMatched = 0;
        return true;
    }
    return false;
}

Reaction RadioEngine::Receive(std::uint8_t byte) {
    // Inside a frame every byte goes into the header or data buffer, so a wake-up string is not
    // seen until the frame is complete.
    if (m_state == State::Header) {
        m_header[m_frameBytes++] = byte;
        return m_frameBytes == m_header.size() ? OnHeader() : Reaction{};
    }
    if (m_state == State::Data) {
        m_data[m_frameBytes++] = byte;
        return m_frameBytes == m_data.size() ? OnData() : Reaction{};
    }

    // Outside a frame every byte goes through the wake-up matcher whatever the state, so the
    // programmer can restart the handshake at any point.
    if (AdvanceWakeUp(byte)) {
        // A radio gone silent stays so until the port is opened anew.
        if (m_awake && !m_silent) {
            NextConversation();
        }
        m_awake = true;
        m_state = m_variant.wrenHandshake ? State::AwaitM : State::AwaitStx;
        return Say(ReplyKind::WakeUpAnswer, {kAck});
    }

    switch (m_state) {
    case State::AwaitM:
        if (byte == kM) {
            m_state = State::AwaitStx;
        }
        break;
    case State::AwaitStx:
        if (byte == kStx) {
            m_state = State::AwaitIdentAck;
            return Say(ReplyKind::Identification, {kIdentification.begin(), kIdentification.end()});
        }
        break;
    case State::AwaitIdentAck:
        if (byte == kAck) {
            // With this fault the engine drops back to Asleep and the programmer's ACK gets no
            // answer.
            if (Faulty(FaultKind::NoIdentAck)) {
                m_state = State::Asleep;
                break;
            }
            m_state = State::Ready;
            return Say(ReplyKind::IdentAck, {kAck});
        }
        break;
    case State::Ready:
        // Inside a wake-up string 'R' is a letter, not a command.
        if (m_wakeUpMatched >= 2) {
            break;
        }
        // The command byte becomes the first header byte. Header bytes 1 and 2 later give the
        // address.
        if (byte == kRead || byte == kWrite) {
            m_header[0] = byte;
            m_frameBytes = 1;
            m_state = State::Header;
        } else if (byte == kAck) {
            return Say(ReplyKind::BlockAck, {kAck});
        }
        break;
    default:
        break;
    }
    return {};
}

Reaction RadioEngine::OnHeader() {
    // Every header, read or write, takes the next block number from 0, so fault blocks count reads
    // and writes together.
    const int block = m_blocks++;
    // The address is big-endian: header bytes 0x01 and 0x20 give address 0x0120.
    const std::size_t address = static_cast<std::size_t>(m_header[1]) << 8 | m_header[2];
    const Fault* shortFault = Striking(FaultKind::ShortReplyAt);
    const Fault* hangUp = Striking(FaultKind::HangUpAt);
    const Fault* silence = Striking(FaultKind::SilenceFrom);
    const bool shortReply = shortFault != nullptr && block == shortFault->block;

    // The hang-up is checked first. That header gets no reply and no write data is awaited.
    if (hangUp != nullptr && block == hangUp->block) {
        m_state = State::Asleep;
        Reaction r;
        r.hangUp = true;
        return r;
    }
    // Silence starts at its block, includes that block, and lasts until NextConversation clears
    // it.
    if (silence != nullptr && block >= silence->block) {
        m_silent = true;
    }

    // A write waits for its data frame; the reply is decided in OnData.
    if (m_header[0] == kWrite) {
        m_frameBytes = 0;
        m_state = State::Data;
        return {};
    }

    m_state = State::Ready;
    if (m_silent) {
        return {};
    }
    ++m_blocksRead;
    // The reply echoes the header followed by 8 memory bytes. Addresses past the end of memory
    // read as 0xFF.
    std::vector<std::uint8_t> reply(m_header.begin(), m_header.end());
    for (std::size_t i = 0; i < 8; ++i) {
        reply.push_back(address + i < m_memory.size() ? m_memory[address + i] : 0xFF);
    }
    // A short reply drops the last data byte, one byte fewer than a full reply.
    if (shortReply) {
        reply.pop_back();
    }
    return Say(ReplyKind::ReadReply, std::move(reply));
}

Reaction RadioEngine::OnData() {
    const std::size_t address = static_cast<std::size_t>(m_header[1]) << 8 | m_header[2];
    m_state = State::Ready;
    if (m_silent) {
        return {};
    }
    const Fault* flip = Striking(FaultKind::FlipByteAt);
    // Bytes that would land past the end of memory are dropped. The flip matches an address, not a
    // block number.
    for (std::size_t i = 0; i < m_data.size() && address + i < m_memory.size(); ++i) {
        m_memory[address + i] = m_data[i];
        if (flip != nullptr && address + i == static_cast<std::size_t>(flip->block)) {
            m_memory[address + i] ^= 0x01; // a cell that does not keep what it was given
        }
    }
    ++m_blocksWritten;
    const Fault* shortFault = Striking(FaultKind::ShortReplyAt);
    // m_blocks - 1 is the number of the header this data belongs to. A short-reply fault on a
    // write block therefore withholds the ACK entirely.
    if (shortFault != nullptr && m_blocks - 1 == shortFault->block) {
        return {};
    }
    return Say(ReplyKind::WriteAck, {kAck});
}

Reaction RadioEngine::Say(ReplyKind kind, std::vector<std::uint8_t> bytes) const {
    Reaction r;
    r.kind = kind;
    // Silence or never-answer empties the bytes but keeps the kind, so the caller still sees which
    // reply was due.
    if (!m_silent && !Faulty(FaultKind::NeverAnswer)) {
        r.bytes = std::move(bytes);
    }
    return r;
}

} // namespace radio::sim
