// SPDX-License-Identifier: GPL-3.0-or-later
// The verbs that work on .dat files without a radio.
#include "tools/radioclone/Verbs.h"

#include "dialogs/ScanInfo.h"
#include "image/ChannelCsv.h"
#include "image/MemoryImage.h"
#include "image/Options.h"

#include <filesystem>
#include <ostream>

namespace radioclone {

namespace {

// Prints a failed load with the default failure status and returns only a bool. Each caller then
// returns kExitFailure itself.
bool Load(const radio::ModelVariant& v, const std::string& path, radio::Image& image,
          const CliContext& cli) {
    std::string error;
    if (!radio::LoadDat(v, path, image, error)) {
        Fail(cli, error);
        return false;
    }
    return true;
}

// Writing in place would cut a longer file (another radio's, perhaps) to
// the image's length. True, after saying so, when that is what is asked:
// no -o and FILE.dat longer than the image.
bool WouldCutInPlace(const ParsedArgs& p, const radio::ModelVariant& v, const radio::Image& image,
                     std::string_view doing, const CliContext& cli) {
    std::error_code ec;
    // Uses the error_code overload, so a file whose size cannot be read does not throw. Such a
    // file simply yields false below.
    const std::uintmax_t length = std::filesystem::file_size(p.positional[0], ec);
    // With -o the input file is not rewritten, and a file no longer than the image loses nothing.
    // For example, an 8192-byte file with a 4096-byte image and no -o is refused.
    if (p.Has("-o") || ec || length <= image.size()) {
        return false;
    }
    Fail(cli, p.positional[0] + ": the file holds " + std::to_string(length) +
                  " bytes, more than the " + std::to_string(image.size()) + " bytes of a " +
                  std::string(v.programName) + " image; " + std::string(doing) +
                  " in place would cut it. Nothing was written; use -o OUT.dat to write the "
                  "result elsewhere");
    return true;
}

// The image to -o OUT.dat, or back to FILE.dat, atomically.
int StoreResult(const ParsedArgs& p, const radio::Image& image, const CliContext& cli) {
    std::string error;
    // Without -o, the default value of -o is the first positional, so FILE.dat itself is replaced.
    return radio::StoreDat(p.Value("-o", p.positional[0]), image, error) ? kExitOk
                                                                         : Fail(cli, error);
}

struct Setting {
    std::string name;
    std::string value;
};

// The --set "NAME=VALUE" of a verb, split at the first '='; nullopt after a
// usage error.
std::optional<std::vector<Setting>> SettingsFromArgs(const ParsedArgs& p, std::string_view usage,
                                                     const CliContext& cli) {
    std::vector<Setting> settings;
    for (const std::string& set : p.Values("--set")) {
        // Only the first '=' splits, so "A=b=c" gives the name "A" and the value "b=c". An empty
        // name or value passes here; the setter that receives it judges it.
        const auto eq = set.find('=');
        if (eq == std::string::npos) {
            FailUsage(cli, "--set \"" + set + "\" has no '=': write --set \"NAME=VALUE\"", usage);
            return std::nullopt;
        }
        settings.push_back({set.substr(0, eq), set.substr(eq + 1)});
    }
    // Without any --set the verb only prints. A given -o would have nothing to write, so it counts
    // as a usage error.
    if (settings.empty() && p.Has("-o")) {
        FailUsage(cli, "-o OUT.dat goes with --set: without a change there is nothing to write",
                  usage);
        return std::nullopt;
    }
    return settings;
}

} // namespace

// Takes no positionals and loads nothing. ParseVerb does not require -o, so its presence is
// checked below.
int VerbNew(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{"usage: radioclone new --model M -o FILE.dat\n"
                                "Writes the image of a new document (the radio's factory "
                                "defaults).\n"
                                "  --model M   " +
                                    radio::CliNameList() +
                                    "\n"
                                    "  -o FILE     the .dat file to write\n",
                                {{"--model", true}, {"-o", true}},
                                0};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    const std::string output = verb->parsed.Value("-o");
    if (output.empty()) {
        return FailUsage(cli, "-o FILE.dat is required", kSpec.usage);
    }
    std::string error;
    return radio::StoreDat(output, radio::MakeDefaultImage(*verb->model), error) ? kExitOk
                                                                                 : Fail(cli, error);
}

// --lang is checked before FILE.dat is read, so a bad language gives the usage status without the
// file being loaded.
int VerbExport(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone export --model M FILE.dat [--lang en|zh] [-o OUT.csv]\n"
        "Writes the channel table as CSV (UTF-8), as the channel grid shows it.\n"
        "  --model M   " +
            radio::CliNameList() +
            "\n"
            "  --lang L    en (default) or zh: the language of headings and list texts\n"
            "  -o OUT.csv  write to this file instead of standard output\n",
        {{"--model", true}, {"--lang", true}, {"-o", true}},
        1};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    radio::Language lang{};
    if (!LanguageFromArgs(verb->parsed, lang, cli)) {
        return kExitUsage;
    }
    radio::Image image;
    if (!Load(*verb->model, verb->parsed.positional[0], image, cli)) {
        return kExitFailure;
    }
    // Without -o, Value returns an empty string, which Emit sends to standard output.
    return Emit(verb->parsed.Value("-o"), radio::ExportChannelCsv(*verb->model, image, lang), cli);
}

