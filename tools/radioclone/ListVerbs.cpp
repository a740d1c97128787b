// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone import-list and export-list: channel lists in the CSV layout
// that other programs and repeater directories exchange.
#include "tools/radioclone/Product.h"
#include "tools/radioclone/Verbs.h"

#include "editor/ChannelList.h"
#include "image/MemoryImage.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace radioclone {

namespace {

// An output named like an input would put an image over a list or a list
// over an image: the input is never to be lost that way.
bool OutputIsInput(const std::string& output, const std::string& input, const CliContext& cli) {
    std::error_code ec;
    // An empty output or "-" goes to standard output and so cannot overwrite an input. With the
    // error_code overload, a path that does not exist yet makes equivalent return false, so a new
    // output file passes.
    if (output.empty() || output == "-" || !std::filesystem::equivalent(output, input, ec)) {
        return false;
    }
    Fail(cli, output + " is also the input " + input + "; write the result to another file",
         kExitUsage);
    return true;
}

} // namespace

// Builds an image from a CSV channel list. The list is placed into DEST.dat's image or a default
// one, checked against the chosen product band, and stored to -o only when the import did not fail
// as a whole.
int VerbImportList(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone import-list --model M [DEST.dat] LIST.csv -o OUT.dat\n"
        "                              [--type N] [--band N] [--at N]\n"
        "Reads a channel list in the common CSV layout of other programs\n"
        "(Location, Name, Frequency, Duplex, Offset, Tone, ...) into an M image, each\n"
        "channel checked as if typed against the target's band. What the radio cannot\n"
        "hold is left out and what had to change is reported, one line each, then\n"
        "\"K of N rows imported\". Status 0: all imported unchanged; 1: written,\n"
        "something left out or changed; 2: usage or file error, nothing written.\n"
        "LIST.csv and DEST.dat stay.\n"
        "  --model M   " +
            radio::CliNameList() +
            "\n"
            "  DEST.dat    the image whose options and product are kept (default: a new\n"
            "              document of M)\n"
            "  -o OUT.dat  the result\n"
            "  --type N    the product type, an index into M's shipped catalogue (0 when\n"
            "              new; with DEST.dat it replaces its product)\n"
            "  --band N    the band of that type, likewise\n"
            "  --at N      place the rows in file order from channel N on, keeping every\n"
            "              other channel (default: each row to its Location, the whole\n"
            "              channel table replaced)\n",
        {{"--model", true}, {"-o", true}, {"--type", true}, {"--band", true}, {"--at", true}},
        1,
        true,
        1};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    const ParsedArgs& p = verb->parsed;
    const radio::ModelVariant& v = *verb->model;
    if (p.Value("-o").empty()) {
        return FailUsage(cli, "import-list needs -o OUT.dat", kSpec.usage);
    }
    radio::ChannelListOptions options;
    if (p.Has("--at")) {
        const std::string at = p.Value("--at");
        // Only digits are taken, at most six, so stoi cannot overflow, and the value must be at
        // least 1. "0" and "12a" are refused.
        if (at.empty() || at.size() > 6 ||
            at.find_first_not_of("0123456789") != std::string::npos || std::stoi(at) < 1) {
            return FailUsage(cli,
                             "--at takes a channel number, 1 or more (the \"Pr\" channel is "
                             "reached by Location 0 without --at)",
                             kSpec.usage);
        }
        options.at = std::stoi(at);
        // No row for the channel means the number lies past the model's numbered channels, e.g.
        // --at 300 on a model with fewer.
        if (!v.RowOfChannel(*options.at)) {
            return FailUsage(cli,
                             "--at " + at + ": " + std::string(v.programName) + " has only " +
                                 std::to_string(v.NumberedChannels()) + " channels",
                             kSpec.usage);
        }
    }
    // The list is always the last positional argument. With two, the first is DEST.dat.
    const bool hasDest = p.positional.size() == 2;
    const std::string listPath = p.positional.back();
    // Checked before anything is read, so a clash is refused before any work is done.
    if (OutputIsInput(p.Value("-o"), listPath, cli)) {
        return kExitUsage;
    }

    std::string error;
    // Without DEST.dat the import starts from the model's default image.
    radio::Image target = radio::MakeDefaultImage(v);
    if (hasDest && !radio::LoadDat(v, p.positional[0], target, error)) {
        return Fail(cli, error, kExitUsage);
    }
    std::string text;
    if (!radio::ReadWholeFile(listPath, text, error)) {
        return Fail(cli, error, kExitUsage);
    }
    int productStatus = kExitOk;
    const std::optional<radio::ProductBand> band =
        ProductFromArgs(v, p, !hasDest, target, kSpec.usage, cli, productStatus);
    if (!band) {
        return productStatus;
    }
    const radio::ChannelListReport report =
        radio::ChannelListImport(v, text, target, *band, options);
    // A list that cannot be read at all writes nothing. Rows that are left out or changed still
    // let the result be stored.
    if (report.Failed()) {
        return Fail(cli, listPath + ": " + report.error + "; nothing was written", kExitUsage);
    }
    // The per-row lines and the summary are printed only after the result was stored.
    if (!radio::StoreDat(p.Value("-o"), target, error)) {
        return Fail(cli, error, kExitUsage);
    }
    for (const std::string& line : report.lines) {
        cli.out << line << "\n";
    }
    cli.out << report.Summary() << "\n";
    // 0 only when every row came in unchanged. Otherwise the file is written but the status is 1.
    return report.Complete() ? kExitOk : kExitFailure;
}

int VerbExportList(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone export-list --model M FILE.dat [-o OUT.csv]\n"
        "Writes every programmed channel of FILE.dat as a channel list in the common\n"
        "CSV layout of other programs (Location, Name, Frequency, Duplex, Offset,\n"
        "Tone, ...), in channel order. Status 0: written; 2: usage or file error.\n"
        "  --model M   " +
            radio::CliNameList() +
            "\n"
            "  -o OUT.csv  write to this file instead of standard output\n",
        {{"--model", true}, {"-o", true}},
        1};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    // Checked before loading, so an -o naming FILE.dat never replaces the image with a list.
    if (OutputIsInput(verb->parsed.Value("-o"), verb->parsed.positional[0], cli)) {
        return kExitUsage;
    }
    radio::Image image;
    std::string error;
    if (!radio::LoadDat(*verb->model, verb->parsed.positional[0], image, error)) {
        return Fail(cli, error, kExitUsage);
    }
    // Without -o the value is empty, which the usage text describes as writing to standard output.
    return Emit(verb->parsed.Value("-o"), radio::ChannelListExport(*verb->model, image), cli,
                kExitUsage);
}

} // namespace radioclone
