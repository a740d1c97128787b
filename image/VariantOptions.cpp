// SPDX-License-Identifier: GPL-3.0-or-later
// The option block of each programmer: where each option lives (once), then
// the Optional Features dialog's controls over those places.
#include "image/VariantParts.h"

namespace radio::variant_parts {

namespace {

using Id = OptionId;

// The texts of the numbers the lists count through. Lists hold views of
// them, so they live as long as the program.
constexpr std::string_view kNumberTexts[] = {"0", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                             "9", "10", "11", "12", "13", "14", "15", "16"};

// The Time-Out Timer's list of ProgramLark: 15 s to 600 s in steps of 15 s.
constexpr std::string_view kSecondsTexts[] = {
    "15s",  "30s",  "45s",  "60s",  "75s",  "90s",  "105s", "120s", "135s", "150s",
    "165s", "180s", "195s", "210s", "225s", "240s", "255s", "270s", "285s", "300s",
    "315s", "330s", "345s", "360s", "375s", "390s", "405s", "420s", "435s", "450s",
    "465s", "480s", "495s", "510s", "525s", "540s", "555s", "570s", "585s", "600s"};

// Indexes kNumberTexts, so first and last must lie in 0..16; Numbers(0, 9) gives ten items, "0" to
// "9".
std::vector<TextPair> Numbers(int first, int last) {
    std::vector<TextPair> list;
    for (int n = first; n <= last; ++n) {
        list.push_back(Same(kNumberTexts[n]));
    }
    return list;
}

// "Off" (Chinese "关") followed by the numbers first..last.
std::vector<TextPair> OffThenNumbers(int first, int last) {
    // OffThenNumbers(1, 16) gives 17 items, so list index n shows the number n and index 0 shows
    // Off.
    std::vector<TextPair> list{texts::kOff};
    const std::vector<TextPair> numbers = Numbers(first, last);
    list.insert(list.end(), numbers.begin(), numbers.end());
    return list;
}

// Forty items, from index 0 ("15s") to index 39 ("600s").
std::vector<TextPair> Seconds15To600() {
    std::vector<TextPair> list;
    for (std::string_view s : kSecondsTexts) {
        list.push_back(Same(s));
    }
    return list;
}

std::vector<TextPair> ScanModes() {
    return {std::begin(kScanModes), std::end(kScanModes)};
}

OptionField Field(Id id, int offset, int shift, std::uint8_t mask) {
    return {id, offset, shift, mask};
}

// Leaves storeMask at its default of 0xFF, which only WholeByte changes.
OptionDef Option(Id field, TextPair label, OptionRule rule, std::vector<TextPair> choices,
                 int controlId, DialogRect place) {
    OptionDef o;
    o.field = field;
    o.label = label;
    o.rule = rule;
    o.choices = std::move(choices);
    o.controlId = controlId;
    o.place = place;
    return o;
}

// storeMask bounds what a whole-byte store writes: index 12 with mask 0x0F writes 0x0C and clears
// the byte's upper bits.
OptionDef WholeByte(Id field, TextPair label, std::uint8_t storeMask, std::vector<TextPair> choices,
                    int controlId, DialogRect place) {
    OptionDef o = Option(field, label, OptionRule::WholeByte, std::move(choices), controlId, place);
    o.storeMask = storeMask;
    return o;
}

// Check boxes carry no choice list.
OptionDef CheckBox(Id field, TextPair label, int controlId, DialogRect place) {
    return Option(field, label, OptionRule::CheckBox, {}, controlId, place);
}

// The Wren family's choice lists as its own (English) resources hold them,
// with the forms its Chinese language library gives.
const std::vector<TextPair> kOffOn{texts::kOff, {"On", "开"}};
// With the Bits rule, Manual stores 0 and Auto stores 1.
const std::vector<TextPair> kManualAuto{{"Manual", "手动"}, {"Auto", "自动"}};
// With TwoBitChoice, Off, Auto and On store 00, 01 and 10, and a stored 11 shows On.
const std::vector<TextPair> kLedChoices{texts::kOff, {"Auto", "自动"}, {"On", "开"}};
const std::vector<TextPair> kModes{{"Channel", "信道"}, {"Frequency", "频率"}, {"Memory", "存储"}};
const std::vector<TextPair> kSteps{Same("5k"), Same("10k"), Same("6.25k"), Same("12.5k"),
                                   Same("25k")};
const std::vector<TextPair> kSavers{texts::kOff, Same("0.2"), Same("0.4"),
                                    Same("0.6"), Same("0.8"), Same("1.0")};
// Four entries, all reachable through ProgramWren's two-bit Time-Out Timer field.
const std::vector<TextPair> kTimeOuts{texts::kOff, Same("1"), Same("3"), Same("10")};

// Dialog labels of the options, in both languages.
constexpr TextPair kTimeOutTimer{"Time-Out Timer", "超时定时器"};
constexpr TextPair kTotPreAlert{"TOT Pre-Alert", "超时预警"};
constexpr TextPair kSquelchLevel{"Squelch Level", "静噪电平"};
constexpr TextPair kBatterySaver{"Battery Saver", "电池省电"};
constexpr TextPair kBeep{"Beep", "提示音"};
constexpr TextPair kVoxGainLevel{"Vox Gain Level", "声控增益电平"};
constexpr TextPair kVoxDelayTime{"Vox Delay Time", "声控延时"};
constexpr TextPair kVoiceAnnunciation{"Voice Annunciation", "语音提示"};
constexpr TextPair kStep{"Step", "步进"};
constexpr TextPair kKeypadLock{"Keypad Lock", "键盘锁"};
constexpr TextPair kLed{"LED", "指示灯"};
constexpr TextPair kScanMode{"Scan Mode", "扫描模式"};
constexpr TextPair kMode{"Mode", "工作模式"};
constexpr TextPair kCallTone{"Call Tone", "呼叫铃音"};
constexpr TextPair kChannelName{"Channel Name", "信道名称"};
constexpr TextPair kChannelDisplay{"Channel Display", "信道显示"};
constexpr TextPair kBusy{"Busy", "遇忙禁发"};
constexpr TextPair kPriorityScan{"Priority Scan", "优先扫描"};
constexpr TextPair kEncoder{"Encoder", "编码器"};
constexpr TextPair kVoiceSensitivity{"Voice Sensitivity", "声控灵敏度"};
constexpr TextPair kPriScanningTime{"Pri-Scanning Time", "优先扫描时间"};

// Off, then 1 to 8, then 1750: ten items with 1750 at index 9, within the 0x0F mask of the Wren
// family's field.
std::vector<TextPair> CallTones() {
    std::vector<TextPair> list = OffThenNumbers(1, 8);
    list.push_back(Same("1750"));
    return list;
}

// Places of the Wren family's controls: ProgramWren's, with the V2 and V3
// templates' own where they differ.
struct WrenPlaces {
    // The defaults are ProgramWren's places; WrenV2V3Options overwrites all three.
    DialogRect mode{201, 69, 48, 50};
    DialogRect scanMode{201, 87, 48, 50};
    DialogRect beep{44, 112, 27, 10};
};

} // namespace

std::vector<OptionField> LarkOptionFields() {
    // TimeOutTimer's 0x7F mask holds the IndexPlusOne values 1..40, one for each Seconds15To600
    // item. VoxFunction and ScanFunction share byte 0x3C7, at bits 0 and 1.
    return {
        Field(Id::TimeOutTimer, 0x130, 0, 0x7F),
        Field(Id::TotPreAlert, 0x131, 0, 0x0F),
        Field(Id::SquelchLevel, 0x134, 0, 0x0F),
        Field(Id::BatterySaver, 0x135, 0, 0x01),
        Field(Id::Beep, 0x136, 0, 0x01),
        Field(Id::VoxGainLevel, 0x13A, 0, 0x1F),
        Field(Id::VoxDelayTime, 0x13B, 0, 0x07),
        Field(Id::VoiceAnnunciation, 0x12F, 0, 0x03),
        // Outside the transferred ranges: printed, edited by no dialog.
        Field(Id::CallTone, 0x3F0, 0, 0xFF),
        Field(Id::VoxFunction, 0x3C7, 0, 0x01),
        Field(Id::ScanFunction, 0x3C7, 1, 0x01),
    };
}

// The Wren family's common fields over a block at `base`: 0xFC0 in
// ProgramWren, 0x1FC0 in ProgramWrenV2 and V3.
std::vector<OptionField> WrenOptionFields(int base) {
    // Offsets are relative to base. KeypadLock, Led and ScanMode share base + 0x21 at bit 1, bits
    // 2-3 and bits 4-5, so at base 0xFC0 Led lives in byte 0xFE1.
    return {
        Field(Id::Beep, base + 0x00, 0, 0x01),
        Field(Id::SquelchLevel, base + 0x01, 0, 0x0F),
        Field(Id::TimeOutTimer, base + 0x03, 0, 0x03),
        Field(Id::Step, base + 0x20, 0, 0x07),
        Field(Id::KeypadLock, base + 0x21, 1, 0x01),
        Field(Id::Led, base + 0x21, 2, 0x03),
        Field(Id::ScanMode, base + 0x21, 4, 0x03),
        Field(Id::Mode, base + 0x22, 0, 0x03),
        Field(Id::VoxGainLevel, base + 0x24, 0, 0x1F),
        Field(Id::CallTone, base + 0x25, 0, 0x0F),
        Field(Id::BatterySaver, base + 0x26, 0, 0x07),
    };
}

std::vector<OptionField> WrenV2V3OptionFields(bool v3) {
    // V2 and V3 keep the same relative layout at 0x1FC0.
    std::vector<OptionField> fields = WrenOptionFields(0x1FC0);
    for (OptionField& f : fields) {
        if (f.id == Id::TimeOutTimer) {
            f.mask = 0x0F; // a whole-byte option here: the dialog shows the low nibble
        }
    }
    // 0x1FE1 is base + 0x21, so Channel Name (bit 7) and Busy (bit 6) share the byte of
    // KeypadLock, Led and ScanMode. 0x1FE2 is base + 0x22, which holds Mode in bits 0-1 beside
    // Encoder at bit 5.
    fields.push_back(Field(Id::ChannelName, 0x1FE1, 7, 0x01));
    fields.push_back(Field(Id::Busy, 0x1FE1, 6, 0x01));
    fields.push_back(Field(Id::Encoder, 0x1FE2, 5, 0x01));
    if (v3) {
        // Only V3 has Priority Scan, at bit 6 of 0x1FE2, and Pri-Scanning Time, at base + 0x27.
        fields.push_back(Field(Id::PriorityScan, 0x1FE2, 6, 0x01));
        fields.push_back(Field(Id::PriScanningTime, 0x1FE7, 0, 0x07));
    }
    return fields;
}

std::vector<OptionDef> LarkOptions() {
    // IndexPlusOne stores index + 1: 15s stores 1, 600s stores 40, and TOT Pre-Alert's Off stores
    // 1. The Bits options store their index as is: squelch 0..9 in four bits, voice annunciation
    // 0..2 in two.
    return {
        Option(Id::TimeOutTimer, kTimeOutTimer, OptionRule::IndexPlusOne, Seconds15To600(), 1118,
               {83, 15, 48, 50}),
        Option(Id::TotPreAlert, kTotPreAlert, OptionRule::IndexPlusOne, OffThenNumbers(1, 10), 1130,
               {83, 34, 48, 50}),
        Option(Id::SquelchLevel, kSquelchLevel, OptionRule::Bits, Numbers(0, 9), 1116,
               {204, 34, 48, 55}),
        CheckBox(Id::BatterySaver, kBatterySaver, 1005, {82, 73, 52, 9}),
        CheckBox(Id::Beep, kBeep, 1016, {41, 73, 27, 10}),
        Option(Id::VoxGainLevel, kVoxGainLevel, OptionRule::Bits, OffThenNumbers(1, 16), 1121,
               {83, 52, 48, 50}),
        Option(Id::VoxDelayTime, kVoxDelayTime, OptionRule::Bits,
               {Same("0.3"), Same("0.5"), Same("1.0"), Same("1.5"), Same("2.0"), Same("3.0")}, 1123,
               {204, 52, 48, 50}),
        Option(Id::VoiceAnnunciation, kVoiceAnnunciation, OptionRule::Bits,
               {texts::kOff, {"Chinese", "中文"}, {"English", "英文"}}, 1117, {204, 15, 48, 50}),
    };
}

std::vector<OptionDef> WrenOptions() {
    const WrenPlaces at;
    // The Bits rule writes the index into the field and keeps the byte's other bits, so Step's
    // 0..4 stays within its three bits.
    return {
        CheckBox(Id::Beep, kBeep, 1016, at.beep),
        Option(Id::SquelchLevel, kSquelchLevel, OptionRule::Bits, Numbers(0, 9), 1116,
               {201, 51, 48, 55}),
        Option(Id::TimeOutTimer, kTimeOutTimer, OptionRule::Bits, kTimeOuts, 1118,
               {83, 69, 48, 50}),
        Option(Id::Step, kStep, OptionRule::Bits, kSteps, 1117, {201, 15, 48, 50}),
        Option(Id::KeypadLock, kKeypadLock, OptionRule::Bits, kManualAuto, 1121, {83, 51, 48, 50}),
        Option(Id::Led, kLed, OptionRule::TwoBitChoice, kLedChoices, 1119, {83, 15, 48, 50}),
        Option(Id::ScanMode, kScanMode, OptionRule::TwoBitChoice, ScanModes(), 1126, at.scanMode),
        Option(Id::Mode, kMode, OptionRule::TwoBitChoice, kModes, 1128, at.mode),
        Option(Id::VoxGainLevel, kVoxGainLevel, OptionRule::Bits, OffThenNumbers(1, 16), 1122,
               {83, 87, 48, 47}),
        Option(Id::CallTone, kCallTone, OptionRule::Bits, CallTones(), 1130, {201, 33, 48, 50}),
        Option(Id::BatterySaver, kBatterySaver, OptionRule::Bits, kSavers, 1120, {83, 33, 48, 50}),
    };
}

std::vector<OptionDef> WrenV2V3Options(bool v3) {
    WrenPlaces at;
    // V2 moves Mode and Scan Mode, and V3 also places Scan Mode and Beep lower.
    at.mode = {201, 87, 48, 50};
    at.scanMode = v3 ? DialogRect{201, 123, 48, 50} : DialogRect{83, 124, 48, 50};
    at.beep = v3 ? DialogRect{174, 141, 27, 10} : DialogRect{173, 123, 27, 10};
    // WholeByte options read through the field mask, but a store replaces the whole byte with
    // index & storeMask. Channel Name and Busy use InvertedFlag, so "On" stores 0.
    std::vector<OptionDef> list{
        CheckBox(Id::Beep, kBeep, 1016, at.beep),
        WholeByte(Id::SquelchLevel, kSquelchLevel, 0x0F, Numbers(0, 9), 1116, {201, 51, 48, 55}),
        WholeByte(Id::TimeOutTimer, kTimeOutTimer, 0x0F, kTimeOuts, 1118, {83, 69, 48, 50}),
        WholeByte(Id::Step, kStep, 0x0F, kSteps, 1117, {201, 15, 48, 50}),
        Option(Id::ChannelName, v3 ? kChannelDisplay : kChannelName, OptionRule::InvertedFlag,
               kOffOn, v3 ? 1124 : 1123,
               v3 ? DialogRect{83, 123, 48, 50} : DialogRect{83, 105, 48, 47}),
        Option(Id::Busy, kBusy, OptionRule::InvertedFlag, kOffOn, 1127, {201, 105, 48, 50}),
        Option(Id::ScanMode, kScanMode, OptionRule::TwoBitChoice, ScanModes(), 1126, at.scanMode),
        Option(Id::Led, kLed, OptionRule::TwoBitChoice, kLedChoices, 1119, {83, 15, 48, 50}),
        Option(Id::KeypadLock, kKeypadLock, OptionRule::Bits, kManualAuto, 1121, {83, 51, 48, 50}),
    };
    if (v3) {
        // V3 gives its Channel Display control id 1124 and reuses 1123 for Priority Scan, near
        // V2's Channel Name place.
        list.push_back(Option(Id::PriorityScan, kPriorityScan, OptionRule::Bits, kOffOn, 1123,
                              {83, 105, 48, 50}));
    }
    // Appending in this sequence keeps the list in dialog order with or without Priority Scan.
    list.push_back(
        Option(Id::Encoder, kEncoder, OptionRule::Bits, kOffOn, 1129, {201, 69, 48, 50}));
    list.push_back(Option(Id::Mode, kMode, OptionRule::TwoBitChoice, kModes, 1128, at.mode));
    // Vox Gain keeps five bits, so index 16 stores 0x10; V3 changes only its label.
    list.push_back(WholeByte(Id::VoxGainLevel, v3 ? kVoiceSensitivity : kVoxGainLevel, 0x1F,
                             OffThenNumbers(1, 16), 1122, {83, 87, 48, 47}));
    // Call Tone index 9 (1750) stores 0x09.
    list.push_back(WholeByte(Id::CallTone, kCallTone, 0x0F, CallTones(), 1130, {201, 33, 48, 50}));
    list.push_back(
        WholeByte(Id::BatterySaver, kBatterySaver, 0x0F, kSavers, 1120, {83, 33, 48, 50}));
    if (v3) {
        // Four items, so indices 0..3 are stored whole, within the field's three-bit mask.
        list.push_back(WholeByte(Id::PriScanningTime, kPriScanningTime, 0x0F,
                                 {Same("3s"), Same("5s"), Same("8s"), Same("10s")}, 1125,
                                 {83, 141, 48, 50}));
    }
    return list;
}

} // namespace radio::variant_parts