// Every step before StoreResult changes only the image in memory. A CSV or import error therefore
// returns before any file is touched.
int VerbImport(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone import --model M FILE.dat TABLE.csv [-o OUT.dat]\n"
        "Stores the channel table of TABLE.csv (the layout export writes, English or\n"
        "Chinese texts) into the image of FILE.dat. Every cell is checked first;\n"
        "on any error nothing is written.\n"
        "  --model M   " +
            radio::CliNameList() +
            "\n"
            "  -o OUT.dat  write the result here and leave FILE.dat as it is\n"
            "              (default: replace FILE.dat)\n",
        {{"--model", true}, {"-o", true}},
        2};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    const ParsedArgs& p = verb->parsed;
    const radio::ModelVariant& v = *verb->model;
    radio::Image image;
    if (!Load(v, p.positional[0], image, cli)) {
        return kExitFailure;
    }
    // This check comes after Load because it compares the file's length with the loaded image's
    // size.
    if (WouldCutInPlace(p, v, image, "importing", cli)) {
        return kExitFailure;
    }
    std::string csv;
    std::string error;
    if (!radio::ReadWholeFile(p.positional[1], csv, error)) {
        return Fail(cli, error);
    }
    if (!radio::ImportChannelCsv(v, csv, image, error)) {
        // Import errors are prefixed with the CSV's path; load errors already carry their own
        // text.
        return Fail(cli, p.positional[1] + ": " + error);
    }
    return StoreResult(p, image, cli);
}

int VerbOptions(const std::vector<std::string>& args, const CliContext& cli) {
    static const VerbSpec kSpec{
        "usage: radioclone options --model M FILE.dat [--lang en|zh]\n"
        "                          [--set \"LABEL=CHOICE\" ...] [-o OUT.dat]\n"
        "Prints the radio's optional features as the printout's options page shows\n"
        "them: one line per option, the label, a tab, the value.\n"
        "With --set, changes them instead, as the Optional Features dialog and its OK\n"
        "do, and writes the image; on any error nothing is written.\n"
        "  --model M   " +
            radio::CliNameList() +
            "\n"
            "  --lang L    en (default) or zh: the language of the printout\n"
            "  --set L=C   give option L (its dialog label, English or Chinese) the\n"
            "              choice C (a text of its list in either language; on or off\n"
            "              for a check box); may be repeated\n"
            "  -o OUT.dat  write the result here and leave FILE.dat as it is\n"
            "              (default: replace FILE.dat)\n",
        {{"--model", true}, {"--lang", true}, {"--set", true, true}, {"-o", true}},
        1};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    const ParsedArgs& p = verb->parsed;
    const radio::ModelVariant& v = *verb->model;
    radio::Language lang{};
    if (!LanguageFromArgs(p, lang, cli)) {
        return kExitUsage;
    }
    // Settings are parsed before the file is loaded, so a malformed --set is reported with the
    // usage status even when FILE.dat is unreadable.
    const std::optional<std::vector<Setting>> settings = SettingsFromArgs(p, kSpec.usage, cli);
    if (!settings) {
        return kExitUsage;
    }
    radio::Image image;
    if (!Load(v, p.positional[0], image, cli)) {
        return kExitFailure;
    }
    // Print mode never writes. -o without --set was already rejected by SettingsFromArgs.
    if (settings->empty()) {
        std::string text;
        for (const auto& line : radio::OptionsPageLines(v, image, lang)) {
            text += line.label + '\t' + line.value + '\n';
        }
        return Emit({}, text, cli);
    }
    if (WouldCutInPlace(p, v, image, "changing options", cli)) {
        return kExitFailure;
    }
    // The settings are applied to `indices` in command-line order, so a later --set of the same
    // option overrides an earlier one. The first failure returns before StoreOptions, so no file
    // changes.
    std::vector<int> indices = radio::LoadOptions(v, image);
    std::string error;
    for (const Setting& s : *settings) {
        if (!radio::SetOptionByText(v, indices, s.name, s.value, error)) {
            return Fail(cli, error);
        }
    }
    // The image is updated only once, after every setting has succeeded.
    radio::StoreOptions(v, image, indices);
    return StoreResult(p, image, cli);
}

