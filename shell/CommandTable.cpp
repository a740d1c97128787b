// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

namespace radio {

// Only a new id is appended, so a replaced command keeps its first position and m_order never
// holds an id twice.
void CCommandTable::Add(Command command) {
    const int id = command.id;
    if (m_commands.count(id) == 0) {
        m_order.push_back(id);
    }
    m_commands[id] = std::move(command);
}

// Returns a pointer into the map; a later Add with the same id overwrites the Command it points
// to.
const Command* CCommandTable::Find(int id) const {
    const auto it = m_commands.find(id);
    return it != m_commands.end() ? &it->second : nullptr;
}

bool CCommandTable::IsEnabled(int id) const {
    const Command* command = Find(id);
    // A command without a handler is never enabled; an empty enabled function counts as true.
    return command != nullptr && command->run && (!command->enabled || command->enabled());
}

bool CCommandTable::IsChecked(int id) const {
    const Command* command = Find(id);
    return command != nullptr && command->checked && command->checked();
}

CommandOutcome CCommandTable::Run(int id, bool transferring) const {
    const Command* command = Find(id);
    if (command == nullptr) {
        return CommandOutcome::Unknown;
    }
    // Checked before IsEnabled, so during a transfer a disallowed command reports Refused even
    // when it is also disabled.
    if (transferring && !command->allowedWhileTransferring) {
        return CommandOutcome::Refused;
    }
    if (!IsEnabled(id)) {
        return CommandOutcome::Disabled;
    }
    // A copy: the handler may replace its own entry.
    const std::function<void()> run = command->run;
    run();
    return CommandOutcome::Ran;
}

} // namespace radio
