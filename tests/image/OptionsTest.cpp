// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace radio {
namespace {

using Strings = std::vector<std::string>;

// Short names for the four variants used by the tests below.
const ModelVariant& Lark() {
    return VariantFor(Model::Lark);
}
const ModelVariant& Wren() {
    return VariantFor(Model::Wren);
}
const ModelVariant& V2() {
    return VariantFor(Model::WrenV2);
}
const ModelVariant& V3() {
    return VariantFor(Model::WrenV3);
}

// Finds an option by its English label through a linear search. When none matches, it records a
// non-fatal failure and returns -1, which ExpectOptions skips.
int OptionIndex(const ModelVariant& v, std::string_view label) {
    for (std::size_t i = 0; i < v.options.size(); ++i) {
        if (v.options[i].label.en == label) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << v.programName << " has no option " << label;
    return -1;
}

// The text a dialog would show for each option, by label.
std::map<std::string, std::string> Shown(const ModelVariant& v, const Image& image) {
    // LoadOptions gives one index per option in the order of v.options; the size check guards the
    // loop below.
    const std::vector<int> idx = LoadOptions(v, image);
    EXPECT_EQ(idx.size(), v.options.size());
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < v.options.size() && i < idx.size(); ++i) {
        const OptionDef& o = v.options[i];
        std::string text;
        // A check box shows 1 as checked and 0 as unchecked. Any other option shows a negative
        // index as no selection and an index past its list as beyond the list, so these cases stay
        // apart from a real choice.
        if (o.rule == OptionRule::CheckBox) {
            text = idx[i] == 1 ? "checked" : idx[i] == 0 ? "unchecked" : "?";
        } else if (idx[i] < 0) {
            text = "<none>";
        } else if (idx[i] < static_cast<int>(o.choices.size())) {
            text = std::string(o.choices[idx[i]].en);
        } else {
            text = "<beyond list>";
        }
        // Keyed by English label, so a comparison does not depend on the order of the options.
        out[std::string(o.label.en)] = text;
    }
    return out;
}

// Stores one option, leaving every other option alone.
void StoreOne(const ModelVariant& v, Image& image, std::string_view label, int index) {
    // -1 means no selection, which NoSelectionLeavesEveryField shows leaves a field as it is, so
    // only the named option gets written.
    std::vector<int> idx(v.options.size(), -1);
    idx[OptionIndex(v, label)] = index;
    StoreOptions(v, image, idx);
}

// Stores one option over a given byte; returns the byte afterwards and checks
// that nothing else in the image changed.
std::uint8_t StoreOver(const ModelVariant& v, int offset, std::uint8_t start,
                       std::string_view label, int index) {
    // Starts from the default image with one byte replaced; every other byte must come through the
    // store unchanged. For example, Lark's Time-Out Timer at 0x130 with start 0x84 and index 39
    // returns 0xA8.
    Image image = MakeDefaultImage(v);
    image[offset] = start;
    const Image before = image;
    StoreOne(v, image, label, index);
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (static_cast<int>(i) != offset) {
            EXPECT_EQ(image[i], before[i]) << label << ": offset " << i << " changed";
        }
    }
    return image[offset];
}

// Numbers(0, 9) gives the ten texts 0 through 9, so index n is the number n.
Strings Numbers(int from, int to) {
    Strings s;
    for (int i = from; i <= to; ++i) {
        s.push_back(std::to_string(i));
    }
    return s;
}

// OffThen(10) gives Off then 1 through 10, eleven texts, so index n means the number n and index 0
// means Off.
Strings OffThen(int to) {
    Strings s{"Off"};
    for (int i = 1; i <= to; ++i) {
        s.push_back(std::to_string(i));
    }
    return s;
}

// ---------------------------------------------------------------------------
// The places of the options: one per option, none overlapping another, and
// one for every control of the dialog and every line of the printout.

TEST(OptionPlaces, EachOptionHasOnePlaceAndThePlacesAreDisjoint) {
    for (const ModelVariant* v : AllVariants()) {
        SCOPED_TRACE(std::string(v->programName));
        // count tallies the fields per option id, and bitsAt gathers the bits already claimed in
        // each byte.
        std::map<OptionId, int> count;
        std::map<int, std::uint8_t> bitsAt;
        for (const OptionField& f : v->optionFields) {
            ++count[f.id];
            // The cast drops bits above bit 7, so shifting back gives the mask again only if the
            // field fits its byte. Example: mask 0x0F with shift 6 gives 0x3C0, which casts to
            // 0xC0 and shifts back to 0x03.
            const auto bits = static_cast<std::uint8_t>(f.mask << f.shift);
            EXPECT_EQ(bits >> f.shift, f.mask) << "field runs off its byte";
            // Any bit already claimed at this offset by an earlier field is an overlap.
            EXPECT_EQ(bitsAt[f.offset] & bits, 0) << "overlap at " << f.offset;
            bitsAt[f.offset] |= bits;
            EXPECT_LT(f.offset, v->imageSize);
        }
        // Each option id must have exactly one place.
        for (const auto& [id, n] : count) {
            EXPECT_EQ(n, 1) << static_cast<int>(id);
        }
        // Every dialog option and every printout line must point to a field that has a place.
        for (const OptionDef& o : v->options) {
            EXPECT_EQ(count.count(o.field), 1u) << o.label.en;
        }
        for (const PrintLine& p : v->printLines) {
            EXPECT_EQ(count.count(p.field), 1u) << p.label.en;
        }
    }
}

// ---------------------------------------------------------------------------
// Options, their choice lists and control ids

struct OptionSpec {
    // English label, as OptionIndex finds it.
    const char* label;
    // The dialog control that shows the option.
    int controlId;
    Strings choices; // empty for a check box
};

