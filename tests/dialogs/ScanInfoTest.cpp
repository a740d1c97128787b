// SPDX-License-Identifier: GPL-3.0-or-later
// The scan settings' rules over every value the radio can hold: what is
// shown reads back as the same byte, spins walk the 0.05 grid without
// skipping or sticking, and OK never stores a byte outside the radio's range.
#include "dialogs/ScanInfo.h"

#include "image/MemoryImage.h"
#include "image/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace radio;

TEST(ScanInfo, EveryLookBackStepShowsAndStoresAsItsOwnByte) {
    // Bytes 1 to 91 are the whole range; byte 9, for example, shows as "0.9".
    for (int byte = 1; byte <= 91; ++byte) {
        const double t = LookBackOfByte(byte);
        double typed = 0.0;
        // What the dialog shows, typed back in, is the same step.
        ASSERT_TRUE(ParseDialogNumber(FormatLookBack(t), typed)) << byte;
        EXPECT_EQ(LookBackByte(typed), byte) << FormatLookBack(t);
        // CorrectLookBack must leave a value that is already on the grid where it is.
        EXPECT_EQ(LookBackByte(CorrectLookBack(typed)), byte) << FormatLookBack(t);
        // One click up and one down walk to the neighbours (wrapping at the ends).
        EXPECT_EQ(LookBackByte(SpinLookBack(t, 1)), byte == 91 ? 1 : byte + 1) << byte;
        EXPECT_EQ(LookBackByte(SpinLookBack(t, -1)), byte == 1 ? 91 : byte - 1) << byte;
    }
    EXPECT_EQ(FormatLookBack(LookBackOfByte(9)), "0.9");
    // A spin down from 0.55 lands on 0.5, shown without a trailing zero. 0.57 is pulled onto the
    // grid at 0.55, and inputs beyond the ends become 0.5 or 5.0.
    EXPECT_EQ(FormatLookBack(SpinLookBack(0.55, -1)), "0.5");
    EXPECT_EQ(FormatLookBack(CorrectLookBack(0.57)), "0.55");
    EXPECT_EQ(CorrectLookBack(7.0), 5.0);
    EXPECT_EQ(CorrectLookBack(0.1), 0.5);
}

TEST(ScanInfo, TimersWrapOnSpinsAndClampWhenLeft) {
    // Timer values run from 0 to 300. A spin past either end wraps to the other end, while a typed
    // value outside the range is clamped.
    EXPECT_EQ(SpinTimer(300, 1), 0);
    EXPECT_EQ(SpinTimer(0, -1), 300);
    EXPECT_EQ(SpinTimer(48, 1), 49);
    EXPECT_EQ(CorrectTimer(1000), 300);
    EXPECT_EQ(CorrectTimer(-3), 0);
    int v = 0;
    // Only a plain integer is taken: empty text and exponent forms are refused, but surrounding
    // spaces are allowed.
    EXPECT_FALSE(ParseDialogInteger("", v));
    EXPECT_FALSE(ParseDialogInteger("1e3", v));
    EXPECT_TRUE(ParseDialogInteger(" 258 ", v));
    EXPECT_EQ(v, 258);
}

TEST(ScanInfo, OkStoresNothingBeyondTheRadiosRangeAndKeepsWhatShowsNoChoice) {
    const ModelVariant& lark = VariantFor(Model::Lark);
    Image image = MakeDefaultImage(lark);
    ScanValues values = LoadScanValues(image, VariantFor(Model::Lark));
    EXPECT_EQ(values.revert, -1); // a new document has none chosen
    // Every value set here is outside the radio's range. 131 and -2 are clamped to look-back bytes
    // 91 and 1, and 70000 to the timer's 300, stored low byte first at 0x165 as 0x2C, 0x01. 258 =
    // 0x0102 is written as 0x02 then 0x01.
    values.lookBackA = 131.0;
    values.lookBackB = -2.0;
    values.dropoutDelay = 70000;
    values.txDwell = 258;
    ASSERT_TRUE(StoreScanValues(lark, image, values));
    EXPECT_EQ(image[0x162], 91);
    EXPECT_EQ(image[0x163], 1);
    EXPECT_EQ(image[0x165] | (image[0x166] << 8), 300);
    EXPECT_EQ(image[0x167], 0x02);
    EXPECT_EQ(image[0x168], 0x01);
    // A revert of -1 writes nothing, so the 0xFF of the new image stays.
    EXPECT_EQ(image[0x164], 0xFF);

    // Selected with a stored revert beyond its two entries: it stays.
    image[0x160] = 2;
    image[0x164] = 0xFF;
    // Priority byte 2 with revert byte 0xFF loads as revert -1, and storing that again must not
    // replace the 0xFF.
    values = LoadScanValues(image, VariantFor(Model::Lark));
    EXPECT_EQ(values.revert, -1);
    ASSERT_TRUE(StoreScanValues(lark, image, values));
    EXPECT_EQ(image[0x164], 0xFF);
}

