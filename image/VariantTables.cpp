// SPDX-License-Identifier: GPL-3.0-or-later
// One table per programmer. Everything here is data; the algorithms that read
// it are shared by all four.
#include "image/Variant.h"
#include "image/VariantParts.h"

namespace radio {

namespace {

using namespace variant_parts;

// Each Wren table passes this label with grid column 6 for its print block.
constexpr TextPair kPrintChannelLock{"Channel Lock:", "信道锁定:"};

// ---- the four tables ----------------------------------------------------

ModelVariant MakeLark() {
    // Every field that MakeLark does not set keeps the value it gets from the value-initialisation
    // here.
    ModelVariant v{};
    v.model = Model::Lark;
    v.family = Family::Lark;
    v.cliName = "lark";
    v.programName = "ProgramLark";
    v.profileFile = "ProgramLark.ini";
    v.languageLibrarySuffix = "Lark";
    v.imageSize = 1024;
    // Offset/value pairs; the highest offset, 0x3F0, still lies inside the 1024-byte image.
    v.defaultBytes = {
        {0x000, 0x00}, {0x001, 0x00}, {0x002, 0x00}, {0x008, 0x00}, {0x009, 0x03}, {0x00A, 0x01},
        {0x00B, 0x00}, {0x00C, 0x02}, {0x00D, 0x00}, {0x00E, 0x24}, {0x00F, 0x11}, {0x12F, 0x01},
        {0x130, 0x04}, {0x131, 0x09}, {0x134, 0x04}, {0x135, 0x01}, {0x136, 0x01}, {0x13A, 0x05},
        {0x13B, 0x02}, {0x160, 0x00}, {0x161, 0x11}, {0x162, 0x09}, {0x163, 0x15}, {0x165, 0x30},
        {0x166, 0x00}, {0x167, 0x30}, {0x168, 0x00}, {0x17E, 0x00}, {0x17F, 0x00}, {0x1B8, 0x50},
        {0x1B9, 0x33}, {0x1BA, 0x32}, {0x1BB, 0x30}, {0x1BC, 0x37}, {0x1BD, 0x33}, {0x1BE, 0xF0},
        {0x1BF, 0x01}, {0x3F0, 0x00},
    };
    v.channelRows = 16;
    v.recordBase = 0x010;
    v.labelWidth = 2;
    v.toneCode = ToneCodeKind::Lark;
    v.rowStyle = RowStyle::BlankWhenRxOrTxMissing;
    v.commitBeforeGridToImage = false;
    v.columns = LarkColumns();
    v.fallbackEditorColumn = 8; // the W/N list
    v.form = {0, 0, 404, 197};
    v.gridRect = {16, 15, 371, 167};
    v.gridHighlight = true;
    v.selectEditTextOnShow = true;
    v.productDialogHelpPerControl = true;
    v.hasScanInformation = true;
    // The seven places of the scan information all lie inside the 0x160-0x168 range that the
    // defaults above fill.
    v.scanLayout = {0x160, 0x161, 0x162, 0x163, 0x164, 0x165, 0x167};
    v.typeOffset = 0x3D2;
    v.bandOffset = 0x3D3;
    v.optionFields = LarkOptionFields();
    v.options = LarkOptions();
    v.optionsDialog = {{0, 0, 271, 121}, {62, 92, 36, 14}, {173, 92, 36, 14}, true, true};
    v.printLines = LarkPrintLines();
    // The numbers are grid column indexes: 8 is the W/N column that fallbackEditorColumn also
    // names. The leading 0 is where V3 uses -1.
    v.printBlock = {0,
                    {{"Scan:", "扫描开关:"}, 6},
                    {{{"Channel Lock:", "信道锁定:"}, 7}, {{"W/N:", "宽/窄:"}, 8}}};
    // Both are set explicitly here, because the Wren family turns them on.
    v.wrenHandshake = false;
    v.waitBeforeEveryWriteData = false;
    // The plan counts 16-byte units, so 60 units read 0x000-0x3BF and the 51 units written cover
    // 0x000-0x32F.
    v.readPlan = {{{0x0000, 60}}};
    v.writePlan = {{{0x0000, 51}}};
    v.dialogProgressMax = 64;
    return v;
}

// Holds the settings the three Wren programmers share; each Make function below starts from it and
// overrides its own fields.
ModelVariant MakeWrenFamily(Model model) {
    ModelVariant v{};
    v.model = model;
    v.family = Family::Wren;
    v.imageSize = 8192;
    v.channelRows = 199;
    v.recordBase = 0x010;
    v.labelWidth = 3;
    v.toneCode = ToneCodeKind::Wren;
    v.rowStyle = RowStyle::BlankWhenRxOrTxMissing;
    v.commitBeforeGridToImage = true;
    v.fallbackEditorColumn = 1; // the Rx edit box
    v.gridHighlight = false;
    v.form = {0, 0, 386, 234};
    v.gridRect = {15, 14, 356, 205};
    v.wrenHandshake = true;
    v.waitBeforeEveryWriteData = true;
    // 256 units of 16 bytes read 0x0000-0x0FFF; the write plan is a copy of it.
    v.readPlan = {{{0x0000, 256}}};
    v.writePlan = v.readPlan;
    v.dialogProgressMax = 256;
    return v;
}

ModelVariant MakeWren() {
    ModelVariant v = MakeWrenFamily(Model::Wren);
    v.cliName = "wren";
    v.programName = "ProgramWren";
    v.profileFile = "ProgramWren.ini";
    v.tileBackgroundFile = false;
    // Wren's window and grid are one unit off the family's, so both rectangles are set again here.
    v.form = {0, 0, 387, 234};
    v.gridRect = {16, 14, 356, 205};
    v.defaultBytes = {{0x00E, 0x00}, {0x00F, 0x00}, {0xFC0, 0x01}, {0xFC1, 0x04},
                      {0xFC3, 0x01}, {0xFE0, 0x04}, {0xFE1, 0x24}, {0xFE2, 0x02},
                      {0xFE4, 0x00}, {0xFE5, 0x01}, {0xFE6, 0x02}};
    // Lock code 1 and no name column; V2 passes 0 and V3 passes true for names.
    v.columns = WrenColumns(1, false);
    // Type and band sit at 0x00E and 0x00F, the first two entries of the defaults above.
    v.typeOffset = 0x00E;
    v.bandOffset = 0x00F;
    // The base 0xFC0 is where the option-block defaults above start.
    v.optionFields = WrenOptionFields(0xFC0);
    v.options = WrenOptions();
    v.optionsDialog = {{0, 0, 271, 142}, {125, 113, 36, 14}, {202, 113, 36, 14}};
    v.printLines = WrenPrintLines();
    v.printBlock = {0, {kPrintChannelLock, 6}, {}};
    return v;
}

ModelVariant MakeWrenV2() {
    ModelVariant v = MakeWrenFamily(Model::WrenV2);
    v.cliName = "wren-v2";
    v.programName = "ProgramWrenV2";
    v.profileFile = "ProgramWrenV2.ini";
    v.languageLibrarySuffix = "WrenV2";
    v.defaultBytes = {{0x1FC1, 0x01}, {0x1FC3, 0x01}, {0x1FDE, 0x00}, {0x1FDF, 0x00},
                      {0x1FE0, 0x04}, {0x1FE1, 0xD4}, {0x1FE2, 0x21}, {0x1FE4, 0x00},
                      {0x1FE5, 0x01}, {0x1FE6, 0x02}, {0x1FE7, 0x00}};
    v.columns = WrenColumns(0, false);
    // 0x1FDE and 0x1FDF are the two offsets the defaults above set to 0.
    v.typeOffset = 0x1FDE;
    v.bandOffset = 0x1FDF;
    v.optionFields = WrenV2V3OptionFields(false);
    v.options = WrenV2V3Options(false);
    v.optionsDialog = {{0, 0, 271, 175}, {61, 148, 36, 14}, {172, 148, 36, 14}};
    v.printLines = WrenV2PrintLines();
    v.printBlock = {0, {kPrintChannelLock, 6}, {}};
    return v;
}

ModelVariant MakeWrenV3() {
    ModelVariant v = MakeWrenFamily(Model::WrenV3);
    v.cliName = "wren-v3";
    v.programName = "ProgramWrenV3";
    v.profileFile = "ProgramWrenV3.ini";
    v.languageLibrarySuffix = "WrenV3";
    v.form = {0, 0, 429, 234};
    v.gridRect = {17, 14, 397, 205};
    v.productDialogHelpPerControl = true;
    v.defaultBytes = {{0x1FC1, 0x01}, {0x1FC3, 0x01}, {0x1FD6, 0x00}, {0x1FD7, 0x00},
                      {0x1FE0, 0x04}, {0x1FE1, 0xD4}, {0x1FE2, 0x21}, {0x1FE4, 0x00},
                      {0x1FE5, 0x01}, {0x1FE6, 0x02}, {0x1FE7, 0x00}};
    // One row more than the family's 199, because the extra "Pr" row comes first, and the records
    // start at 0x000 instead of 0x010.
    v.channelRows = 200;
    v.recordBase = 0x000;
    v.nameBase = 0xC90;
    v.firstRowLabel = "Pr";
    v.rowStyle = RowStyle::BlankWhenRxMissing;
    v.columns = WrenColumns(1, true);
    // The type and band bytes move to 0x1FD6 and 0x1FD7, matching the defaults above.
    v.typeOffset = 0x1FD6;
    v.bandOffset = 0x1FD7;
    v.optionFields = WrenV2V3OptionFields(true);
    v.options = WrenV2V3Options(true);
    v.optionsDialog = {{0, 0, 271, 195}, {61, 165, 36, 14}, {172, 165, 36, 14}};
    v.printLines = WrenV3PrintLines();
    // The "Pr" row prints as channel 0.
    v.printBlock = {-1, {kPrintChannelLock, 6}, {{{"Channel Name:", "信道名字:"}, 8}}};
    // After pair 300 (0x12C0-0x12CF) the plan jumps to the option block.
    v.readPlan = {{{0x0000, 301}, {0x1FC0, 4}}};
    // 301 units cover 0x0000-0x12CF and 4 more cover 0x1FC0-0x1FFF, which gives the progress
    // maximum of 305 below.
    v.writePlan = v.readPlan;
    v.dialogProgressMax = 305;
    return v;
}

} // namespace

// All four tables are built on the first call, whatever model is asked for, and the returned
// references stay valid for the rest of the program's run.
const ModelVariant& VariantFor(Model model) {
    static const ModelVariant lark = MakeLark();
    static const ModelVariant wren = MakeWren();
    static const ModelVariant wrenV2 = MakeWrenV2();
    static const ModelVariant wrenV3 = MakeWrenV3();
    switch (model) {
    case Model::Lark:
        return lark;
    case Model::Wren:
        return wren;
    case Model::WrenV2:
        return wrenV2;
    case Model::WrenV3:
        // WrenV3 and any value outside the switch reach the same return below.
        break;
    }
    return wrenV3;
}

} // namespace radio