void ExpectOptions(const ModelVariant& v, const std::vector<OptionSpec>& want) {
    SCOPED_TRACE(std::string(v.programName));
    // The counts must match, so no unexpected option exists. The order is not checked, since each
    // option is found by label.
    ASSERT_EQ(v.options.size(), want.size());
    for (const OptionSpec& w : want) {
        const int i = OptionIndex(v, w.label);
        if (i < 0) {
            continue;
        }
        const OptionDef& o = v.options[i];
        EXPECT_EQ(o.controlId, w.controlId) << w.label;
        Strings choices;
        for (const TextPair& c : o.choices) {
            choices.emplace_back(c.en);
        }
        EXPECT_EQ(choices, w.choices) << w.label;
        // An option is a check box exactly when it has no choice list.
        EXPECT_EQ(o.rule == OptionRule::CheckBox, w.choices.empty()) << w.label;
    }
}

TEST(OptionLists, Lark) {
    Strings timeOut;
    // 15s through 600s in steps of 15 makes forty texts, so index 39 is 600s and index 3 is 60s.
    for (int s = 15; s <= 600; s += 15) {
        timeOut.push_back(std::to_string(s) + "s");
    }
    ExpectOptions(Lark(), {
                              {"Time-Out Timer", 1118, timeOut},
                              {"TOT Pre-Alert", 1130, OffThen(10)},
                              {"Squelch Level", 1116, Numbers(0, 9)},
                              {"Battery Saver", 1005, {}},
                              {"Beep", 1016, {}},
                              {"Vox Gain Level", 1121, OffThen(16)},
                              {"Vox Delay Time", 1123, {"0.3", "0.5", "1.0", "1.5", "2.0", "3.0"}},
                              {"Voice Annunciation", 1117, {"Off", "Chinese", "English"}},
                          });
    // The Chinese choice texts are checked too, for Voice Annunciation and for the Off of the two
    // OffThen lists.
    const OptionDef& voice = Lark().options[OptionIndex(Lark(), "Voice Annunciation")];
    EXPECT_EQ(voice.choices[0].zh, "关");
    EXPECT_EQ(voice.choices[1].zh, "中文");
    EXPECT_EQ(voice.choices[2].zh, "英文");
    EXPECT_EQ(Lark().options[OptionIndex(Lark(), "TOT Pre-Alert")].choices[0].zh, "关");
    EXPECT_EQ(Lark().options[OptionIndex(Lark(), "Vox Gain Level")].choices[0].zh, "关");
}

// Choice lists shared by the Wren family.
const Strings kStep{"5k", "10k", "6.25k", "12.5k", "25k"};
const Strings kOffOn{"Off", "On"};
const Strings kTimeOut{"Off", "1", "3", "10"};
const Strings kCallTone{"Off", "1", "2", "3", "4", "5", "6", "7", "8", "1750"};
const Strings kBattery{"Off", "0.2", "0.4", "0.6", "0.8", "1.0"};
const Strings kLed{"Off", "Auto", "On"};
const Strings kScanMode{"SE", "CO", "TO"};
const Strings kMode{"Channel", "Frequency", "Memory"};
const Strings kKeypad{"Manual", "Auto"};

TEST(OptionLists, WrenFamily) {
    ExpectOptions(Wren(), {
                              {"Beep", 1016, {}},
                              {"Squelch Level", 1116, Numbers(0, 9)},
                              {"Time-Out Timer", 1118, kTimeOut},
                              {"Step", 1117, kStep},
                              {"Keypad Lock", 1121, kKeypad},
                              {"LED", 1119, kLed},
                              {"Scan Mode", 1126, kScanMode},
                              {"Mode", 1128, kMode},
                              {"Vox Gain Level", 1122, OffThen(16)},
                              {"Call Tone", 1130, kCallTone},
                              {"Battery Saver", 1120, kBattery},
                          });
    // V2's list, which is also the base of V3's.
    std::vector<OptionSpec> v2{
        {"Beep", 1016, {}},
        {"Squelch Level", 1116, Numbers(0, 9)},
        {"Time-Out Timer", 1118, kTimeOut},
        {"Step", 1117, kStep},
        {"Channel Name", 1123, kOffOn},
        {"Busy", 1127, kOffOn},
        {"Scan Mode", 1126, kScanMode},
        {"LED", 1119, kLed},
        {"Keypad Lock", 1121, kKeypad},
        {"Encoder", 1129, kOffOn},
        {"Mode", 1128, kMode},
        {"Vox Gain Level", 1122, OffThen(16)},
        {"Call Tone", 1130, kCallTone},
        {"Battery Saver", 1120, kBattery},
    };
    ExpectOptions(V2(), v2);
    // V3 differs from V2 in four ways. Channel Display replaces Channel Name, and Voice
    // Sensitivity replaces Vox Gain Level with the same control 1122. Two options are added, and
    // Priority Scan takes control 1123, which V2 gives to Channel Name.
    std::vector<OptionSpec> v3 = v2;
    v3[4] = {"Channel Display", 1124, kOffOn};
    v3[11] = {"Voice Sensitivity", 1122, OffThen(16)};
    v3.push_back({"Priority Scan", 1123, kOffOn});
    v3.push_back({"Pri-Scanning Time", 1125, {"3s", "5s", "8s", "10s"}});
    ExpectOptions(V3(), v3);
}

// ---------------------------------------------------------------------------
// A new document's options

