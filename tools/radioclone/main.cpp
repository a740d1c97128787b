// SPDX-License-Identifier: GPL-3.0-or-later
#include "Verbs.h"

#include <IniFile.h>

#include <exception>
#include <iostream>

#ifndef _WIN32
#include <unistd.h>
#endif

int main(int argc, char** argv) {
    // Unsyncing lets the C++ streams buffer on their own rather than through C stdio.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    // Profiles (Port1..Port4) are looked for beside the program.
    int terminalFd = -1;
#ifndef _WIN32
    // stdin counts as a terminal only on POSIX systems where isatty says so; otherwise terminalFd
    // stays -1.
    if (isatty(0)) {
        terminalFd = 0;
    }
#endif
    const radioclone::CliContext cli{std::cout, std::cerr,
                                     radio::CIniFile::ProgramDirectoryOf(argc > 0 ? argv[0] : ""),
                                     &std::cin, terminalFd};
    // A std::exception escaping any verb is reported with the tool's prefix and turned into status
    // 1.
    try {
        return radioclone::RunRadioclone(args, cli);
    } catch (const std::exception& e) {
        std::cerr << "radioclone: " << e.what() << "\n";
        return 1;
    }
}
