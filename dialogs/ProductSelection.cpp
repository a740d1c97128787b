// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductSelection.h"

#include "Gbk.h"
#include "ScaleDecimal.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace radio {

namespace {

// Section of the profile that holds the Type<n> and Field<n> catalogue keys, and the AppName used
// as the settings key.
constexpr std::string_view kSetup = "Setup";

// The count is computed in 64 bits and clamped to the signed 32-bit range: 136 MHz gives 13600000,
// while 30000 would give 3000000000 and is held at 2147483647 instead of wrapping.
std::int32_t MegahertzToCount(int mhz) {
    const std::int64_t count = static_cast<std::int64_t>(mhz) * 100000;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A negative offset or one past the image reads as 0xFF. As a type index, that is beyond any
// catalogue of at most 19 types, so NamesCatalogueProduct refuses it.
std::uint8_t ByteAt(const Image& image, int offset) {
    return offset >= 0 && static_cast<std::size_t>(offset) < image.size()
               ? image[static_cast<std::size_t>(offset)]
               : std::uint8_t{0xFF};
}

void SetByte(Image& image, int offset, std::uint8_t value) {
    if (offset >= 0 && static_cast<std::size_t>(offset) < image.size()) {
        image[static_cast<std::size_t>(offset)] = value;
    }
}

} // namespace

// The piece after the last '|' is always appended, even when empty, so the result has at least one
// element. ApplyProductSelection relies on this when it falls back to bands.back().
// "136-174|400-480" gives two bands.
std::vector<std::string> SplitBandList(std::string_view list) {
    std::vector<std::string> bands;
    for (;;) {
        const std::size_t bar = list.find('|');
        if (bar == std::string_view::npos) {
            bands.emplace_back(list);
            return bands;
        }
        bands.emplace_back(list.substr(0, bar));
        list.remove_prefix(bar + 1);
    }
}

// For "136-174" the lower limit is 136 MHz (13600000) and the upper 174 MHz (17400000). For a text
// without a dash, such as "400", the whole text is parsed again, so both limits are 40000000.
BandLimits BandLimitsOf(std::string_view bandText) {
    BandLimits limits;
    limits.lower = MegahertzToCount(ParseLeadingInt(bandText));
    const std::size_t dash = bandText.find('-');
    const std::string_view upper =
        dash == std::string_view::npos ? bandText : bandText.substr(dash + 1);
    limits.upper = MegahertzToCount(ParseLeadingInt(upper));
    return limits;
}

std::string ProductTitle(std::string_view appName, std::string_view type, std::string_view band,
                         Language labels) {
    const bool chinese = labels == Language::Chinese;
    std::string title(appName);
    title += chinese ? "  [ 类型:" : "  [ Type:";
    title += type;
    title += chinese ? "  频率:" : "  Fre:";
    title += band;
    title += " ]";
    return title;
}

CProductCatalogue::CProductCatalogue(const CIniFile& profile, std::string languageSection)
    : m_profile(profile), m_languageSection(std::move(languageSection)) {}

std::vector<std::string> CProductCatalogue::Types() const {
    std::vector<std::string> types;
    // Stops at the first empty Type<n>, so a gap in the numbering hides every later type, and
    // never reads past Type19.
    for (int n = 1; n <= kMaxProductTypes; ++n) {
        const std::string value = m_profile.GetValue(kSetup, "Type" + std::to_string(n), "");
        if (value.empty()) {
            break;
        }
        types.push_back(ProfileTextToUtf8(value));
    }
    return types;
}

std::vector<std::string> CProductCatalogue::Bands(int typeIndex) const {
    // The key is one-based while the index is zero-based; an absent key reads as "", which
    // SplitBandList turns into one empty band.
    const std::string list =
        m_profile.GetValue(kSetup, "Field" + std::to_string(typeIndex + 1), "");
    std::vector<std::string> bands = SplitBandList(list);
    for (std::string& band : bands) {
        band = ProfileTextToUtf8(band);
    }
    return bands;
}

std::string CProductCatalogue::TypeText(int typeIndex) const {
    return ProfileTextToUtf8(
        m_profile.GetValue(kSetup, "Type" + std::to_string(typeIndex + 1), ""));
}

std::string CProductCatalogue::SettingsKey() const {
    return ProfileTextToUtf8(m_profile.GetValue(kSetup, "AppName", ""));
}

std::string CProductCatalogue::TitleName() const {
    return ProfileTextToUtf8(m_profile.GetValue(m_languageSection, "AppName", ""));
}

bool NamesCatalogueProduct(const CProductCatalogue& catalogue, const Image& image, int typeOffset,
                           int bandOffset) {
    // The bytes are widened to size_t so they compare directly with list sizes. Type 0 and band 2
    // against Field1 = "a|b" fail, because only bands 0 and 1 exist.
    const std::size_t type = ByteAt(image, typeOffset);
    const std::size_t band = ByteAt(image, bandOffset);
    if (type >= catalogue.Types().size()) {
        return false;
    }
    const std::vector<std::string> bands = catalogue.Bands(static_cast<int>(type));
    // An empty band text, such as the piece after a trailing '|', does not count as a band.
    return band < bands.size() && !bands[band].empty();
}

std::string OtherProgrammerOfImage(const Image& image, const ModelVariant& self,
                                   const std::string& programDirectory) {
    const auto fits = [&](const ModelVariant& v) {
        // Open would make a missing profile; only a shipped one tells.
        const std::string path = programDirectory + std::string(v.profileFile);
        std::error_code ec;
        CIniFile profile;
        if (!std::filesystem::is_regular_file(path, ec) || !profile.Open(path)) {
            return false;
        }
        // The language section plays no part in the fit test, so "English" is used for every
        // variant.
        return NamesCatalogueProduct(CProductCatalogue(profile, "English"), image, v.typeOffset,
                                     v.bandOffset);
    };
    // Only an image of this variant's size that its own catalogue cannot name is tried against
    // others. A candidate must share the size but not the model, and the first fit in AllVariants
    // order wins.
    if (static_cast<int>(image.size()) != self.imageSize || fits(self)) {
        return {};
    }
    for (const ModelVariant* other : AllVariants()) {
        if (other->model != self.model && other->imageSize == self.imageSize && fits(*other)) {
            return std::string(other->programName);
        }
    }
    return {};
}

ProductSelection ReadStoredSelection(ISettingsStore& store, const std::string& key) {
    ProductSelection sel;
    sel.type = store.ReadDword(key, "Type").value_or(0);
    sel.band = store.ReadDword(key, "Field").value_or(0);
    return sel;
}

void WriteStoredSelection(ISettingsStore& store, const std::string& key, ProductSelection sel) {
    store.WriteDword(key, "Type", sel.type);
    store.WriteDword(key, "Field", sel.band);
}

ProductOutcome ApplyProductSelection(const CProductCatalogue& catalogue, ISettingsStore& store,
                                     bool freshDocument, Language lang, Image& image,
                                     int typeOffset, int bandOffset) {
    const std::string key = catalogue.SettingsKey();
    // A fresh document takes the stored indices, cut to their low byte, into the image; otherwise
    // the image's bytes become the stored pair that the next fresh document starts on.
    if (freshDocument) {
        const ProductSelection stored = ReadStoredSelection(store, key);
        SetByte(image, typeOffset, static_cast<std::uint8_t>(stored.type & 0xFF));
        SetByte(image, bandOffset, static_cast<std::uint8_t>(stored.band & 0xFF));
    } else {
        WriteStoredSelection(store, key, {ByteAt(image, typeOffset), ByteAt(image, bandOffset)});
    }
    // Both branches then read the indices back from the image, so title and limits always describe
    // the image's bytes.
    const int type = ByteAt(image, typeOffset);
    const std::size_t band = ByteAt(image, bandOffset);
    const std::vector<std::string> bands = catalogue.Bands(type);
    // A band byte past the list, such as 0xFF, falls back to the last band. SplitBandList never
    // returns an empty list, so back() always has an element; a type byte of 0xFF reads Field256
    // and gets one empty band.
    const std::string& bandText = band < bands.size() ? bands[band] : bands.back();

    ProductOutcome outcome;
    outcome.title = ProductTitle(catalogue.TitleName(), catalogue.TypeText(type), bandText, lang);
    outcome.limits = BandLimitsOf(bandText);
    outcome.bandText = bandText;
    return outcome;
}

ProductDialogState InitialDialogState(const CProductCatalogue& catalogue, ISettingsStore& store) {
    // The dialog opens on the stored selection; an index the lists do not
    // have leaves its box without a selection.
    const auto inRange = [](std::uint32_t index, std::size_t size) { return index < size; };
    ProductDialogState state;
    state.types = catalogue.Types();
    const ProductSelection stored = ReadStoredSelection(store, catalogue.SettingsKey());
    // Stored type 5 with three catalogue types gives -1 here. The band list then comes from type
    // 0, the same list the dialog's OnBandChanged assumes when it selects type 0.
    state.typeSelection =
        inRange(stored.type, state.types.size()) ? static_cast<int>(stored.type) : -1;
    // Without a type of the catalogue, the first type's bands are offered:
    // choosing one of them chooses that type.
    state.bands = catalogue.Bands(std::max(state.typeSelection, 0));
    // The band index is checked against the list just read, so with no type selected a stored band
    // can still show as a band of the first type.
    state.bandSelection =
        inRange(stored.band, state.bands.size()) ? static_cast<int>(stored.band) : -1;
    return state;
}

ProductOutcome CommitProductChoice(const CProductCatalogue& catalogue, ISettingsStore& store,
                                   int typeSelection, int bandSelection,
                                   const std::string& typeText, const std::string& bandText,
                                   Image& image, int typeOffset, int bandOffset, Language lang) {
    // The indices are written as single bytes, and the title and limits come from the texts the
    // boxes showed, not from a new catalogue lookup.
    SetByte(image, typeOffset, static_cast<std::uint8_t>(typeSelection));
    SetByte(image, bandOffset, static_cast<std::uint8_t>(bandSelection));
    ProductOutcome outcome;
    outcome.title = ProductTitle(catalogue.TitleName(), typeText, bandText, lang);
    outcome.limits = BandLimitsOf(bandText);
    outcome.bandText = bandText;
    WriteStoredSelection(
        store, catalogue.SettingsKey(),
        {static_cast<std::uint32_t>(typeSelection), static_cast<std::uint32_t>(bandSelection)});
    return outcome;
}

} // namespace radio
