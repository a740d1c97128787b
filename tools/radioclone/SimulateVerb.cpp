// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone simulate: a radio on a pseudo-terminal (POSIX only).
#include "tools/radioclone/Interrupts.h"
#include "tools/radioclone/Verbs.h"

#include "image/MemoryImage.h"
#include "tools/simulator/RadioSimulator.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace radioclone {

int VerbSimulate(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone simulate --model M [--image FILE.dat] [--save FILE.dat]\n"
        "                           [--link PATH] [--line-rate] [--fault F]\n"
        "Plays a radio on a pseudo-terminal until interrupted (Ctrl+C): prints the\n"
        "device to use as the port, and serves one session after another.\n"
        "  --model M      " +
            radio::CliNameList() +
            "\n"
            "  --image FILE   the radio's memory at start (default: the model's defaults)\n"
            "  --save FILE    save the memory there after every session that wrote to it\n"
            "  --link PATH    also make the symbolic link PATH to the device\n"
            "  --line-rate    pace every byte as on a 9600 baud line\n"
            "  --fault F      misbehave: never-answer, no-ident-ack, short-reply:K,\n"
            "                 silence-from:K, hang-up:K (K counts blocks from 0), or\n"
            "                 flip-byte:A (the byte written to address A is kept with its\n"
            "                 lowest bit flipped); after any of them @N strikes in session\n"
            "                 N only, @N- in session N and after (sessions count from 1);\n"
            "                 --fault may be given more than once\n",
        {{"--model", true},
         {"--image", true},
         {"--save", true},
         {"--link", true},
         {"--line-rate", false},
         {"--fault", true, true}},
        0};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    const ParsedArgs& p = verb->parsed;
    const radio::ModelVariant* v = verb->model;
    std::ostream& out = cli.out;
    std::ostream& err = cli.err;
    radio::sim::SimulatorOptions options;
    // Each --fault is parsed in the order given, and the first bad one ends the verb with the
    // usage status before anything starts.
    options.lineRate = p.Has("--line-rate");
    options.savePath = p.Value("--save");
    options.linkPath = p.Value("--link");
    std::string error;
    for (const std::string& text : p.Values("--fault")) {
        radio::sim::Fault fault;
        if (!radio::sim::ParseFault(text, fault, error)) {
            return Fail(cli, error, kExitUsage);
        }
        options.faults.push_back(fault);
    }
    // The memory starts as the model's defaults and is replaced only when --image is given. A
    // failed load ends the verb with Fail's default status.
    radio::Image memory = radio::MakeDefaultImage(*v);
    if (p.Has("--image") && !radio::LoadDat(*v, p.Value("--image"), memory, error)) {
        return Fail(cli, error);
    }
    radio::sim::RadioSimulator sim;
    // The callback captures sim by reference so that after a hang-up it can report the new device.
    // Each session's counts go to err and are flushed at once, so they appear while the simulation
    // is still running.
    sim.SetSessionCallback([&err, &out, &sim](const radio::sim::SessionRecord& s) {
        err << "session " << s.number << ": " << s.blocksRead << " blocks read, " << s.blocksWritten
            << " blocks written" << (s.hungUp ? ", hung up" : "") << (s.saved ? ", saved" : "")
            << (s.saveError.empty() ? "" : ", " + s.saveError) << "\n";
        err.flush();
        if (s.hungUp) {
            // The radio serves on from a new device; say which.
            out << sim.DevicePath() << "\n";
            out.flush();
            err << "The radio is now on " << sim.DevicePath() << "\n";
            err.flush();
        }
    });
    // The guard is held for the rest of the verb, around the serve loop that polls Interrupted().
    InterruptGuard guard;
    if (!sim.Start(*v, memory, options, error)) {
        return Fail(cli, error);
    }
    // The bare device path goes to out first and the readable message to err, so out carries only
    // device paths.
    out << sim.DevicePath() << "\n";
    out.flush();
    err << "Simulating " << v->programName << " on " << sim.DevicePath()
        << (options.linkPath.empty() ? "" : " (" + options.linkPath + ")") << "; Ctrl+C ends.\n";
    err.flush();
    // Polls every 100 ms and leaves on an interrupt or once the simulator reports a serve error.
    while (!Interrupted() && sim.ServeError().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The error is read once and kept, then Stop runs on both paths before the status is chosen.
    const std::string serveError = sim.ServeError();
    sim.Stop();
    if (!serveError.empty()) {
        return Fail(cli, serveError);
    }
    return kExitOk;
}

} // namespace radioclone
