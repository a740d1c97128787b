// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/radioclone/Args.h"

#include "image/AtomicFile.h"

#include <ostream>

namespace radioclone {

// Looks only in `values`, the map of single-value options. A flag or a repeatable option therefore
// yields `def` here even when it was given.
std::string ParsedArgs::Value(const std::string& name, const std::string& def) const {
    const auto it = values.find(name);
    return it == values.end() ? def : it->second;
}

// `kNone` is a function-local static, so the reference returned for an absent option stays valid
// after the call. Every caller shares this one empty vector.
const std::vector<std::string>& ParsedArgs::Values(const std::string& name) const {
    static const std::vector<std::string> kNone;
    const auto it = repeated.find(name);
    return it == repeated.end() ? kNone : it->second;
}

// Walks `args` once, left to right, adding to `parsed` without clearing it. On an error it returns
// at once, so `parsed` may still hold whatever came before the bad argument.
bool ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
               ParsedArgs& parsed, std::string& error) {
    // A linear search over the specs; if two specs share a name, the first one wins.
    auto find = [&](const std::string& name) -> const OptionSpec* {
        for (const OptionSpec& s : specs) {
            if (s.name == name) {
                return &s;
            }
        }
        return nullptr;
    };
    // Once "--" has been seen, every later argument is positional, even one that begins with '-'.
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is shorter than 2 characters, so it counts as a positional. So does any
        // argument that does not start with '-'.
        if (onlyPositional || a.size() < 2 || a[0] != '-') {
            parsed.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyPositional = true;
            continue;
        }
        // These are checked before the spec lookup, so every verb accepts them. Both spellings are
        // stored as the single flag "--help".
        if (a == "--help" || a == "-h") {
            parsed.flags.insert("--help");
            continue;
        }
        std::string name = a;
        std::string value;
        bool inlineValue = false;
        // Only long options are split at the first '='. For example, "--set=A=1" gives the name
        // "--set" and the value "A=1". A short form such as "-o=x" is looked up whole and fails as
        // an unknown option.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        const OptionSpec* option = find(name);
        if (!option) {
            error = "unknown option " + name;
            return false;
        }
        if (!option->takesValue) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            parsed.flags.insert(name);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // The next argument is taken as the value verbatim, even if it starts with '-'. For
            // example, "-o -" gives the value "-".
            value = args[++i];
        }
        // Values of a repeatable option pile up in command-line order, and no duplicate check is
        // made.
        if (option->repeatable) {
            parsed.repeated[name].push_back(value);
            continue;
        }
        // A non-repeatable option given twice is an error rather than "last one wins".
        if (parsed.values.count(name)) {
            error = "option " + name + " is given twice";
            return false;
        }
        parsed.values[name] = value;
    }
    return true;
}

int Fail(const CliContext& cli, std::string_view message, int status) {
    cli.err << "radioclone: " << message << "\n";
    return status;
}

// The message and then the usage both go to `err`. The usage status is returned whatever status
// `Fail` would have used.
int FailUsage(const CliContext& cli, std::string_view message, std::string_view usage) {
    Fail(cli, message);
    cli.err << usage;
    return kExitUsage;
}

// The checks run in this order: parse, then --help, then the positional count, then the model. A
// parse error is reported even when --help is also given, because ParseArgs stops first.
std::optional<VerbArgs> ParseVerb(const std::vector<std::string>& args, const VerbSpec& verbSpec,
                                  const CliContext& cli, int& status) {
    VerbArgs verb;
    std::string error;
    if (!ParseArgs(args, verbSpec.options, verb.parsed, error)) {
        status = FailUsage(cli, error, verbSpec.usage);
        return std::nullopt;
    }
    if (verb.parsed.flags.count("--help")) {
        cli.out << verbSpec.usage;
        status = kExitOk;
        return std::nullopt;
    }
    const std::size_t given = verb.parsed.positional.size();
    if (given < verbSpec.positionals ||
        given > verbSpec.positionals + verbSpec.optionalPositionals) {
        // For example, with 1 required and 1 optional positional and none given, the message reads
        // "expected 1 to 2 file names, got 0".
        const std::string wanted =
            verbSpec.optionalPositionals == 0
                ? std::to_string(verbSpec.positionals)
                : std::to_string(verbSpec.positionals) + " to " +
                      std::to_string(verbSpec.positionals + verbSpec.optionalPositionals);
        // The plural "s" is dropped only when the wanted text is exactly "1".
        status = FailUsage(cli,
                           "expected " + wanted + " file name" + (wanted == "1" ? "" : "s") +
                               ", got " + std::to_string(given),
                           verbSpec.usage);
        return std::nullopt;
    }
    // ModelFromArgs has already printed its error, so only the status is set here, and no usage
    // text is printed.
    if (verbSpec.needsModel && !(verb.model = ModelFromArgs(verb.parsed, cli))) {
        status = kExitUsage;
        return std::nullopt;
    }
    return verb;
}

bool LanguageFromArgs(const ParsedArgs& parsed, radio::Language& lang, const CliContext& cli) {
    const std::string l = parsed.Value("--lang", "en");
    if (l == "en") {
        lang = radio::Language::English;
    } else if (l == "zh") {
        lang = radio::Language::Chinese;
    } else {
        Fail(cli, "--lang must be en or zh, not \"" + l + "\"");
        return false;
    }
    return true;
}

const radio::ModelVariant* ModelFromArgs(const ParsedArgs& parsed, const CliContext& cli) {
    // A missing --model and an unknown name get different messages. Both messages list the known
    // names.
    if (!parsed.values.count("--model")) {
        Fail(cli, "--model is required (" + radio::CliNameList() + ")");
        return nullptr;
    }
    const std::string name = parsed.Value("--model");
    const radio::ModelVariant* v = radio::VariantByCliName(name);
    if (!v) {
        Fail(cli, "unknown model \"" + name + "\" (use " + radio::CliNameList() + ")");
    }
    return v;
}

// An empty path or "-" means standard output. The stream is flushed before its state is tested, so
// a failed write is reported with `failure`.
int Emit(const std::string& path, const std::string& text, const CliContext& cli, int failure) {
    if (path.empty() || path == "-") {
        cli.out << text;
        cli.out.flush();
        return cli.out ? kExitOk : Fail(cli, "cannot write to standard output", failure);
    }
    std::string error;
    // A named file is written atomically. Its error text becomes the message, and the status is
    // `failure`.
    return radio::WriteFileAtomically(path, text, error) ? kExitOk : Fail(cli, error, failure);
}

} // namespace radioclone
