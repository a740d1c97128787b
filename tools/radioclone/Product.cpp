// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/radioclone/Product.h"

#include "shell/core/IniFile.h"
#include "shell/core/ProductSelection.h"
#include "shell/core/SettingsStore.h"

#include <filesystem>

namespace radioclone {

namespace {

// The programmer's shipped profile: beside the tool when installed, else in
// the source tree it was built from.
std::optional<std::string> ShippedProfile(const radio::ModelVariant& v, const CliContext& cli) {
    // The directory beside the program is tried first, so an installed copy is found before the
    // build-time directory. An empty programDirectory skips that place.
    std::vector<std::filesystem::path> places;
    if (!cli.programDirectory.empty()) {
        places.emplace_back(std::filesystem::path(cli.programDirectory) / v.profileFile);
    }
#ifdef RADIOCLONE_SHIPPED_PROFILES
    places.emplace_back(std::filesystem::path(RADIOCLONE_SHIPPED_PROFILES) / v.profileFile);
#endif
    // The first place that holds a regular file wins. A failing filesystem query sets ec rather
    // than throwing, and counts as not found.
    for (const std::filesystem::path& place : places) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) {
            return place.string();
        }
    }
    return std::nullopt;
}

// Returns true and leaves value untouched when the option is absent, so the caller keeps its
// default of 0.
bool ParseIndex(const ParsedArgs& p, const char* name, int& value) {
    if (!p.Has(name)) {
        return true;
    }
    const std::string text = p.Value(name);
    // Only one to three decimal digits pass, so stoi cannot overflow and no sign is possible:
    // "007" gives 7, while "1000", "-1" and "" fail.
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoi(text);
    return true;
}

} // namespace

std::optional<radio::ProductBand> ProductFromArgs(const radio::ModelVariant& v, const ParsedArgs& p,
                                                  bool fresh, radio::Image& image,
                                                  std::string_view usage, const CliContext& cli,
                                                  int& status) {
    // status starts as the usage status so that every early return below carries it; only the
    // successful end sets kExitOk.
    status = kExitUsage;
    int type = 0;
    int band = 0;
    if (!ParseIndex(p, "--type", type) || !ParseIndex(p, "--band", band)) {
        FailUsage(cli, "--type and --band take an index: 0, 1, 2, ...", usage);
        return std::nullopt;
    }
    const std::optional<std::string> profilePath = ShippedProfile(v, cli);
    if (!profilePath) {
        Fail(cli,
             "the shipped profile " + std::string(v.profileFile) +
                 " (its product catalogue) was not found beside radioclone",
             kExitUsage);
        return std::nullopt;
    }
    radio::CIniFile profile;
    profile.Open(*profilePath);
    const radio::CProductCatalogue catalogue(profile, "English");
    const auto typeAt = static_cast<std::size_t>(v.typeOffset);
    const auto bandAt = static_cast<std::size_t>(v.bandOffset);
    // On an existing image with neither option given, the image's own product bytes are used as
    // they are and are not checked against the catalogue here.
    if (fresh || p.Has("--type") || p.Has("--band")) {
        // Only --band given on an existing image: the type is taken from the image's type byte, so
        // "--band 2" is checked against the bands of the stored type.
        if (!fresh && !p.Has("--type")) {
            type = image[typeAt];
        }
        const std::vector<std::string> types = catalogue.Types();
        // Only the upper bound needs checking, since the parsed indices carry no sign.
        if (type >= static_cast<int>(types.size())) {
            FailUsage(cli,
                      "--type " + std::to_string(type) + ": " + std::string(v.programName) +
                          "'s catalogue has " + std::to_string(types.size()) + " types",
                      usage);
            return std::nullopt;
        }
        const std::vector<std::string> bands = catalogue.Bands(type);
        if (band >= static_cast<int>(bands.size())) {
            FailUsage(cli,
                      "--band " + std::to_string(band) + ": type \"" +
                          types[static_cast<std::size_t>(type)] + "\" has " +
                          std::to_string(bands.size()) + " bands",
                      usage);
            return std::nullopt;
        }
        // The bytes are written only after both checks pass, so a rejected index leaves the image
        // as it was.
        image[typeAt] = static_cast<std::uint8_t>(type);
        image[bandAt] = static_cast<std::uint8_t>(band);
    }
    // The settings store is local and dropped on return, so whatever the selection records in it
    // is not kept.
    radio::CMemorySettingsStore store;
    const radio::ProductOutcome product = radio::ApplyProductSelection(
        catalogue, store, false, radio::Language::English, image, v.typeOffset, v.bandOffset);
    status = kExitOk;
    return radio::ProductBand{product.limits, product.bandText};
}

// Unlike ShippedProfile, this looks only beside the program. The path is computed once and
// captured by value; the profile is reopened on every lookup, so the latest file contents are read
// each time.
radio::ProfilePortLookup ProfileLookup(const radio::ModelVariant& v, const CliContext& cli) {
    const std::string path = (std::filesystem::path(cli.programDirectory) / v.profileFile).string();
    return [path](int n) -> std::string {
        std::error_code ec;
        // A missing profile yields an empty name; the file is not created.
        if (!std::filesystem::exists(path, ec)) {
            return {};
        }
        radio::CIniFile ini;
        ini.Open(path);
        return ini.GetValue(radio::kPortSection, radio::ProfilePortKey(n), "");
    };
}

} // namespace radioclone
