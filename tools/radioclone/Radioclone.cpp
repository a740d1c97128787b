// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/radioclone/Verbs.h"

#include <algorithm>
#include <ostream>
#include <string_view>

namespace radioclone {

namespace {

// Built once on first use. This order is both the order of the usage listing and the order in
// which RunRadioclone matches names; print and simulate exist only where their build conditions
// allow.
const std::vector<Verb>& Verbs() {
    static const std::vector<Verb> verbs{
        {"new", "write the image of a new document", VerbNew},
        {"export", "write the channel table of an image as CSV", VerbExport},
        {"import", "store a CSV channel table into an image", VerbImport},
        {"options", "print or change the optional features of an image", VerbOptions},
        {"scan", "print or change ProgramLark's Scan Information", VerbScan},
        {"copy", "copy the channel table into another programmer's image", VerbCopy},
        {"import-list", "read a channel list of another program into an image", VerbImportList},
        {"export-list", "write the channels of an image as a channel list", VerbExportList},
        {"diff", "list the channels and options in which two images differ", VerbDiff},
        {"check", "list what the product cannot hold of an image", VerbCheck},
#ifdef RADIOCLONE_PRINT
        {"print", "write the printed report of an image as PDF", VerbPrint},
#endif
        {"read", "read a radio into a .dat file", VerbRead},
        {"write", "write a .dat file into a radio", VerbWrite},
#ifndef _WIN32
        {"simulate", "play a radio on a pseudo-terminal", VerbSimulate},
#endif
        {"ports", "list the serial ports", VerbPorts},
    };
    return verbs;
}

void PrintUsage(std::ostream& os) {
    os << "usage: radioclone VERB [options]\n"
          "Reads, edits and writes the memory images of the channel programmers' radios.\n\n"
          "Verbs:\n";
    // The summaries line up after the longest verb name.
    std::size_t width = 0;
    for (const Verb& v : Verbs()) {
        width = std::max(width, std::string_view(v.name).size());
    }
    // Each name is padded to the longest plus two. With "import-list" (11 characters) the longest,
    // "new" gets 11 + 2 - 3 = 10 spaces.
    for (const Verb& v : Verbs()) {
        os << "  " << v.name << std::string(width + 2 - std::string_view(v.name).size(), ' ')
           << v.summary << "\n";
    }
    os << "\nModels: " << radio::CliNameList(", ", ", ") << ".\n"
       << "Run 'radioclone VERB --help' for the options of a verb, 'radioclone --version'\n"
          "for the version.\n";
}

} // namespace

int RunRadioclone(const std::vector<std::string>& args, const CliContext& cli) {
    // --version is recognised only as the first argument and prints to out with the success
    // status.
    if (!args.empty() && args[0] == "--version") {
        cli.out << "radioclone " << RADIO_VERSION << "\n";
        return kExitOk;
    }
    // Giving no arguments is a usage error, so the usage goes to err with the usage status. An
    // explicit help request instead sends it to out with status 0.
    if (args.empty()) {
        PrintUsage(cli.err);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(cli.out);
        return kExitOk;
    }
    for (const Verb& v : Verbs()) {
        if (args[0] == v.name) {
            // Names match exactly and case-sensitively. The verb gets the remaining arguments
            // without its own name.
            return v.run(std::vector<std::string>(args.begin() + 1, args.end()), cli);
        }
    }
    // An unknown verb is reported and followed by the full usage on err.
    Fail(cli, "unknown verb \"" + args[0] + "\"");
    PrintUsage(cli.err);
    return kExitUsage;
}

} // namespace radioclone