TEST(OptionDefaults, NewDocumentShowsItsDefaults) {
    using M = std::map<std::string, std::string>;
    // The texts a dialog shows for a new document of each model.
    EXPECT_EQ(Shown(Lark(), MakeDefaultImage(Lark())), (M{{"Time-Out Timer", "60s"},
                                                          {"Voice Annunciation", "Chinese"},
                                                          {"TOT Pre-Alert", "8"},
                                                          {"Squelch Level", "4"},
                                                          {"Vox Gain Level", "5"},
                                                          {"Vox Delay Time", "1.0"},
                                                          {"Beep", "checked"},
                                                          {"Battery Saver", "checked"}}));
    EXPECT_EQ(Shown(Wren(), MakeDefaultImage(Wren())), (M{{"Beep", "checked"},
                                                          {"Squelch Level", "4"},
                                                          {"Time-Out Timer", "1"},
                                                          {"Step", "25k"},
                                                          {"Keypad Lock", "Manual"},
                                                          {"LED", "Auto"},
                                                          {"Scan Mode", "TO"},
                                                          {"Mode", "Memory"},
                                                          {"Vox Gain Level", "Off"},
                                                          {"Call Tone", "1"},
                                                          {"Battery Saver", "0.4"}}));
    // V2's defaults, the base of V3's; V3 drops the two options it renames and adds its four.
    M v2{{"LED", "Auto"},           {"Step", "25k"},           {"Battery Saver", "0.4"},
         {"Call Tone", "1"},        {"Keypad Lock", "Manual"}, {"Squelch Level", "1"},
         {"Time-Out Timer", "1"},   {"Mode", "Frequency"},     {"Encoder", "On"},
         {"Vox Gain Level", "Off"}, {"Scan Mode", "CO"},       {"Busy", "Off"},
         {"Channel Name", "Off"},   {"Beep", "checked"}};
    EXPECT_EQ(Shown(V2(), MakeDefaultImage(V2())), v2);
    M v3 = v2;
    v3.erase("Vox Gain Level");
    v3.erase("Channel Name");
    v3["Voice Sensitivity"] = "Off";
    v3["Channel Display"] = "Off";
    v3["Priority Scan"] = "Off";
    v3["Pri-Scanning Time"] = "3s";
    EXPECT_EQ(Shown(V3(), MakeDefaultImage(V3())), v3);
}

// Confirming a new document's options without a change must not alter any byte of any model's
// default image.
TEST(OptionDefaults, StoringTheShownValuesKeepsANewDocument) {
    for (const ModelVariant* v : AllVariants()) {
        Image image = MakeDefaultImage(*v);
        const Image before = image;
        StoreOptions(*v, image, LoadOptions(*v, image));
        EXPECT_EQ(image, before) << v->programName;
    }
}

// ---------------------------------------------------------------------------
// Store rules

TEST(OptionStore, LarkIndexPlusOneFields) {
    // Lark's Time-Out Timer keeps bit 7 and stores index plus one in bits 0 to 6. Index 39 stores
    // 40 (0x28), and 0x84 keeps its 0x80, giving 0xA8. Index 0 over 0xFF gives 0x80 plus 1.
    EXPECT_EQ(StoreOver(Lark(), 0x130, 0x84, "Time-Out Timer", 39), 0xA8); // 600s, bit 7 kept
    EXPECT_EQ(StoreOver(Lark(), 0x130, 0x04, "Time-Out Timer", 39), 0x28);
    EXPECT_EQ(StoreOver(Lark(), 0x130, 0xFF, "Time-Out Timer", 0), 0x81);
    // TOT Pre-Alert stores index plus one in the low nibble: Off over 0xF9 gives 0xF0 plus 1, and
    // 10 over 0x59 gives 0x50 plus 0x0B.
    EXPECT_EQ(StoreOver(Lark(), 0x131, 0xF9, "TOT Pre-Alert", 0), 0xF1);  // "Off"
    EXPECT_EQ(StoreOver(Lark(), 0x131, 0x59, "TOT Pre-Alert", 10), 0x5B); // "10"
}

TEST(OptionStore, LarkBitFieldsKeepTheOtherBits) {
    // Each Lark field is written over its own bits, and the rest of the byte stays. Squelch uses
    // the low nibble, and vox gain the low five bits (16 over 0xE5 gives 0xE0 plus 0x10). Vox
    // delay uses three bits, voice two, and beep and battery saver bit 0.
    EXPECT_EQ(StoreOver(Lark(), 0x134, 0xF4, "Squelch Level", 9), 0xF9);
    EXPECT_EQ(StoreOver(Lark(), 0x13A, 0xE5, "Vox Gain Level", 16), 0xF0);
    EXPECT_EQ(StoreOver(Lark(), 0x13A, 0xFF, "Vox Gain Level", 0), 0xE0);
    EXPECT_EQ(StoreOver(Lark(), 0x13B, 0xF8, "Vox Delay Time", 5), 0xFD);
    EXPECT_EQ(StoreOver(Lark(), 0x12F, 0xFD, "Voice Annunciation", 2), 0xFE);
    EXPECT_EQ(StoreOver(Lark(), 0x136, 0xF0, "Beep", 1), 0xF1);
    EXPECT_EQ(StoreOver(Lark(), 0x135, 0xFF, "Battery Saver", 0), 0xFE);
}

