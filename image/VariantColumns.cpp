// SPDX-License-Identifier: GPL-3.0-or-later
// The channel grid's columns of each programmer: headings, widths, editors
// and the record bits behind each choice.
#include "image/VariantParts.h"

#include "image/ChannelRecord.h"

namespace radio::variant_parts {

namespace {

GridColumn LabelColumn() {
    // Column 0 shows the row labels and has no editor or choice items.
    GridColumn c;
    c.heading = {"CH", "信道"};
    c.widthFactor = 0.5;
    c.kind = ColumnKind::Choice;
    c.editor = EditorKind::None;
    return c;
}

GridColumn FrequencyColumn(bool rx) {
    // Both frequency columns are edit boxes; rx picks the receive kind, its heading and its
    // control id.
    GridColumn c;
    c.heading = rx ? TextPair{"Rx Frequency", "接收频率"} : TextPair{"Tx Frequency", "发射频率"};
    c.widthFactor = 1.3;
    c.kind = rx ? ColumnKind::RxFrequency : ColumnKind::TxFrequency;
    c.editor = EditorKind::Edit;
    c.controlId = rx ? 2127 : 2128;
    return c;
}

GridColumn ToneColumn(bool decode) {
    // newChannelItem here indexes the BuildToneList entries, not choice items.
    GridColumn c;
    c.heading =
        decode ? TextPair{"QT/DQT Dec", "QT/DQT解码"} : TextPair{"QT/DQT Enc", "QT/DQT编码"};
    c.widthFactor = 1.1;
    c.kind = decode ? ColumnKind::DecodeTone : ColumnKind::EncodeTone;
    c.editor = EditorKind::DropList;
    c.controlId = decode ? 2132 : 2133;
    c.newChannelItem = 0; // "None"
    return c;
}

GridColumn ChoiceColumn(TextPair heading, double width, int controlId, ChoiceField field,
                        int newChannelItem) {
    // Every column built here is a drop-down list.
    GridColumn c;
    c.heading = heading;
    c.widthFactor = width;
    c.kind = ColumnKind::Choice;
    c.editor = EditorKind::DropList;
    c.controlId = controlId;
    c.choice = std::move(field);
    c.newChannelItem = newChannelItem;
    return c;
}

ChoiceField RecordBits(int byte, int shift, std::uint8_t mask, std::vector<ChoiceItem> items,
                       std::vector<int> shown, std::uint8_t other) {
    // shownItem is indexed by the field value after shifting and masking, so it needs mask + 1
    // entries; `other` is stored for text that matches no item.
    ChoiceField f;
    f.storage = ChoiceField::Storage::RecordBits;
    f.recordByte = byte;
    f.shift = shift;
    f.mask = mask;
    f.items = std::move(items);
    f.shownItem = std::move(shown);
    f.otherCode = other;
    return f;
}

// Wren family: power in byte 12 bits 5-4, 11 shows empty; unknown text stores Low.
GridColumn WrenPowerColumn() {
    // Field value 0 shows item 2 (Low), 1 shows Middle, 2 shows High, and 3 shows empty; High
    // stores 2.
    return ChoiceColumn({"Power", "功率"}, 1.0, 1129,
                        RecordBits(record::kFlags, 4, 0x3,
                                   {{texts::kHigh, 2}, {texts::kMiddle, 1}, {texts::kLow, 0}},
                                   {2, 1, 0, -1}, 0),
                        0);
}

// Wren family: channel lock in byte 12 bit 3. What an unrecognised (empty)
// text stores differs between the programmers.
GridColumn WrenLockColumn(std::uint8_t otherCode) {
    // Value 0 shows item 1 (Unlock) and value 1 shows item 0 (Lock).
    return ChoiceColumn({"Cha Lock", "信道锁定"}, 1.0, 1127,
                        RecordBits(record::kFlags, 3, 0x1, {{texts::kLock, 1}, {texts::kUnlock, 0}},
                                   {1, 0}, otherCode),
                        0);
}

GridColumn WrenScanAddColumn(double width) {
    // Text that matches neither item stores 1 (Yes).
    return ChoiceColumn(
        {"Scan Add", "扫描添加"}, width, 1134,
        RecordBits(record::kFlags, 2, 0x1, {{texts::kYes, 1}, {texts::kNo, 0}}, {1, 0}, 1), 0);
}

} // namespace

std::vector<GridColumn> LarkColumns() {
    // ProgramLark keeps Scan Add as one bit per row in the bitmap at 0x17E rather than in the
    // record. showsInBlankRow lets a set bit show in a row without frequencies, and newChannelItem
    // 1 gives new channels "No".
    ChoiceField scan;
    scan.storage = ChoiceField::Storage::ScanAddBitmap;
    scan.bitmapOffset = 0x17E;
    scan.items = {{texts::kYes, 1}, {texts::kNo, 0}};
    scan.shownItem = {1, 0};
    scan.otherCode = 0;
    scan.showsInBlankRow = true;

    // Power is bit 5 of kMoreFlags and W/N is bit 4. Busy Lock takes two bits from bit 3 of
    // kFlags: value 3 shows QT/DQT like value 2, and unrecognised text stores 2.
    return {
        LabelColumn(),
        FrequencyColumn(true),
        FrequencyColumn(false),
        ToneColumn(true),
        ToneColumn(false),
        ChoiceColumn({"Power", "功率"}, 0.9, 1129,
                     RecordBits(record::kMoreFlags, 5, 0x1, {{texts::kHigh, 1}, {texts::kLow, 0}},
                                {1, 0}, 0),
                     0),
        ChoiceColumn({"Scan Add", "扫描添加"}, 0.9, 1134, scan, 1),
        ChoiceColumn({"Busy Lock", "繁忙锁定"}, 0.9, 1139,
                     RecordBits(record::kFlags, 3, 0x3,
                                {{texts::kOff, 0}, {texts::kCarrier, 1}, {texts::kQtDqt, 2}},
                                {0, 1, 2, 2}, 2),
                     0),
        ChoiceColumn({"W/N", "宽/窄"}, 0.9, 1128,
                     RecordBits(record::kMoreFlags, 4, 0x1,
                                {{texts::kWide, 1}, {texts::kNarrow, 0}}, {1, 0}, 0),
                     0),
    };
}

std::vector<GridColumn> WrenColumns(std::uint8_t lockOtherCode, bool withNames) {
    // A Scan Add width of 0.0 keeps the default width when no names column follows it.
    std::vector<GridColumn> cols{
        LabelColumn(),
        FrequencyColumn(true),
        FrequencyColumn(false),
        ToneColumn(true),
        ToneColumn(false),
        WrenPowerColumn(),
        WrenLockColumn(lockOtherCode),
        WrenScanAddColumn(withNames ? 1.0 : 0.0),
    };
    if (withNames) {
        // The name column is appended last and limited to 6 characters.
        GridColumn name;
        name.heading = {"Cha Name", "信道名字"};
        name.widthFactor = 1.0;
        name.kind = ColumnKind::Name;
        name.editor = EditorKind::Edit;
        name.controlId = 1126;
        name.maxChars = 6;
        cols.push_back(name);
    }
    return cols;
}

} // namespace radio::variant_parts
