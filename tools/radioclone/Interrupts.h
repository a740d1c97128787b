// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C (and SIGTERM) while a verb talks to a radio. A transfer polls the
// count like the dialog's Cancel, so the port is closed between block pairs;
// a row of radios (--repeat) lets the first one end the row after the
// current radio and only a second one cancel the transfer. The one after
// that ends the program at once.
#pragma once

namespace radioclone {

// Whether Ctrl+C came since the current guard was set up.
bool Interrupted();
// Whether as many came as cancel the running transfer.
bool CancelRequested();

// Counts Ctrl+C and SIGTERM for its lifetime, from zero.
class InterruptGuard {
public:
    // `cancelAt`: the Ctrl+C that cancels a running transfer.
    explicit InterruptGuard(int cancelAt = 1);
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*m_oldInt)(int);
    void (*m_oldTerm)(int);
};

} // namespace radioclone
