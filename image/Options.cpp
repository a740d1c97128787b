// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace radio {

namespace {

int ShownIndex(const OptionDef& o, const OptionField& f, std::uint8_t b) {
    // Extracts the field and maps it by rule. With IndexPlusOne, stored 1 shows as index 0 and
    // stored 0 gives -1. TwoBitChoice shows a field of 3 as index 2, and InvertedFlag turns 0 into
    // 1.
    const int field = (b >> f.shift) & f.mask;
    int index = field;
    switch (o.rule) {
    case OptionRule::Bits:
    case OptionRule::CheckBox:
    case OptionRule::WholeByte:
        break;
    case OptionRule::IndexPlusOne:
        index = field - 1;
        break;
    case OptionRule::TwoBitChoice:
        index = std::min(field, 2);
        break;
    case OptionRule::InvertedFlag:
        index = 1 - field;
        break;
    }
    // A check box returns its raw state with no choice list to check against.
    if (o.rule == OptionRule::CheckBox) {
        return index;
    }
    // A value with no entry shows as -1; StoreOptions skips -1, so an unknown stored value comes
    // back through a load and store unchanged.
    if (index < 0 || index >= static_cast<int>(o.choices.size())) {
        return -1;
    }
    return index;
}

std::uint8_t SetField(std::uint8_t b, const OptionField& f, int value) {
    // Only the bits inside the field change: with mask 0x3 and shift 2, the field mask is 0x0C,
    // and value 1 turns 0xFF into 0xF7.
    const auto fieldMask = static_cast<std::uint8_t>(f.mask << f.shift);
    return static_cast<std::uint8_t>((b & ~fieldMask) | ((value << f.shift) & fieldMask));
}

// Reverses ShownIndex for each rule. WholeByte ignores the field and replaces the whole byte with
// the index masked by storeMask.
std::uint8_t Stored(const OptionDef& o, const OptionField& f, std::uint8_t b, int index) {
    switch (o.rule) {
    case OptionRule::Bits:
    case OptionRule::CheckBox:
    case OptionRule::TwoBitChoice:
        return SetField(b, f, index);
    case OptionRule::IndexPlusOne:
        return SetField(b, f, index + 1);
    case OptionRule::InvertedFlag:
        return SetField(b, f, index == 1 ? 0 : 1);
    case OptionRule::WholeByte:
        return static_cast<std::uint8_t>(index & o.storeMask);
    }
    return b;
}

std::string Decimal(int v) {
    return std::to_string(v);
}

} // namespace

std::vector<int> LoadOptions(const ModelVariant& variant, const Image& image) {
    std::vector<int> indices;
    // Gives one index per option, in table order, each read from the byte at its field's offset.
    for (const OptionDef& o : variant.options) {
        const OptionField& f = variant.Field(o.field);
        indices.push_back(ShownIndex(o, f, image[static_cast<std::size_t>(f.offset)]));
    }
    return indices;
}

void StoreOptions(const ModelVariant& variant, Image& image, const std::vector<int>& indices) {
    // Stops at the shorter of the two lists, so options beyond `indices` keep their bytes.
    for (std::size_t i = 0; i < variant.options.size() && i < indices.size(); ++i) {
        const OptionDef& o = variant.options[i];
        if (indices[i] < 0) {
            continue; // no selection: keep what the radio had
        }
        const OptionField& f = variant.Field(o.field);
        auto& b = image[static_cast<std::size_t>(f.offset)];
        b = Stored(o, f, b, indices[i]);
    }
}

namespace {

// English texts match whatever their letter case; Chinese ones exactly.
bool Names(const TextPair& text, std::string_view typed) {
    // Both sides are lowered, so "ON" matches "On"; Chinese texts must match byte for byte.
    return LowerAscii(text.en) == LowerAscii(typed) || text.zh == typed;
}

std::string Quoted(const std::vector<std::string_view>& texts) {
    std::string list;
    for (const std::string_view text : texts) {
        // Puts a comma before every text but the first: {A, B} gives "A", "B".
        list += (list.empty() ? "\"" : ", \"") + std::string(text) + "\"";
    }
    return list;
}

} // namespace

