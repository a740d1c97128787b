// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessStarter.h"

#include <QProcess>
#include <QStringList>

namespace radio {

bool CQtProcessStarter::StartDetached(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      std::string& error) {
    // Each argument becomes its own list entry, so spaces inside one are passed on without
    // splitting.
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(list);
    if (!process.startDetached()) {
        // On failure the error names the program, then Qt's reason; success returns at once
        // without waiting for the started program.
        error = program + ": " + process.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace radio