TEST(OptionStore, WrenBitFieldsKeepTheOtherBits) {
    // The Wren keeps the other bits too. Time-out uses bits 0 and 1, step and battery saver three
    // bits each, and keypad lock bit 1. Scan mode uses bits 4 and 5: index 1 over 0x24 clears them
    // and sets 0x10, giving 0x14. Mode uses bits 0 and 1.
    EXPECT_EQ(StoreOver(Wren(), 0xFC1, 0xF4, "Squelch Level", 9), 0xF9);
    EXPECT_EQ(StoreOver(Wren(), 0xFC3, 0xFD, "Time-Out Timer", 3), 0xFF);
    EXPECT_EQ(StoreOver(Wren(), 0xFC3, 0xFD, "Time-Out Timer", 0), 0xFC);
    EXPECT_EQ(StoreOver(Wren(), 0xFE0, 0xFC, "Step", 3), 0xFB);
    EXPECT_EQ(StoreOver(Wren(), 0xFE4, 0xE0, "Vox Gain Level", 16), 0xF0);
    EXPECT_EQ(StoreOver(Wren(), 0xFE5, 0xF1, "Call Tone", 9), 0xF9);
    EXPECT_EQ(StoreOver(Wren(), 0xFE6, 0xFA, "Battery Saver", 5), 0xFD);
    EXPECT_EQ(StoreOver(Wren(), 0xFC0, 0x01, "Beep", 0), 0x00);
    EXPECT_EQ(StoreOver(Wren(), 0xFE1, 0x24, "Keypad Lock", 1), 0x26);
    EXPECT_EQ(StoreOver(Wren(), 0xFE1, 0x24, "Scan Mode", 1), 0x14);
    EXPECT_EQ(StoreOver(Wren(), 0xFE2, 0xFF, "Mode", 0), 0xFC);
    EXPECT_EQ(StoreOver(Wren(), 0xFE2, 0x02, "Mode", 1), 0x01);
}

TEST(OptionStore, LedOnAfterAuto) {
    // LED sits in bits 2 and 3, with Off 0, Auto 1 and On 2. On over 0x24 gives 0x20 plus 0x08,
    // and Auto over 0xFF clears bit 3, giving 0xF7.
    EXPECT_EQ(StoreOver(Wren(), 0xFE1, 0x24, "LED", 2), 0x28);
    EXPECT_EQ(StoreOver(Wren(), 0xFE1, 0xFF, "LED", 1), 0xF7);
    for (const ModelVariant* v : {&V2(), &V3()}) {
        // The same LED field in the V2 and V3, in byte 0x1FE1.
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0xD4, "LED", 2), 0xD8);
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0xD4, "LED", 0), 0xD0);
    }
}

TEST(OptionStore, InvertedFlagsOfV2AndV3) {
    for (const ModelVariant* v : {&V2(), &V3()}) {
        const char* display = v == &V2() ? "Channel Name" : "Channel Display";
        // Busy is bit 6 and inverted: On clears it (0xD4 to 0x94) and Off sets it (0x00 to 0x40).
        // The display flag is bit 7, inverted the same way.
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0xD4, "Busy", 1), 0x94);
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0x00, "Busy", 0), 0x40);
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0xD4, display, 1), 0x54);
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0x00, display, 0), 0x80);
        // The other flags of these bytes are not inverted: scan mode in bits 4 and 5, keypad lock
        // in bit 1, and encoder in bit 5 (Off clears it, 0x21 to 0x01). Mode is in bits 0 and 1
        // and beep in bit 0.
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0xD4, "Scan Mode", 2), 0xE4);
        EXPECT_EQ(StoreOver(*v, 0x1FE1, 0xD4, "Keypad Lock", 1), 0xD6);
        EXPECT_EQ(StoreOver(*v, 0x1FE2, 0x21, "Encoder", 0), 0x01);
        EXPECT_EQ(StoreOver(*v, 0x1FE2, 0x21, "Mode", 2), 0x22);
        EXPECT_EQ(StoreOver(*v, 0x1FC0, 0xFF, "Beep", 0), 0xFE);
    }
    // Priority Scan, found only in V3, is bit 6 of 0x1FE2 and is set for On.
    EXPECT_EQ(StoreOver(V3(), 0x1FE2, 0x21, "Priority Scan", 1), 0x61);
}

TEST(OptionStore, WholeByteOptionsOfV2AndV3) {
    for (const ModelVariant* v : {&V2(), &V3()}) {
        SCOPED_TRACE(std::string(v->programName));
        const char* vox = v == &V2() ? "Vox Gain Level" : "Voice Sensitivity";
        // In the V2 and V3 these options take the whole byte, so any upper bits are cleared: index
        // 9 over 0xF1 gives 0x09.
        EXPECT_EQ(StoreOver(*v, 0x1FC1, 0xF1, "Squelch Level", 9), 0x09);
        EXPECT_EQ(StoreOver(*v, 0x1FC3, 0xF1, "Time-Out Timer", 3), 0x03);
        EXPECT_EQ(StoreOver(*v, 0x1FE0, 0xF4, "Step", 2), 0x02);
        EXPECT_EQ(StoreOver(*v, 0x1FE4, 0xE0, vox, 16), 0x10);
        EXPECT_EQ(StoreOver(*v, 0x1FE5, 0xF1, "Call Tone", 9), 0x09);
        EXPECT_EQ(StoreOver(*v, 0x1FE6, 0xF2, "Battery Saver", 5), 0x05);
    }
    EXPECT_EQ(StoreOver(V3(), 0x1FE7, 0xF0, "Pri-Scanning Time", 3), 0x03);
}

TEST(OptionStore, ConfirmingUnchangedClearsUpperBitsOnlyInV2AndV3) {
    // The bytes carry upper bits that loading ignores, so each still shows a choice. Storing that
    // choice back writes only the bare value, by the whole-byte rule above.
    for (const ModelVariant* v : {&V2(), &V3()}) {
        Image image = MakeDefaultImage(*v);
        image[0x1FC1] = 0xF1;
        image[0x1FC3] = 0x31;
        image[0x1FE0] = 0x84; // shown through 0x07: "25k"
        image[0x1FE4] = 0xE5;
        image[0x1FE5] = 0x31;
        image[0x1FE6] = 0x42;
        image[0x1FE7] = 0x41;
        StoreOptions(*v, image, LoadOptions(*v, image));
        EXPECT_EQ(image[0x1FC1], 0x01);
        EXPECT_EQ(image[0x1FC3], 0x01);
        EXPECT_EQ(image[0x1FE0], 0x04);
        EXPECT_EQ(image[0x1FE4], 0x05);
        EXPECT_EQ(image[0x1FE5], 0x01);
        EXPECT_EQ(image[0x1FE6], 0x02);
        EXPECT_EQ(image[0x1FE7], v == &V3() ? 0x01 : 0x41); // V2 has no option there
    }
    // The Wren keeps the other bits of its fields, so the same confirmation leaves its image
    // unchanged.
    Image image = MakeDefaultImage(Wren());
    image[0xFC1] = 0xF4;
    image[0xFE5] = 0x31;
    const Image before = image;
    StoreOptions(Wren(), image, LoadOptions(Wren(), image));
    EXPECT_EQ(image, before);
}