bool SetOptionByText(const ModelVariant& variant, std::vector<int>& indices, std::string_view label,
                     std::string_view choice, std::string& error) {
    const auto& options = variant.options;
    // The first option whose English or Chinese label matches wins.
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const OptionDef& o) { return Names(o.label, label); });
    if (option == options.end()) {
        std::vector<std::string_view> labels;
        labels.reserve(options.size());
        for (const OptionDef& o : options) {
            labels.push_back(o.label.en);
        }
        error = "no option \"" + std::string(label) + "\" in " + std::string(variant.programName) +
                "; the options are " + Quoted(labels);
        return false;
    }
    const auto i = static_cast<std::size_t>(option - options.begin());
    if (indices.size() < options.size()) {
        // New entries are -1, so options that were not loaded stay untouched when stored.
        indices.resize(options.size(), -1);
    }
    if (option->rule == OptionRule::CheckBox) {
        const std::string value = LowerAscii(choice);
        // The English words match in any letter case; the Chinese ones must match exactly.
        if (value == "on" || choice == "开") {
            indices[i] = 1;
            return true;
        }
        if (value == "off" || choice == "关") {
            indices[i] = 0;
            return true;
        }
        error = "\"" + std::string(option->label.en) + "\" is a check box: on or off, not \"" +
                std::string(choice) + "\"";
        return false;
    }
    // The first matching choice gives its list position; StoreOptions later turns that position
    // into stored bits by the option's rule.
    for (std::size_t c = 0; c < option->choices.size(); ++c) {
        if (Names(option->choices[c], choice)) {
            indices[i] = static_cast<int>(c);
            return true;
        }
    }
    std::vector<std::string_view> choices;
    for (const TextPair& text : option->choices) {
        choices.push_back(text.en);
    }
    error = "\"" + std::string(choice) + "\" is no choice of \"" + std::string(option->label.en) +
            "\"; the choices are " + Quoted(choices);
    return false;
}

std::vector<OptionsPageLine> OptionsPageLines(const ModelVariant& variant, const Image& image,
                                              Language lang) {
    static constexpr TextPair kOn{"On", "开"};
    static constexpr TextPair kOff{"Off", "关"};
    std::vector<OptionsPageLine> lines;
    for (const PrintLine& p : variant.printLines) {
        const OptionField& f = variant.Field(p.field);
        const int v = (image[static_cast<std::size_t>(f.offset)] >> f.shift) &
                      (p.readMask != 0 ? p.readMask : f.mask);
        std::string value;
        switch (p.kind) {
        case PrintKind::Lookup: {
            // Values past the list show its last text: v = 5 with three texts shows texts[2].
            const std::size_t i = std::min(static_cast<std::size_t>(v), p.texts.size() - 1);
            value = std::string(p.texts[i].In(lang));
            break;
        }
        case PrintKind::OnOff: {
            // `inverted` flips the sense, so a nonzero value prints Off when it is set.
            value = std::string(((v != 0) != p.inverted ? kOn : kOff).In(lang));
            break;
        }
        case PrintKind::Number: {
            // offAt is tested before specialAt, and then the value is scaled: v = 3 with addend 1
            // and multiplier 5 prints "20" followed by the suffix.
            if (v == p.offAt) {
                value = std::string(kOff.In(lang));
            } else if (v == p.specialAt) {
                value = std::string(p.specialText);
            } else {
                value = Decimal((v + p.addend) * p.multiplier) + std::string(p.suffix);
            }
            break;
        }
        case PrintKind::Fifths: {
            if (v == 0) {
                value = std::string(kOff.In(lang));
            } else {
                char buf[32];
                // Steps of 0.2 with one decimal: v = 7 prints "1.4".
                const auto res =
                    std::to_chars(buf, buf + sizeof buf, v * 0.2, std::chars_format::fixed, 1);
                value.assign(buf, res.ptr);
            }
            break;
        }
        }
        lines.push_back({std::string(p.label.In(lang)), value});
    }
    return lines;
}

} // namespace radio
