// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone ports: the serial devices present and which of com1..com4 each is.
#include "tools/radioclone/Product.h"
#include "tools/radioclone/Verbs.h"

#include "link/PortNames.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace radioclone {

int VerbPorts(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone ports [--model M]\n"
        "Lists the serial devices present and which of com1..com4 each one is.\n"
        "  --model M   take Port1..Port4 of that programmer's profile into account\n",
        {{"--model", true}},
        0,
        false};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    std::ostream& out = cli.out;
    // Without --model the lookup stays default, so no profile's Port1..Port4 settings are taken
    // into account.
    radio::ProfilePortLookup lookup;
    if (verb->parsed.Has("--model")) {
        // --model is optional here, so the model is read separately rather than by ParseVerb's
        // required model.
        const radio::ModelVariant* v = ModelFromArgs(verb->parsed, cli);
        if (!v) {
            return kExitUsage;
        }
        lookup = ProfileLookup(*v, cli);
    }
    std::vector<radio::SerialDeviceInfo> devices = radio::ListSerialDevices();
    // Every ResolvePortName call sees the same device snapshot rather than listing the system
    // again.
    auto lister = [&devices] { return devices; };
    // Holds, for each device in the same order, the comN names that resolve to it.
    std::vector<std::string> names(devices.size());
    for (int n = 1; n <= 4; ++n) {
        const std::string dev = radio::ResolvePortName("com" + std::to_string(n), lookup, lister);
        bool listed = false;
        for (std::size_t i = 0; i < devices.size(); ++i) {
            if (devices[i].path == dev) {
                // A device can collect several names, giving for example "com1, com3".
                names[i] += (names[i].empty() ? "" : ", ") + ("com" + std::to_string(n));
                listed = true;
            }
        }
        // A name that resolves to a path not among the listed devices gets a line of its own,
        // marked as coming from the profile.
        if (!dev.empty() && !listed) {
            out << "com" << n << "\t" << dev << "\t(from the profile)\n";
        }
    }
    if (devices.empty()) {
        out << "No serial devices found.\n";
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // "-" marks a device that none of com1..com4 resolves to.
        out << (names[i].empty() ? "-" : names[i]) << "\t" << devices[i].path;
        if (!devices[i].description.empty()) {
            out << "\t" << devices[i].description;
        }
        out << "\n";
    }
    return kExitOk;
}

} // namespace radioclone
