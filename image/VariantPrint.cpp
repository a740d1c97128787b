// SPDX-License-Identifier: GPL-3.0-or-later
// The options page of the printout of each programmer: its lines in page
// order over the option block's places.
#include "image/VariantParts.h"

namespace radio::variant_parts {

namespace {

using Id = OptionId;

// Shared value texts: Off is used by the Wren time-out and LED lines and by the Lark voice line,
// and On only by the LED line.
constexpr TextPair kPrintOn{"On", "开"};
constexpr TextPair kPrintOff{"Off", "关"};

// Builds a Lookup line from the field, the label, the value texts in page order and the read mask,
// which is 0 unless the caller gives one; every other PrintLine field keeps its default.
PrintLine Lookup(Id field, TextPair label, std::vector<TextPair> values,
                 std::uint8_t readMask = 0) {
    PrintLine p;
    p.field = field;
    p.label = label;
    p.kind = PrintKind::Lookup;
    p.texts = std::move(values);
    p.readMask = readMask;
    return p;
}

// Builds an OnOff line; `inverted` is only stored here, and only ChannelFlag and Busy below pass
// true.
PrintLine OnOff(Id field, TextPair label, bool inverted = false) {
    PrintLine p;
    p.field = field;
    p.label = label;
    p.kind = PrintKind::OnOff;
    p.inverted = inverted;
    return p;
}

// Builds a Number line with offAt -1 unless given; the callers that pass one use 0 (call tone and
// vox gain) or 1 (the Lark pre-alert).
PrintLine Number(Id field, TextPair label, int offAt = -1) {
    PrintLine p;
    p.field = field;
    p.label = label;
    p.kind = PrintKind::Number;
    p.offAt = offAt;
    return p;
}

// Builds a Fifths line with nothing else set; only Battery uses it, so the battery saver prints as
// Fifths on the Wren pages but as OnOff on the Lark page.
PrintLine Fifths(Id field, TextPair label) {
    PrintLine p;
    p.field = field;
    p.label = label;
    p.kind = PrintKind::Fifths;
    return p;
}

// Labels shared by the Lark and Wren pages, so both print the same words for the same option.
constexpr TextPair kTimeOutLabel{"Time Out Timer:", "超时定时器:"};
constexpr TextPair kSquelchLabel{"Squelch Level:", "静噪电平:"};
constexpr TextPair kBeepLabel{"Beep:", "提示音:"};
constexpr TextPair kCallToneLabel{"Call Tone:", "呼叫铃音:"};
constexpr TextPair kBatteryLabel{"Battery Saver:", "电池省电:"};
constexpr TextPair kVoxGainLabel{"Vox Gain Level:", "声控增益电平:"};

// The Wren family's lines, each by its label.
namespace wren_print {

// The mask 0x03 leaves two bits, values 0 to 3, one for each of the four texts.
PrintLine TimeOut() {
    return Lookup(Id::TimeOutTimer, kTimeOutLabel, {kPrintOff, Same("1"), Same("3"), Same("10")},
                  0x03);
}
PrintLine Squelch() {
    return Number(Id::SquelchLevel, kSquelchLabel);
}
PrintLine Beep() {
    return OnOff(Id::Beep, kBeepLabel);
}
PrintLine CallTone() {
    // CallTone is the only line that sets specialAt; it carries offAt 0 together with the special
    // value 9 and its text.
    PrintLine p = Number(Id::CallTone, kCallToneLabel, 0);
    p.specialAt = 9;
    p.specialText = "1750";
    return p;
}
// The caller gives the label because V2 and V3 print the same ChannelName field under different
// words; both get the inverted flag.
PrintLine ChannelFlag(TextPair label) {
    return OnOff(Id::ChannelName, label, true);
}
PrintLine PriorityScan() {
    return OnOff(Id::PriorityScan, {"Priority Scan:", "优先扫描:"});
}
PrintLine Busy() {
    return OnOff(Id::Busy, {"Busy", "繁忙:"}, true);
}
PrintLine PriScanTime() {
    // Four texts under the two-bit mask 0x03, as in TimeOut.
    return Lookup(Id::PriScanningTime, {"Pri-Scanning Time:", "预扫描时间:"},
                  {Same("3s"), Same("5s"), Same("8s"), Same("10s")}, 0x03);
}
PrintLine ScanMode() {
    // Copied from kScanModes, the same table the option dialog lists, so the dialog and the
    // printout show the same mode names.
    return Lookup(Id::ScanMode, {"Scan Mode:", "扫描模式:"},
                  {std::begin(kScanModes), std::end(kScanModes)});
}
PrintLine KeypadLock() {
    return Lookup(Id::KeypadLock, {"Keypad Lock:", "键盘锁定:"},
                  {{"Manual", "手动"}, {"Auto", "自动"}});
}
PrintLine Led() {
    // No mask is passed, so readMask stays 0 for these three texts.
    return Lookup(Id::Led, Same("LED"), {kPrintOff, Same("Auto"), kPrintOn});
}
PrintLine Mode() {
    return Lookup(Id::Mode, {"Mode:", "模式:"},
                  {{"Channel", "信道"}, {"Frequency", "频率"}, {"Memory", "存储"}});
}
PrintLine Encoder() {
    return OnOff(Id::Encoder, {"Encoder", "编码器"});
}
// V3 passes its own label, "Voice Sensitivity", and the other pages pass kVoxGainLabel; the field
// and offAt 0 stay the same.
PrintLine VoxGain(TextPair label) {
    return Number(Id::VoxGainLevel, label, 0);
}
PrintLine Step() {
    // The whole byte, where the dialog shows three bits.
    return Lookup(Id::Step, {"Step:", "步长:"},
                  {Same("5k"), Same("10k"), Same("6.5k"), Same("12.5k"), Same("25k")}, 0xFF);
}
PrintLine Battery() {
    return Fifths(Id::BatterySaver, kBatteryLabel);
}

} // namespace wren_print

} // namespace

// The Lark page is built here rather than from wren_print, because its time-out is a scaled Number
// and not a lookup.
std::vector<PrintLine> LarkPrintLines() {
    // Six bits of the seven the dialog stores.
    PrintLine tot = Number(Id::TimeOutTimer, kTimeOutLabel);
    tot.readMask = 0x3F;
    tot.multiplier = 15;
    tot.suffix = "s";
    // offAt 1 and addend -1 are both set on this one line; no other line sets an addend.
    PrintLine preAlert = Number(Id::TotPreAlert, {"TOT Pre-Alert:", "超时定时器预警:"}, 1);
    preAlert.addend = -1;
    // The page prints in the order of this list.
    return {
        tot,
        preAlert,
        Number(Id::SquelchLevel, {"Sequelch Level:", "静噪电平:"}),
        OnOff(Id::Beep, kBeepLabel),
        Number(Id::VoxGainLevel, kVoxGainLabel, 0),
        Lookup(Id::VoxDelayTime, {"Vox Delay Time:", "声控延时时间:"},
               {Same("0.3"), Same("0.5"), Same("1.0"), Same("1.5"), Same("2.0"), Same("3.0")}),
        Number(Id::CallTone, kCallToneLabel, 0),
        OnOff(Id::BatterySaver, kBatteryLabel),
        Lookup(Id::VoiceAnnunciation, {"Voice Annunciation:", "语音报号:"},
               {kPrintOff, {"Chinese", "中文"}, {"English", "英文"}}),
        OnOff(Id::VoxFunction, {"VOX Function:", "声控功能:"}),
        OnOff(Id::ScanFunction, {"Scan Function:", "扫描功能:"}),
    };
}

// Eleven lines: the battery line comes third, and there is no channel flag, busy or encoder line.
std::vector<PrintLine> WrenPrintLines() {
    using namespace wren_print;
    return {TimeOut(),  Squelch(), Battery(),    VoxGain(kVoxGainLabel),
            CallTone(), Step(),    KeypadLock(), ScanMode(),
            Led(),      Mode(),    Beep()};
}

// Fourteen lines; the channel flag is printed as "Channel Name".
std::vector<PrintLine> WrenV2PrintLines() {
    using namespace wren_print;
    return {TimeOut(),
            Squelch(),
            Beep(),
            CallTone(),
            ChannelFlag({"Channel Name:", "信道名字:"}),
            Busy(),
            ScanMode(),
            KeypadLock(),
            Led(),
            Mode(),
            Encoder(),
            VoxGain(kVoxGainLabel),
            Step(),
            Battery()};
}

// The V2 page with PriorityScan after the channel flag and PriScanTime after Busy, sixteen lines
// in all, with its own labels for the channel flag and the vox gain.
std::vector<PrintLine> WrenV3PrintLines() {
    using namespace wren_print;
    return {TimeOut(),
            Squelch(),
            Beep(),
            CallTone(),
            ChannelFlag({"Channel Display:", "信道显示:"}),
            PriorityScan(),
            Busy(),
            PriScanTime(),
            ScanMode(),
            KeypadLock(),
            Led(),
            Mode(),
            Encoder(),
            VoxGain({"Voice Sensitivity:", "声控灵敏度:"}),
            Step(),
            Battery()};
}

} // namespace radio::variant_parts
