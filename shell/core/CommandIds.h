// SPDX-License-Identifier: GPL-3.0-or-later
// The command ids of the programmers as constants (cmd::kFileNew ...), from
// the one list of commands. Every part uses these; none writes the numbers.
#pragma once

namespace cmd {
#define COMMAND(name, id, help, topic) inline constexpr int name = id;
#include "shell/core/Commands.def"
#undef COMMAND
} // namespace cmd