TEST(ScanInfo, SetFieldActsAsTheDialogAndNamesWhatItTakes) {
    ScanValues values =
        LoadScanValues(MakeDefaultImage(VariantFor(Model::Lark)), VariantFor(Model::Lark));
    std::string error;
    // On a default document, Look Back Time A is refused with a message that names "Fixed".
    EXPECT_FALSE(SetScanField(values, "Look Back Time A", "1.5", error));
    EXPECT_NE(error.find("Fixed"), std::string::npos) << error;
    // Field names and choices match regardless of case and also in Chinese. The channel value is
    // trimmed of its leading space, and 17 is refused.
    ASSERT_TRUE(SetScanField(values, "priority", "fixed", error)) << error;
    EXPECT_EQ(values.revert, 0);
    ASSERT_TRUE(SetScanField(values, "优先信道", " 5", error)) << error;
    EXPECT_EQ(values.priorityChannel, "5");
    EXPECT_FALSE(SetScanField(values, "Priority Channel", "17", error));
    ASSERT_TRUE(SetScanField(values, "Look Back Time B", "0.57", error)) << error;
    EXPECT_EQ(FormatLookBack(values.lookBackB), "0.55");
    EXPECT_FALSE(SetScanField(values, "Revert Channel", "Sometimes", error));
    // The refusal lists the accepted choices in quotes, and an unknown field name gets a list of
    // the field names.
    EXPECT_NE(error.find("\"Priority+Talk back\""), std::string::npos) << error;
    ASSERT_TRUE(SetScanField(values, "Revert Channel", "优先+当前通话", error)) << error;
    // The Chinese choice selects index 3.
    EXPECT_EQ(values.revert, 3);
    EXPECT_FALSE(SetScanField(values, "Dropout Delay Time", "-1", error));
    EXPECT_FALSE(SetScanField(values, "Volume", "3", error));
    EXPECT_NE(error.find("\"Tx Dwell Time\""), std::string::npos) << error;
    EXPECT_TRUE(IsScanPriorityField("PRIORITY"));
    // Only the priority setting itself matches, in any case, and not a longer name that starts
    // with "Priority".
    EXPECT_FALSE(IsScanPriorityField("Priority Channel"));
}

// The dialog reads and stores where the table says, and nowhere else.
TEST(ScanInfo, LoadAndStoreFollowTheTablesLayout) {
    ModelVariant moved = VariantFor(Model::Lark);
    const ScanLayout was = moved.scanLayout;
    const int shift = 0x40;
    // Every layout field is moved by 0x40 on a copy of the Lark variant, and the default image is
    // built from the moved copy.
    for (int* field :
         {&moved.scanLayout.priority, &moved.scanLayout.priorityChannel,
          &moved.scanLayout.lookBackA, &moved.scanLayout.lookBackB, &moved.scanLayout.revert,
          &moved.scanLayout.dropout, &moved.scanLayout.txDwell}) {
        *field += shift;
    }
    const ScanLayout& at = moved.scanLayout;
    Image image = MakeDefaultImage(moved);
    // Setting byte 3 of channel 3's record to 0x01 makes channel 3 programmed, so priority channel
    // 3 loads as " 3".
    image[static_cast<std::size_t>(moved.RecordOffset(3)) + 3] = 0x01; // channel 3 programmed
    image[static_cast<std::size_t>(at.priority)] = 1;
    image[static_cast<std::size_t>(at.priorityChannel)] = 3;
    image[static_cast<std::size_t>(at.lookBackA)] = 11;
    image[static_cast<std::size_t>(at.lookBackB)] = 21;
    image[static_cast<std::size_t>(at.revert)] = 2;
    // The dropout bytes hold 0x012C, low byte first.
    image[static_cast<std::size_t>(at.dropout)] = 0x2C; // 300
    image[static_cast<std::size_t>(at.dropout) + 1] = 0x01;
    image[static_cast<std::size_t>(at.txDwell)] = 7;
    image[static_cast<std::size_t>(at.txDwell) + 1] = 0;

    ScanValues values = LoadScanValues(image, moved);
    EXPECT_EQ(values.priority, 1);
    EXPECT_EQ(values.priorityChannel, " 3");
    EXPECT_EQ(values.lookBackA, LookBackOfByte(11));
    EXPECT_EQ(values.lookBackB, LookBackOfByte(21));
    EXPECT_EQ(values.revert, 2);
    EXPECT_EQ(values.dropoutDelay, 300);
    EXPECT_EQ(values.txDwell, 7);

    // A snapshot taken before storing. Afterwards the old span, from the old priority place
    // through the high byte of the old Tx dwell, must match it.
    const Image before = image;
    values.txDwell = 258;
    ASSERT_TRUE(StoreScanValues(moved, image, values));
    EXPECT_EQ(image[static_cast<std::size_t>(at.txDwell)], 0x02);
    EXPECT_EQ(image[static_cast<std::size_t>(at.txDwell) + 1], 0x01);
    // The table's own places are left alone.
    for (int offset = was.priority; offset <= was.txDwell + 1; ++offset) {
        EXPECT_EQ(image[static_cast<std::size_t>(offset)], before[static_cast<std::size_t>(offset)])
            << offset;
    }
}

} // namespace
