// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the radio link of one open document keeps between commands. The
// channel window owns it; COM Setup sets the port, Read and Write set the
// direction, and the transfer raises the running flag for its duration.

#include <string>

namespace radio {

struct CLinkState {
    // The port the transfer opens: "COM1" until COM Setup is confirmed, then
    // "com1" to "com4".
    std::string m_strPort = "COM1";
    // The direction of the transfer the Process dialog starts: false reads
    // from the radio, true writes to it.
    bool m_bWrite = false;
    // Set while a transfer with the radio runs: the frame then refuses what
    // would take the view, its document or the open port away.
    bool m_bTransferring = false;
};

} // namespace radio
