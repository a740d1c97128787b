// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/radioclone/Interrupts.h"

#include <atomic>
#include <csignal>

namespace radioclone {

namespace {

// Counts SIGINT and SIGTERM arrivals since the last InterruptGuard was built. It is atomic because
// the handler writes it while the main flow reads it.
std::atomic<int> g_interrupts{0};
std::atomic<int> g_cancelAt{1};

extern "C" void OnInterrupt(int) {
    // When the count reaches the threshold, SIGINT goes back to its default action, so the next
    // Ctrl+C ends the program. With cancelAt 2, the second cancels and the third terminates.
    if (++g_interrupts >= g_cancelAt) {
        std::signal(SIGINT, SIG_DFL);
    }
}

} // namespace

bool Interrupted() {
    return g_interrupts > 0;
}

bool CancelRequested() {
    return g_interrupts >= g_cancelAt;
}

InterruptGuard::InterruptGuard(int cancelAt) {
    g_interrupts = 0;
    g_cancelAt = cancelAt;
    // The previous handlers are kept so the destructor can put them back.
    m_oldInt = std::signal(SIGINT, OnInterrupt);
    m_oldTerm = std::signal(SIGTERM, OnInterrupt);
}

InterruptGuard::~InterruptGuard() {
    std::signal(SIGINT, m_oldInt);
    std::signal(SIGTERM, m_oldTerm);
}

} // namespace radioclone