namespace {

// The programmer that has Scan Information (only ProgramLark).
const radio::ModelVariant& ScanModel() {
    // Returns the first variant, in AllVariants order, that has Scan Information. If none has it,
    // it falls back to the Lark variant.
    for (const radio::ModelVariant* v : radio::AllVariants()) {
        if (v->hasScanInformation) {
            return *v;
        }
    }
    return radio::VariantFor(radio::Model::Lark);
}

} // namespace

int VerbScan(const std::vector<std::string>& args, const CliContext& cli) {
    // These names are recomputed on every call, but the static `kSpec` keeps the usage text built
    // from the first call's values.
    const std::string model(ScanModel().cliName);
    const std::string program(ScanModel().programName);
    static const VerbSpec kSpec{
        "usage: radioclone scan --model " + model +
            " FILE.dat [--set \"FIELD=VALUE\" ...]\n"
            "                       [-o OUT.dat]\n"
            "Prints " +
            program +
            "'s Scan Information (priority scan) as its dialog shows\n"
            "it: one line per field, the label, a tab, the value.\n"
            "With --set, changes the fields instead, as the dialog and its OK do, and\n"
            "writes the image; on any error nothing is written. A change of Priority is\n"
            "made first, wherever it stands, since it resets Revert Channel and\n"
            "Priority Channel as the dialog does.\n"
            "  --model " +
            model + "  only " + program +
            " has Scan Information\n"
            "  --set F=V     give field F (its label, English or Chinese) the value V: a\n"
            "                text of its list for Priority and Revert Channel, else a\n"
            "                number; may be repeated\n"
            "  -o OUT.dat    write the result here and leave FILE.dat as it is\n"
            "                (default: replace FILE.dat)\n",
        {{"--model", true}, {"--set", true, true}, {"-o", true}},
        1};
    int status = kExitOk;
    const std::optional<VerbArgs> verb = ParseVerb(args, kSpec, cli, status);
    if (!verb) {
        return status;
    }
    const ParsedArgs& p = verb->parsed;
    const radio::ModelVariant& v = *verb->model;
    // ParseVerb accepts any known model, so this check narrows scan to variants with Scan
    // Information and uses the usage status.
    if (!v.hasScanInformation) {
        return Fail(cli,
                    "only " + program + " (--model " + model + ") has Scan Information, not " +
                        std::string(v.programName),
                    kExitUsage);
    }
    const std::optional<std::vector<Setting>> settings = SettingsFromArgs(p, kSpec.usage, cli);
    if (!settings) {
        return kExitUsage;
    }
    radio::Image image;
    if (!Load(v, p.positional[0], image, cli)) {
        return kExitFailure;
    }
    radio::ScanValues values = radio::LoadScanValues(image, v);
    if (settings->empty()) {
        std::string text;
        // The printout always uses the English labels; this verb has no --lang option.
        for (const radio::ScanLine& line : radio::ScanLines(values, radio::Language::English)) {
            text += std::string(line.label.en) + '\t' + line.value + '\n';
        }
        return Emit({}, text, cli);
    }
    if (WouldCutInPlace(p, v, image, "changing Scan Information", cli)) {
        return kExitFailure;
    }
    // Two passes build the order: first the settings that IsScanPriorityField accepts, then the
    // rest, each group in command-line order. For example, --set "Revert Channel=3" --set
    // "Priority=Fixed" applies Priority first, so its reset cannot undo Revert Channel.
    std::vector<const Setting*> order;
    for (const bool priority : {true, false}) {
        for (const Setting& s : *settings) {
            if (radio::IsScanPriorityField(s.name) == priority) {
                order.push_back(&s);
            }
        }
    }
    std::string error;
    for (const Setting* s : order) {
        // The first rejected field returns before StoreScanValues, so neither the image nor any
        // file is changed.
        if (!radio::SetScanField(values, s->name, s->value, error)) {
            return Fail(cli, error);
        }
    }
    // A false result is reported as Priority "Fixed" without a usable Priority Channel. The
    // message shows either the channel text or "no Priority Channel".
    if (!radio::StoreScanValues(v, image, values)) {
        const std::string channel = values.priorityChannel.empty()
                                        ? "no Priority Channel"
                                        : "Priority Channel \"" + values.priorityChannel + "\"";
        return Fail(cli, "Priority \"Fixed\" with " + channel +
                             ": it must name a programmed channel 1 to 16 (\"" +
                             std::string(radio::kSelectChannelInputed.en) +
                             "\"). Nothing was written");
    }
    return StoreResult(p, image, cli);
}

} // namespace radioclone