TEST(OptionStore, LoadThenStoreIsTheIdentityForLark) {
    // Every Lark field keeps its other bits and every value beyond a list
    // shows no selection, so confirming any image changes nothing.
    std::mt19937 rng(7);
    // Fifty random images from a fixed seed, so a failing round can be repeated.
    for (int round = 0; round < 50; ++round) {
        Image image(Lark().imageSize);
        for (auto& b : image) {
            b = static_cast<std::uint8_t>(rng());
        }
        const Image before = image;
        StoreOptions(Lark(), image, LoadOptions(Lark(), image));
        ASSERT_EQ(image, before) << "round " << round;
    }
}

TEST(OptionStore, NoSelectionLeavesEveryField) {
    // With -1 for every option, StoreOptions must leave a random image untouched, for every model.
    std::mt19937 rng(11);
    for (const ModelVariant* v : AllVariants()) {
        Image image(v->imageSize);
        for (auto& b : image) {
            b = static_cast<std::uint8_t>(rng());
        }
        const Image before = image;
        StoreOptions(*v, image, std::vector<int>(v->options.size(), -1));
        EXPECT_EQ(image, before) << v->programName;
    }
}

// ---------------------------------------------------------------------------
// Shown values, two-bit fields and values beyond a list

int ShownIndex(const ModelVariant& v, int offset, std::uint8_t value, std::string_view label) {
    // The index LoadOptions shows for one option once one byte of the default image is set.
    Image image = MakeDefaultImage(v);
    image[offset] = value;
    return LoadOptions(v, image)[OptionIndex(v, label)];
}

TEST(OptionLoad, ValuesBeyondTheListShowNoSelection) {
    // A value past the list shows -1, but some fields are masked first, so their upper bits do not
    // count: Time-Out Timer 0xF3 shows index 3 while 0x0F shows none.
    EXPECT_EQ(ShownIndex(V3(), 0x1FC3, 0x0F, "Time-Out Timer"), -1);
    EXPECT_EQ(ShownIndex(V3(), 0x1FC3, 0xF3, "Time-Out Timer"), 3);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE6, 0x06, "Battery Saver"), -1);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE6, 0x0D, "Battery Saver"), 5); // through 0x07
    EXPECT_EQ(ShownIndex(V3(), 0x1FE5, 0x0A, "Call Tone"), -1);
    // Voice Sensitivity reads five bits: 0xF0 is 16, the last of seventeen texts, and 0x11 is 17,
    // past them.
    EXPECT_EQ(ShownIndex(V3(), 0x1FE4, 0x11, "Voice Sensitivity"), -1);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE4, 0xF0, "Voice Sensitivity"), 16);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE7, 0x04, "Pri-Scanning Time"), -1);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE0, 0x05, "Step"), -1);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE0, 0x0C, "Step"), 4);
    EXPECT_EQ(ShownIndex(Wren(), 0xFE0, 0x05, "Step"), -1);
    EXPECT_EQ(ShownIndex(Wren(), 0xFC1, 0x0A, "Squelch Level"), -1);
    // Lark's Time-Out Timer shows the stored value minus one, with bit 7 ignored. 0x00 has nothing
    // before index 0, 0x29 gives 40, past the forty texts, and 0x84 gives 3.
    EXPECT_EQ(ShownIndex(Lark(), 0x130, 0x00, "Time-Out Timer"), -1);
    EXPECT_EQ(ShownIndex(Lark(), 0x130, 0x29, "Time-Out Timer"), -1);
    EXPECT_EQ(ShownIndex(Lark(), 0x130, 0x84, "Time-Out Timer"), 3);
    // TOT Pre-Alert likewise: 0x00 and 0x0C (index 11 of eleven texts) show none, and 0xFB shows
    // 10.
    EXPECT_EQ(ShownIndex(Lark(), 0x131, 0x00, "TOT Pre-Alert"), -1);
    EXPECT_EQ(ShownIndex(Lark(), 0x131, 0x0C, "TOT Pre-Alert"), -1);
    EXPECT_EQ(ShownIndex(Lark(), 0x131, 0xFB, "TOT Pre-Alert"), 10);
    // Vox delay 6 is past its six texts, and voice 3 is past its three.
    EXPECT_EQ(ShownIndex(Lark(), 0x13B, 0x06, "Vox Delay Time"), -1);
    EXPECT_EQ(ShownIndex(Lark(), 0x12F, 0x03, "Voice Annunciation"), -1);
}

