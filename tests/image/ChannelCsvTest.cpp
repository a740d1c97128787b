// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChannelCsv.h"
#include "ChannelGrid.h"
#include "ToneCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace radio {
namespace {

using Strings = std::vector<std::string>;

// Test names from the variant table ("ProgramLark", ...).
std::string ModelName(Model m) {
    // Builds a std::string from the variant's programName so the suite-name generator below can
    // append a language suffix to it.
    return std::string(VariantFor(m).programName);
}

// ---------------------------------------------------------------------------
// RFC 4180 reading and writing

CsvRows Parse(std::string_view text) {
    // Meant for input the caller treats as well formed: a refusal becomes a non-fatal failure
    // carrying the parser's message, and the rows are still returned so the caller's comparison
    // reports what came out.
    CsvRows rows;
    std::string error;
    EXPECT_TRUE(ParseCsv(text, rows, error)) << error;
    return rows;
}

TEST(Csv, ReadsPlainQuotedAndMultiLineFields) {
    // A record ends at CRLF or at a bare LF, and text without a final line end still closes its
    // last record, so both inputs give the same two rows.
    EXPECT_EQ(Parse("a,b\r\nc,d\r\n"), (CsvRows{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(Parse("a,b\nc,d"), (CsvRows{{"a", "b"}, {"c", "d"}}));
    // Two separators make three empty fields, so a trailing comma is never dropped.
    EXPECT_EQ(Parse(",,\r\n"), (CsvRows{{"", "", ""}}));
    // Inside quotes, a doubled quote reads as one quote and a comma is plain text; a quoted pair
    // with nothing between is an empty field.
    EXPECT_EQ(Parse("\"x,y\",\"he said \"\"hi\"\"\",\"\"\r\n"),
              (CsvRows{{"x,y", "he said \"hi\"", ""}}));
    // Line breaks inside quotes stay in the field byte for byte, CR included, and do not end the
    // record.
    EXPECT_EQ(Parse("\"line1\r\nline2\",z\nw,\"a\nb\"\n"),
              (CsvRows{{"line1\r\nline2", "z"}, {"w", "a\nb"}}));
    // A leading UTF-8 byte order mark is dropped rather than becoming part of the first field.
    EXPECT_EQ(Parse("\xEF\xBB\xBF"
                    "CH,1\r\n"),
              (CsvRows{{"CH", "1"}}));
    EXPECT_EQ(Parse("信道,无\r\n"), (CsvRows{{"信道", "无"}}));
    // Empty input gives no rows at all, not one row with one empty field.
    EXPECT_TRUE(Parse("").empty());
}

TEST(Csv, RefusesBrokenQuotesNamingTheLine) {
    CsvRows rows;
    std::string error;
    EXPECT_FALSE(ParseCsv("a,\"bc\r\nd", rows, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(ParseCsv("a\r\nb\r\n\"c,d\r\n", rows, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    error.clear();
    // Text that follows a closing quote in the same field is refused too.
    EXPECT_FALSE(ParseCsv("a,\"b\"c\r\n", rows, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(Csv, WritesCrlfAndQuotesOnlyWhatNeedsIt) {
    // Every row, the last included, ends with CRLF, and empty fields are written with nothing
    // between the commas.
    EXPECT_EQ(FormatCsv({{"a", "b"}, {"", ""}}), "a,b\r\n,\r\n");
    // Only a comma, quote, LF or CR forces quoting; UTF-8 text and a leading space stay bare, so a
    // row label such as " 1" is written as it is.
    EXPECT_EQ(FormatCsv({{"x,y", "q\"q", "l\nm", "r\rs", "信道", " 1"}}),
              "\"x,y\",\"q\"\"q\",\"l\nm\",\"r\rs\",信道, 1\r\n");
}

TEST(Csv, FormatThenParseIsTheIdentity) {
    const CsvRows rows{{"CH", "Rx Frequency", "a \"quoted\" text"},
                       {" 1", "145.00000", "comma, inside"},
                       {"", "", "two\r\nlines"},
                       {"\"", "\"\"", ",\n,"}};
    // Formatting and then parsing gives back the same rows, including fields that hold only quotes
    // and fields with CRLF inside.
    EXPECT_EQ(Parse(FormatCsv(rows)), rows);
}

// ---------------------------------------------------------------------------
// Export and import of the channel table

// An image with random bytes everywhere, except that frequencies stay below
// 1000 MHz and tone fields hold a tone of the list or none: whatever the grid
// shows of it must be importable.
Image ExportableImage(const ModelVariant& v, std::uint32_t seed) {
    // A fixed seed makes each image repeatable, so a failure can be reproduced from the seed the
    // test reports.
    std::mt19937 rng(seed);
    auto byte = [&] { return static_cast<std::uint8_t>(rng()); };
    Image image(v.imageSize);
    for (auto& b : image) {
        b = byte();
    }
    const std::vector<std::string> tones = BuildToneList(v.toneCode, Language::English);
    for (int r = 1; r <= v.channelRows; ++r) {
        std::uint8_t* rec = &image[v.RecordOffset(r)];
        // Bytes 3 and 7 are the top bytes of the receive and transmit frequencies. One pick in
        // eight writes 0xFF and one writes 0x00; the other six keep the byte below 0x90.
        for (int top : {3, 7}) {
            const unsigned pick = rng() % 8;
            rec[top] = pick == 0   ? 0xFF
                       : pick == 1 ? 0x00
                                   : static_cast<std::uint8_t>(rng() % 0x90);
        }
        // Bytes 8-9 and 10-11 hold the decode and encode tones, low byte first. Two picks in six
        // set only the high byte, to 0xFF or to 0x00; the rest store a tone from the list.
        for (int t : {8, 10}) {
            const unsigned pick = rng() % 6;
            if (pick == 0) {
                rec[t + 1] = 0xFF;
            } else if (pick == 1) {
                rec[t + 1] = 0x00;
            } else {
                // Indexing from 1 skips entry 0 of the tone list, which RealisticImage stores as
                // 0xFF 0xFF. The list must have at least two entries, or the modulo divides by
                // zero.
                const ToneBytes b = EncodeTone(v.toneCode, tones[1 + rng() % (tones.size() - 1)]);
                rec[t] = b.low;
                rec[t + 1] = b.high;
            }
        }
    }
    return image;
}

Image ViaGrid(const ModelVariant& v, Image image, Language lang) {
    // Gives the bytes a save would produce: fill a grid from the image, then write the grid back
    // over that same image, so bytes that no cell covers keep their values.
    CellTable t = MakeChannelTable(v, lang);
    ImageToGrid(v, image, t, lang);
    GridToImage(v, t, image);
    return image;
}

// The parameters are a model and the grid language; every pairing of the four models with the two
// languages is instantiated below.
class ChannelCsv : public ::testing::TestWithParam<std::tuple<Model, Language>> {
protected:
    const ModelVariant& V() const { return VariantFor(std::get<0>(GetParam())); }
    Language Lang() const { return std::get<1>(GetParam()); }
};

TEST_P(ChannelCsv, ExportHasTheGridLayout) {
    const ModelVariant& v = V();
    Image image = ExportableImage(v, 21);
    const Image before = image;
    const std::string csv = ExportChannelCsv(v, image, Lang());
    EXPECT_EQ(image, before);
    // The Chinese heading is compared over 7 bytes because each of its two characters takes three
    // bytes in UTF-8, plus one for the comma.
    EXPECT_EQ(csv.substr(0, Lang() == Language::English ? 3 : 7),
              Lang() == Language::English ? "CH," : "信道,");
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");

    // The grid is built separately from the same image, so each CSV cell, heading row and row
    // labels included, can be checked against the text the grid shows.
    CellTable t = MakeChannelTable(v, Lang());
    ImageToGrid(v, image, t, Lang());
    const CsvRows rows = Parse(csv);
    ASSERT_EQ(static_cast<int>(rows.size()), v.Rows());
    for (int r = 0; r < v.Rows(); ++r) {
        ASSERT_EQ(static_cast<int>(rows[r].size()), v.Cols()) << "row " << r;
        for (int c = 0; c < v.Cols(); ++c) {
            EXPECT_EQ(rows[r][c], t.TextMatrix(r, c)) << "row " << r << " col " << c;
        }
    }
    // Row labels keep their padding spaces through export and parse, because the writer leaves
    // them unquoted.
    EXPECT_EQ(rows[1][0], v.RowLabel(1));
    // The last label is the highest channel: 16 for Lark and 199 for every other model.
    EXPECT_EQ(rows.back()[0], v.model == Model::Lark ? "16" : "199");
}

TEST_P(ChannelCsv, ImportOfAnExportGivesTheBytesOfASave) {
    const ModelVariant& v = V();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const Image original = ExportableImage(v, seed);
        const std::string csv = ExportChannelCsv(v, original, Lang());
        // The import starts from a copy of the exported image, as ViaGrid does, so bytes that no
        // column covers are equal on both sides and any difference comes from the imported cells.
        Image imported = original;
        std::string error;
        ASSERT_TRUE(ImportChannelCsv(v, csv, imported, error)) << error;
        EXPECT_EQ(imported, ViaGrid(v, original, Lang())) << "seed " << seed;
    }
    // A new document too, written in the other language.
    const Image fresh = MakeDefaultImage(v);
    const Language other = Lang() == Language::English ? Language::Chinese : Language::English;
    Image imported = fresh;
    std::string error;
    ASSERT_TRUE(ImportChannelCsv(v, ExportChannelCsv(v, fresh, other), imported, error)) << error;
    EXPECT_EQ(imported, ViaGrid(v, fresh, Lang()));
}

// Suite names join the program name with a language suffix, such as ProgramLark_English.
INSTANTIATE_TEST_SUITE_P(
    AllModels, ChannelCsv,
    ::testing::Combine(::testing::Values(Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3),
                       ::testing::Values(Language::English, Language::Chinese)),
    [](const auto& info) {
        return ModelName(std::get<0>(info.param)) +
               (std::get<1>(info.param) == Language::English ? "_English" : "_Chinese");
    });

// The export of a new document, as rows to edit.
CsvRows FreshRows(const ModelVariant& v) {
    // Row 0 is the heading and row n is grid row n.
    return Parse(ExportChannelCsv(v, MakeDefaultImage(v), Language::English));
}

// Imports `rows` over a random image; expects a refusal that names all of
// `mentions` and leaves the image untouched.
void ExpectRefused(const ModelVariant& v, const CsvRows& rows, const Strings& mentions) {
    // Any byte that a refused import wrote into this seeded random image would show in the
    // comparison at the end.
    Image image = ExportableImage(v, 99);
    const Image before = image;
    std::string error;
    EXPECT_FALSE(ImportChannelCsv(v, FormatCsv(rows), image, error));
    EXPECT_FALSE(error.empty());
    for (const std::string& m : mentions) {
        EXPECT_NE(error.find(m), std::string::npos) << "\"" << m << "\" not in: " << error;
    }
    EXPECT_EQ(image, before);
}

TEST(ChannelCsvImport, RefusesTheWrongShape) {
    for (const ModelVariant* v : AllVariants()) {
        SCOPED_TRACE(std::string(v->programName));
        CsvRows rows = FreshRows(*v);
        CsvRows fewer = rows;
        fewer.pop_back();
        ExpectRefused(*v, fewer, {});
        CsvRows more = rows;
        more.push_back(rows.back());
        ExpectRefused(*v, more, {});
        CsvRows shortRow = rows;
        shortRow[5].pop_back();
        ExpectRefused(*v, shortRow, {"line 6"});
        CsvRows longRow = rows;
        longRow[5].push_back("");
        ExpectRefused(*v, longRow, {"line 6"});
        CsvRows shortHeading = rows;
        shortHeading[0].pop_back();
        // The heading row's width is checked too, though its texts are not, as the loose-spelling
        // test below shows.
        ExpectRefused(*v, shortHeading, {"line 1"});
        // An empty document is refused rather than read as zero channels.
        ExpectRefused(*v, {}, {});
    }
}

TEST(ChannelCsvImport, RefusesBadCellsNamingLineAndColumn) {
    const ModelVariant& lark = VariantFor(Model::Lark);
    struct Bad {
        int col;
        const char* text;
    };
    const std::vector<Bad> larkBad{
        {1, "145.5abc"}, {1, "1000"}, {1, "1234.5"}, {2, "1000.00000"}, {1, "abc"},
        {1, "-145.5"},   {5, "Hgh"},  {5, "high"},   {3, "D023"},       {4, "D999N"},
        {3, "67"},       {6, "Lock"}, {7, "On"},     {8, "Middle"},     {3, "None "},
    };
    for (const Bad& b : larkBad) {
        SCOPED_TRACE(b.text);
        CsvRows rows = FreshRows(lark);
        // A valid receive frequency goes in first, so the only bad cell is the one under test;
        // where the bad cell is column 1, it replaces that frequency. GridToImage accepts some of
        // these texts, storing 145.5 for "145.5abc" and no frequency for "1000", so import is
        // stricter than the grid.
        rows[3][1] = "145.00000";
        rows[3][b.col] = b.text;
        ExpectRefused(lark, rows, {"line 4", "column " + std::to_string(b.col)});
    }

    const ModelVariant& v3 = VariantFor(Model::WrenV3);
    const std::vector<Bad> v3Bad{{8, "AB C"}, {8, "ABCDEFGHI"}, {8, "A.B"}, {5, "Carrier"},
                                 {6, "Yes"},  {7, "Lock"},      {1, "1000"}};
    for (const Bad& b : v3Bad) {
        SCOPED_TRACE(b.text);
        CsvRows rows = FreshRows(v3);
        rows[2][1] = "145.00000";
        rows[2][b.col] = b.text;
        ExpectRefused(v3, rows, {"line 3", "column " + std::to_string(b.col)});
    }
}

TEST(ChannelCsvImport, RefusesBrokenCsvAndLeavesTheImage) {
    const ModelVariant& v = VariantFor(Model::Wren);
    Image image = ExportableImage(v, 5);
    const Image before = image;
    std::string error;
    // Broken CSV is refused and the image is left unchanged.
    EXPECT_FALSE(ImportChannelCsv(v, "CH,\"Rx\r\n", image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image, before);
}

TEST(ChannelCsvImport, AcceptsEitherLanguageLowerCaseNamesAndLooseSpelling) {
    const ModelVariant& v3 = VariantFor(Model::WrenV3);
    CsvRows rows = FreshRows(v3);
    // Heading texts are not compared, only their count, and the label column ("anything") is
    // ignored as well.
    rows[0] = Strings(9, "ignored");
    rows[2] = {"anything", "145.5", "", "62.5", "None", "高", "未锁定", "No", "ab-1"};
    rows[3] = {"", "145.00000", "145.00000", "无", "D754I", "Middle", "锁定", "有", "Z_9"};
    Image image = MakeDefaultImage(v3);
    std::string error;
    ASSERT_TRUE(ImportChannelCsv(v3, FormatCsv(rows), image, error)) << error;

    using B = std::vector<std::uint8_t>;
    auto bytes = [&](int offset, int n) {
        return B(image.begin() + offset, image.begin() + offset + n);
    };
    const int rec2 = v3.RecordOffset(2);
    // 145.5 MHz is 14550000 counts of 10 Hz, stored as BCD pairs with the lowest pair first: 0x00
    // 0x00 0x55 0x14. The missing transmit frequency and the "None" decode tone are 0xFF bytes;
    // 62.5 is stored as 0x25 0x06.
    EXPECT_EQ(bytes(rec2, 12),
              (B{0x00, 0x00, 0x55, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x25, 0x06, 0xFF, 0xFF}));
    EXPECT_EQ(image[rec2 + 12], 0xE3); // High, unlocked, no scan add
    // The name is stored upper-cased through NameCharCode: A=10, B=11, '-'=36, '1'=1, then 0xFF
    // fills the rest of the eight bytes.
    EXPECT_EQ(bytes(v3.NameOffset(2), 8), (B{0x0A, 0x0B, 0x24, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    const int rec3 = v3.RecordOffset(3);
    EXPECT_EQ(bytes(rec3 + 8, 4), (B{0xFF, 0xFF, 0x54, 0xC7}));
    EXPECT_EQ(image[rec3 + 12], 0xDF);
    // "Z_9" gives Z=35, '_'=38 and '9'=9.
    EXPECT_EQ(bytes(v3.NameOffset(3), 8), (B{35, 38, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    // The names read back upper-cased.
    const Strings exported = Parse(ExportChannelCsv(v3, image, Language::English))[2];
    EXPECT_EQ(exported[8], "AB-1");
}

TEST(ChannelCsvImport, AcceptsLfLinesAndAByteOrderMark) {
    const ModelVariant& lark = VariantFor(Model::Lark);
    CsvRows rows = FreshRows(lark);
    // Lark has no "Pr" row, so rows[16] is channel 16, the last one.
    rows[16] = {"16",  "440.00000", "440.01250", "D023N", "D023I",
                "Low", "Yes",       "Carrier",   "Narrow"};
    std::string csv = FormatCsv(rows);
    std::string lf;
    // Dropping every CR gives the same document with LF-only line ends; the byte order mark is
    // added in front below.
    for (char c : csv) {
        if (c != '\r') {
            lf += c;
        }
    }
    const Image start = MakeDefaultImage(lark);
    Image a = start;
    Image b = start;
    std::string error;
    ASSERT_TRUE(ImportChannelCsv(lark, csv, a, error)) << error;
    ASSERT_TRUE(ImportChannelCsv(lark, "\xEF\xBB\xBF" + lf, b, error)) << error;
    EXPECT_EQ(a, b);
    const int rec = lark.RecordOffset(16);
    // 440.00000 is 44000000 counts, so the top receive byte is 0x44; 440.01250 is 44001250, whose
    // second-lowest BCD pair is 0x12.
    EXPECT_EQ(a[rec + 3], 0x44);
    EXPECT_EQ(a[rec + 5], 0x12);
    // Channel 16's scan add is bit 7 of 0x17F, since channels 9-16 map to bits 0-7 of that byte.
    EXPECT_EQ(a[0x17F], 0x80);
}

} // namespace
} // namespace radio