TEST(OptionLoad, TwoBitFieldsShowElevenAsTheThirdChoice) {
    // A two-bit field holding binary 11 shows the third choice, although storing the third choice
    // writes 10, as LedOnAfterAuto shows.
    EXPECT_EQ(ShownIndex(Wren(), 0xFE1, 0x0C, "LED"), 2);
    EXPECT_EQ(ShownIndex(Wren(), 0xFE1, 0x30, "Scan Mode"), 2);
    EXPECT_EQ(ShownIndex(Wren(), 0xFE2, 0x03, "Mode"), 2);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE1, 0xFF, "LED"), 2);
    // With 0xFF, Busy's inverted bit reads as Off, index 0; with 0x00, the inverted display bit
    // reads as On.
    EXPECT_EQ(ShownIndex(V3(), 0x1FE1, 0xFF, "Busy"), 0);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE1, 0x00, "Channel Display"), 1);
    EXPECT_EQ(ShownIndex(V3(), 0x1FE2, 0x40, "Priority Scan"), 1);
}

// ---------------------------------------------------------------------------
// The options page of the printout

using Lines = std::vector<std::pair<std::string, std::string>>;

// The printout's options page as label and value pairs, in page order.
Lines PageLines(const ModelVariant& v, const Image& image, Language lang) {
    Lines out;
    for (const OptionsPageLine& l : OptionsPageLines(v, image, lang)) {
        out.emplace_back(l.label, l.value);
    }
    return out;
}

TEST(OptionsPage, NewLarkDocument) {
    const Image image = MakeDefaultImage(Lark());
    // The page has its own labels and order, and lines that are not dialog options, such as Lark's
    // Call Tone, VOX Function and Scan Function.
    EXPECT_EQ(PageLines(Lark(), image, Language::English),
              (Lines{{"Time Out Timer:", "60s"},
                     {"TOT Pre-Alert:", "8"},
                     {"Sequelch Level:", "4"},
                     {"Beep:", "On"},
                     {"Vox Gain Level:", "5"},
                     {"Vox Delay Time:", "1.0"},
                     {"Call Tone:", "Off"},
                     {"Battery Saver:", "On"},
                     {"Voice Annunciation:", "Chinese"},
                     {"VOX Function:", "On"},
                     {"Scan Function:", "On"}}));
    EXPECT_EQ(PageLines(Lark(), image, Language::Chinese), (Lines{{"超时定时器:", "60s"},
                                                                  {"超时定时器预警:", "8"},
                                                                  {"静噪电平:", "4"},
                                                                  {"提示音:", "开"},
                                                                  {"声控增益电平:", "5"},
                                                                  {"声控延时时间:", "1.0"},
                                                                  {"呼叫铃音:", "关"},
                                                                  {"电池省电:", "开"},
                                                                  {"语音报号:", "中文"},
                                                                  {"声控功能:", "开"},
                                                                  {"扫描功能:", "开"}}));
}

TEST(OptionsPage, NewWrenDocument) {
    const Image image = MakeDefaultImage(Wren());
    EXPECT_EQ(PageLines(Wren(), image, Language::English), (Lines{{"Time Out Timer:", "1"},
                                                                  {"Squelch Level:", "4"},
                                                                  {"Battery Saver:", "0.4"},
                                                                  {"Vox Gain Level:", "Off"},
                                                                  {"Call Tone:", "1"},
                                                                  {"Step:", "25k"},
                                                                  {"Keypad Lock:", "Manual"},
                                                                  {"Scan Mode:", "TO"},
                                                                  {"LED", "Auto"},
                                                                  {"Mode:", "Memory"},
                                                                  {"Beep:", "On"}}));
    EXPECT_EQ(PageLines(Wren(), image, Language::Chinese), (Lines{{"超时定时器:", "1"},
                                                                  {"静噪电平:", "4"},
                                                                  {"电池省电:", "0.4"},
                                                                  {"声控增益电平:", "关"},
                                                                  {"呼叫铃音:", "1"},
                                                                  {"步长:", "25k"},
                                                                  {"键盘锁定:", "手动"},
                                                                  {"扫描模式:", "TO"},
                                                                  {"LED", "Auto"},
                                                                  {"模式:", "存储"},
                                                                  {"提示音:", "开"}}));
}

TEST(OptionsPage, NewWrenV2Document) {
    const Image image = MakeDefaultImage(V2());
    EXPECT_EQ(PageLines(V2(), image, Language::English), (Lines{{"Time Out Timer:", "1"},
                                                                {"Squelch Level:", "1"},
                                                                {"Beep:", "On"},
                                                                {"Call Tone:", "1"},
                                                                {"Channel Name:", "Off"},
                                                                {"Busy", "Off"},
                                                                {"Scan Mode:", "CO"},
                                                                {"Keypad Lock:", "Manual"},
                                                                {"LED", "Auto"},
                                                                {"Mode:", "Frequency"},
                                                                {"Encoder", "On"},
                                                                {"Vox Gain Level:", "Off"},
                                                                {"Step:", "25k"},
                                                                {"Battery Saver:", "0.4"}}));
    EXPECT_EQ(PageLines(V2(), image, Language::Chinese), (Lines{{"超时定时器:", "1"},
                                                                {"静噪电平:", "1"},
                                                                {"提示音:", "开"},
                                                                {"呼叫铃音:", "1"},
                                                                {"信道名字:", "关"},
                                                                {"繁忙:", "关"},
                                                                {"扫描模式:", "CO"},
                                                                {"键盘锁定:", "手动"},
                                                                {"LED", "Auto"},
                                                                {"模式:", "频率"},
                                                                {"编码器", "开"},
                                                                {"声控增益电平:", "关"},
                                                                {"步长:", "25k"},
                                                                {"电池省电:", "0.4"}}));
}

TEST(OptionsPage, NewWrenV3Document) {
    const Image image = MakeDefaultImage(V3());
    // V3's page adds Priority Scan and Pri-Scanning Time, and names the display and vox lines
    // Channel Display and Voice Sensitivity.
    EXPECT_EQ(PageLines(V3(), image, Language::English), (Lines{{"Time Out Timer:", "1"},
                                                                {"Squelch Level:", "1"},
                                                                {"Beep:", "On"},
                                                                {"Call Tone:", "1"},
                                                                {"Channel Display:", "Off"},
                                                                {"Priority Scan:", "Off"},
                                                                {"Busy", "Off"},
                                                                {"Pri-Scanning Time:", "3s"},
                                                                {"Scan Mode:", "CO"},
                                                                {"Keypad Lock:", "Manual"},
                                                                {"LED", "Auto"},
                                                                {"Mode:", "Frequency"},
                                                                {"Encoder", "On"},
                                                                {"Voice Sensitivity:", "Off"},
                                                                {"Step:", "25k"},
                                                                {"Battery Saver:", "0.4"}}));
    EXPECT_EQ(PageLines(V3(), image, Language::Chinese), (Lines{{"超时定时器:", "1"},
                                                                {"静噪电平:", "1"},
                                                                {"提示音:", "开"},
                                                                {"呼叫铃音:", "1"},
                                                                {"信道显示:", "关"},
                                                                {"优先扫描:", "关"},
                                                                {"繁忙:", "关"},
                                                                {"预扫描时间:", "3s"},
                                                                {"扫描模式:", "CO"},
                                                                {"键盘锁定:", "手动"},
                                                                {"LED", "Auto"},
                                                                {"模式:", "频率"},
                                                                {"编码器", "开"},
                                                                {"声控灵敏度:", "关"},
                                                                {"步长:", "25k"},
                                                                {"电池省电:", "0.4"}}));
}

// Sets the given bytes in a default image and returns the value of the page line with the given
// English label, taken from the same position in the lang page. This requires both languages to
// list their lines in the same order.
std::string PageValue(const ModelVariant& v, const std::vector<std::pair<int, std::uint8_t>>& bytes,
                      std::string_view label, Language lang = Language::English) {
    Image image = MakeDefaultImage(v);
    for (const auto& [offset, value] : bytes) {
        image[offset] = value;
    }
    // Found by its English label; the line of the same place in `lang`.
    const std::vector<OptionsPageLine> en = OptionsPageLines(v, image, Language::English);
    const std::vector<OptionsPageLine> lines = OptionsPageLines(v, image, lang);
    for (std::size_t i = 0; i < en.size() && i < lines.size(); ++i) {
        // Labels match exactly, so the LED, Busy and Encoder lines, which carry no colon, must be
        // asked for without one.
        if (en[i].label == label) {
            return lines[i].value;
        }
    }
    ADD_FAILURE() << "no line " << label;
    return {};
}

TEST(OptionsPage, WrenV3ValueRules) {
    // The page prints values by its own rules rather than the dialog's lists: step 2 prints as
    // 6.5k, where the dialog list has 6.25k.
    EXPECT_EQ(PageValue(V3(), {{0x1FE0, 0}}, "Step:"), "5k");
    EXPECT_EQ(PageValue(V3(), {{0x1FE0, 1}}, "Step:"), "10k");
    EXPECT_EQ(PageValue(V3(), {{0x1FE0, 2}}, "Step:"), "6.5k");
    EXPECT_EQ(PageValue(V3(), {{0x1FE0, 3}}, "Step:"), "12.5k");
    EXPECT_EQ(PageValue(V3(), {{0x1FE0, 0x10}}, "Step:"), "25k"); // whole byte
    // Call Tone 9 prints 1750 and 0 prints Off. 0x1F reads as its low nibble, 15, and prints as a
    // number, though no list goes that far.
    EXPECT_EQ(PageValue(V3(), {{0x1FE5, 9}}, "Call Tone:"), "1750");
    EXPECT_EQ(PageValue(V3(), {{0x1FE5, 0x00}}, "Call Tone:"), "Off");
    EXPECT_EQ(PageValue(V3(), {{0x1FE5, 0x1F}}, "Call Tone:"), "15");
    // Battery Saver prints the low three bits times 0.2: 7 gives 1.4, 5 gives 1.0, and 0xF1 reads
    // 1, giving 0.2. A value of 0 prints Off.
    EXPECT_EQ(PageValue(V3(), {{0x1FE6, 7}}, "Battery Saver:"), "1.4");
    EXPECT_EQ(PageValue(V3(), {{0x1FE6, 5}}, "Battery Saver:"), "1.0");
    EXPECT_EQ(PageValue(V3(), {{0x1FE6, 0xF1}}, "Battery Saver:"), "0.2");
    EXPECT_EQ(PageValue(V3(), {{0x1FE6, 0}}, "Battery Saver:"), "Off");
    EXPECT_EQ(PageValue(V3(), {{0x1FE7, 0x07}}, "Pri-Scanning Time:"), "10s");
    // Other numbers are masked as well: time-out 0xFE prints 3, squelch 0x3A reads its low nibble
    // 10, and voice sensitivity 0xFF reads five bits, 31.
    EXPECT_EQ(PageValue(V3(), {{0x1FC3, 0xFE}}, "Time Out Timer:"), "3");
    EXPECT_EQ(PageValue(V3(), {{0x1FC1, 0x3A}}, "Squelch Level:"), "10");
    EXPECT_EQ(PageValue(V3(), {{0x1FE4, 0xFF}}, "Voice Sensitivity:"), "31");
    EXPECT_EQ(PageValue(V3(), {{0x1FC0, 0xFE}}, "Beep:"), "Off");
    // In 0x3E, inverted bits 7 and 6 are clear, so Channel Display and Busy print On. Bits 4-5 and
    // 2-3 are 11, giving TO and On, and bit 1 gives Auto. In 0x43, mode bits 11 give Memory, bit 6
    // gives Priority Scan On, and clear bit 5 gives Encoder Off.
    const std::vector<std::pair<int, std::uint8_t>> flags{{0x1FE1, 0x3E}, {0x1FE2, 0x43}};
    EXPECT_EQ(PageValue(V3(), flags, "Channel Display:"), "On");
    EXPECT_EQ(PageValue(V3(), flags, "Busy"), "On");
    EXPECT_EQ(PageValue(V3(), flags, "Scan Mode:"), "TO");
    EXPECT_EQ(PageValue(V3(), flags, "Keypad Lock:"), "Auto");
    EXPECT_EQ(PageValue(V3(), flags, "Keypad Lock:", Language::Chinese), "自动");
    EXPECT_EQ(PageValue(V3(), flags, "LED"), "On");
    EXPECT_EQ(PageValue(V3(), flags, "Mode:"), "Memory");
    EXPECT_EQ(PageValue(V3(), flags, "Mode:", Language::Chinese), "存储");
    EXPECT_EQ(PageValue(V3(), flags, "Priority Scan:"), "On");
    EXPECT_EQ(PageValue(V3(), flags, "Encoder"), "Off");
    // With every bit clear, scan mode and LED print their first choice and mode prints Channel.
    EXPECT_EQ(PageValue(V3(), {{0x1FE1, 0x00}}, "Scan Mode:"), "SE");
    EXPECT_EQ(PageValue(V3(), {{0x1FE1, 0x00}}, "LED"), "Off");
    EXPECT_EQ(PageValue(V3(), {{0x1FE2, 0x00}}, "Mode:", Language::Chinese), "信道");
}

TEST(OptionsPage, WrenStepAndCallToneFollowV3Rules) {
    // The Wren and V2 print step and call tone by the same rules as the V3.
    EXPECT_EQ(PageValue(Wren(), {{0xFE0, 2}}, "Step:"), "6.5k");
    EXPECT_EQ(PageValue(Wren(), {{0xFE5, 9}}, "Call Tone:"), "1750");
    EXPECT_EQ(PageValue(V2(), {{0x1FE0, 2}}, "Step:"), "6.5k");
    EXPECT_EQ(PageValue(V2(), {{0x1FE5, 9}}, "Call Tone:"), "1750");
}

TEST(OptionsPage, LarkValueRules) {
    // Lark's page prints the time-out as the low six bits times 15 seconds: 0xA8 reads 40, giving
    // 600s, and 0x7F reads 63, giving 945s, beyond any dialog choice.
    EXPECT_EQ(PageValue(Lark(), {{0x130, 0xA8}}, "Time Out Timer:"), "600s");
    EXPECT_EQ(PageValue(Lark(), {{0x130, 0x7F}}, "Time Out Timer:"), "945s");
    // TOT Pre-Alert prints the low nibble minus one: 1 prints Off whatever the upper nibble, and
    // 0x0B prints 10.
    EXPECT_EQ(PageValue(Lark(), {{0x131, 0xF1}}, "TOT Pre-Alert:"), "Off");
    EXPECT_EQ(PageValue(Lark(), {{0x131, 0x01}}, "TOT Pre-Alert:", Language::Chinese), "关");
    EXPECT_EQ(PageValue(Lark(), {{0x131, 0x0B}}, "TOT Pre-Alert:"), "10");
    EXPECT_EQ(PageValue(Lark(), {{0x134, 0x3A}}, "Sequelch Level:"), "10");
    EXPECT_EQ(PageValue(Lark(), {{0x136, 0xFE}}, "Beep:"), "Off");
    // Vox gain 0 prints Off and 16 prints 16; vox delay 7, past the six texts, still prints 3.0.
    EXPECT_EQ(PageValue(Lark(), {{0x13A, 0xE0}}, "Vox Gain Level:"), "Off");
    EXPECT_EQ(PageValue(Lark(), {{0x13A, 0x10}}, "Vox Gain Level:"), "16");
    EXPECT_EQ(PageValue(Lark(), {{0x13B, 0}}, "Vox Delay Time:"), "0.3");
    EXPECT_EQ(PageValue(Lark(), {{0x13B, 4}}, "Vox Delay Time:"), "2.0");
    EXPECT_EQ(PageValue(Lark(), {{0x13B, 7}}, "Vox Delay Time:"), "3.0");
    // Call Tone at 0x3F0, a page line with no dialog option, prints the whole byte as a number:
    // 0xC8 gives 200.
    EXPECT_EQ(PageValue(Lark(), {{0x3F0, 5}}, "Call Tone:"), "5");
    EXPECT_EQ(PageValue(Lark(), {{0x3F0, 0xC8}}, "Call Tone:"), "200");
    EXPECT_EQ(PageValue(Lark(), {{0x135, 0x00}}, "Battery Saver:"), "Off");
    // Voice 0 prints Off, and both 2 and 3 print English.
    EXPECT_EQ(PageValue(Lark(), {{0x12F, 0x00}}, "Voice Annunciation:"), "Off");
    EXPECT_EQ(PageValue(Lark(), {{0x12F, 0x03}}, "Voice Annunciation:"), "English");
    EXPECT_EQ(PageValue(Lark(), {{0x12F, 0x02}}, "Voice Annunciation:", Language::Chinese), "英文");
    // VOX Function and Scan Function share byte 0x3C7: 0xFE prints VOX Off and Scan On, and 0x01
    // the reverse.
    EXPECT_EQ(PageValue(Lark(), {{0x3C7, 0xFE}}, "VOX Function:"), "Off");
    EXPECT_EQ(PageValue(Lark(), {{0x3C7, 0xFE}}, "Scan Function:"), "On");
    EXPECT_EQ(PageValue(Lark(), {{0x3C7, 0x01}}, "VOX Function:"), "On");
    EXPECT_EQ(PageValue(Lark(), {{0x3C7, 0x01}}, "Scan Function:"), "Off");
}

} // namespace
} // namespace radio
