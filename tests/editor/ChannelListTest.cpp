// SPDX-License-Identifier: GPL-3.0-or-later
// Channel lists of other programs: lists written by hand as other programs
// and repeater directories write them, read into each programmer's table,
// and the table written back as such a list.
#include "ChannelList.h"

#include "ChannelGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace radio {
namespace {

// The band's text, "136-174MHz", is what report lines quote for out-of-band rows.
const ProductBand kVhf{{13600000, 17400000}, "136-174MHz"};

// The cells of a channel by column heading, as the grid shows them.
using Cells = std::map<std::string, std::string>;

Cells ChannelCells(const ModelVariant& v, const Image& image, int channel) {
    // ImageToGrid is given a copy, which keeps the caller's const image out of the call. Cells are
    // keyed by English heading for column 1 onward, and a channel with no row fails the
    // expectation and gives an empty map.
    Image copy = image;
    CellTable table = MakeChannelTable(v, Language::English);
    ImageToGrid(v, copy, table, Language::English);
    Cells cells;
    const std::optional<int> row = v.RowOfChannel(channel);
    EXPECT_TRUE(row.has_value()) << channel;
    for (int c = 1; c < v.Cols() && row; ++c) {
        cells[std::string(v.columns[static_cast<std::size_t>(c)].heading.en)] =
            table.TextMatrix(*row, c);
    }
    return cells;
}

// Encode and decode tone of a channel.
std::pair<std::string, std::string> Tones(const ModelVariant& v, const Image& image, int channel) {
    const Cells cells = ChannelCells(v, image, channel);
    // at throws if the variant shows no tone columns, which fails the test instead of reading an
    // empty text.
    return {cells.at("QT/DQT Enc"), cells.at("QT/DQT Dec")};
}

struct Imported {
    Image image;
    ChannelListReport report;
};

Imported Import(const ModelVariant& v, const std::string& list,
                const ChannelListOptions& options = {}, const ProductBand& band = kVhf) {
    // Each import starts from the variant's default image. With the defaults, the list is placed
    // by Location and checked against kVhf.
    Imported result{MakeDefaultImage(v), {}};
    result.report = ChannelListImport(v, list, result.image, band, options);
    return result;
}

// The report line that names a file line, or "".
std::string LineFor(const ChannelListReport& report, int line) {
    const std::string prefix = "line " + std::to_string(line) + ",";
    for (const std::string& l : report.lines) {
        if (l.rfind(prefix, 0) == 0 || l.rfind("line " + std::to_string(line) + ":", 0) == 0) {
            return l;
        }
    }
    return {};
}

std::string AllLines(const ChannelListReport& report) {
    // Joins the report lines into one text for failure messages.
    std::string all;
    for (const std::string& l : report.lines) {
        all += l + "\n";
    }
    return all;
}

class EveryProgrammer : public ::testing::TestWithParam<Model> {
protected:
    // Each parameterised test runs once for each of the four programmers listed below.
    const ModelVariant& V() const { return VariantFor(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(List, EveryProgrammer,
                         ::testing::Values(Model::Lark, Model::Wren, Model::WrenV2, Model::WrenV3),
                         [](const auto& info) {
                             // Turns each variant's cliName into a readable suffix for the test
                             // name, such as "WrenV2".
                             return std::string(VariantFor(info.param).cliName == "lark"   ? "Lark"
                                                : VariantFor(info.param).cliName == "wren" ? "Wren"
                                                : VariantFor(info.param).cliName == "wren-v2"
                                                    ? "WrenV2"
                                                    : "WrenV3");
                         });

TEST_P(EveryProgrammer, EveryToneModeAndCrossModeGivesEncodeAndDecode) {
    // Rows 1 to 13 cover every Tone mode and CrossMode. The rest of each row holds values that the
    // mode should ignore, and rows 12 and 13 use mixed case.
    const Imported r = Import(V(), "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,"
                                   "DtcsPolarity,RxDtcsCode,CrossMode\n"
                                   "1,146.520000,,100.0,123.0,411,RR,025,Tone->Tone\n"
                                   "2,146.520000,Tone,100.0,123.0,411,RR,025,Tone->Tone\n"
                                   "3,146.520000,TSQL,100.0,123.0,411,RR,025,Tone->Tone\n"
                                   "4,146.520000,DTCS,100.0,123.0,754,RN,025,Tone->Tone\n"
                                   "5,146.520000,Cross,100.0,123.0,411,RR,025,Tone->Tone\n"
                                   "6,146.520000,Cross,100.0,123.0,411,NR,025,Tone->DTCS\n"
                                   "7,146.520000,Cross,100.0,123.0,023,RN,025,DTCS->Tone\n"
                                   "8,146.520000,Cross,100.0,67.0,411,NN,025,->Tone\n"
                                   "9,146.520000,Cross,100.0,123.0,411,NR,25,->DTCS\n"
                                   "10,146.520000,Cross,100.0,123.0,31,NN,025,DTCS->\n"
                                   "11,146.520000,Cross,100.0,123.0,23,RR,411,DTCS->DTCS\n"
                                   "12,146.520000,tsql,88.5,88.50,023,nn,023,\n"
                                   "13,146.520000,cross,88.5,88.5,023,NN,023,dtcs->TONE\n");
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(Tones(V(), r.image, 1), P("None", "None"));
    EXPECT_EQ(Tones(V(), r.image, 2), P("100.0", "None"));
    EXPECT_EQ(Tones(V(), r.image, 3), P("123.0", "123.0"));
    EXPECT_EQ(Tones(V(), r.image, 4), P("D754I", "D754N"));
    EXPECT_EQ(Tones(V(), r.image, 5), P("100.0", "123.0"));
    EXPECT_EQ(Tones(V(), r.image, 6), P("100.0", "D025I"));
    EXPECT_EQ(Tones(V(), r.image, 7), P("D023I", "123.0"));
    EXPECT_EQ(Tones(V(), r.image, 8), P("None", "67.0"));
    EXPECT_EQ(Tones(V(), r.image, 9), P("None", "D025I"));
    EXPECT_EQ(Tones(V(), r.image, 10), P("D031N", "None"));
    EXPECT_EQ(Tones(V(), r.image, 11), P("D023I", "D411I"));
    EXPECT_EQ(Tones(V(), r.image, 12), P("88.5", "88.5"));
    EXPECT_EQ(Tones(V(), r.image, 13), P("D023N", "88.5"));
    EXPECT_EQ(r.report.imported, 13) << AllLines(r.report);
    // All thirteen rows are imported and nothing is reported.
    EXPECT_TRUE(r.report.Complete()) << AllLines(r.report);
}

TEST_P(EveryProgrammer, TonesAndModesTheRadioCannotHoldLeaveTheirRowOut) {
    // Each row holds one value the radio cannot take, marked beside it, so every row is left out
    // and named.
    const Imported r = Import(V(), "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,"
                                   "DtcsPolarity,RxDtcsCode,CrossMode\n"
                                   "1,146.520000,Tone,89.0,88.5,023,NN,023,\n"   // no such tone
                                   "2,146.520000,TSQL,88.5,88.55,023,NN,023,\n"  // by value
                                   "3,146.520000,DTCS,88.5,88.5,089,NN,023,\n"   // not octal
                                   "4,146.520000,DTCS,88.5,88.5,0023,NN,023,\n"  // four digits
                                   "5,146.520000,DTCS,88.5,88.5,023,NX,023,\n"   // polarity
                                   "6,146.520000,TSQL-R,88.5,88.5,023,NN,023,\n" // tone mode
                                   "7,146.520000,Cross,88.5,88.5,023,NN,023,Tone->\n" // cross mode
                                   "8,146.520000,Tone,,88.5,023,NN,023,\n"            // empty tone
                                   "9,146.520000,Tone,D023N,88.5,023,NN,023,\n"); // a code as tone
    EXPECT_EQ(r.report.rows, 9);
    EXPECT_EQ(r.report.imported, 0);
    // Channel n sits on list line n + 1, after the heading line.
    EXPECT_NE(LineFor(r.report, 2).find("rToneFreq \"89.0\" is not in"), std::string::npos);
    EXPECT_NE(LineFor(r.report, 3).find("cToneFreq \"88.55\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 4).find("DtcsCode \"089\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 5).find("DtcsCode \"0023\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 6).find("DtcsPolarity \"NX\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 7).find("Tone \"TSQL-R\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 8).find("CrossMode \"Tone->\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 9).find("rToneFreq \"\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 10).find("rToneFreq \"D023N\""), std::string::npos);
    // Each refusal ends with "; left out".
    for (int line = 2; line <= 10; ++line) {
        EXPECT_NE(LineFor(r.report, line).find("; left out"), std::string::npos) << line;
    }
    const std::string left = ChannelListExport(V(), r.image);
    // Nothing was imported, so the export holds only its heading line.
    EXPECT_EQ(std::count(left.begin(), left.end(), '\n'), 1) << left; // the heading alone
    EXPECT_EQ(r.report.Summary(), "0 of 9 rows imported");
}

TEST_P(EveryProgrammer, DuplexKindsGiveTheTransmitFrequency) {
    // Variants with the row style BlankWhenRxMissing keep a channel with Rx but no Tx, so Duplex
    // "OFF" is held there; the other variants refuse it.
    const bool takesReceiveOnly = V().rowStyle == RowStyle::BlankWhenRxMissing;
    const Imported r = Import(V(), "Location,Frequency,Duplex,Offset\n"
                                   "1,146.520000,,0.600000\n"
                                   "2,146.940000,-,0.600000\n"
                                   "3,147.330000,+,0.6\n"
                                   "4,146.520000,split,147.000000\n"
                                   "5,146.520000,OFF,0\n"
                                   "6,173.500000,+,5.000000\n" // Tx beyond the band
                                   "7,146.520000,+,0.006\n"    // Tx off the step
                                   "8,146.520000,dup,0.6\n"    // no such duplex
                                   "9,146.520000,split,\n"     // split without Tx
                                   "10,146.520000,+,\n");      // no offset: Tx = Rx
    // "-" gives 146.94 - 0.6 = 146.34 and "+" gives 147.33 + 0.6 = 147.93. split takes Offset as
    // the Tx itself, an empty Duplex ignores Offset, and "+" with no Offset keeps Tx equal to Rx.
    EXPECT_EQ(ChannelCells(V(), r.image, 1).at("Tx Frequency"), "146.52000");
    EXPECT_EQ(ChannelCells(V(), r.image, 2).at("Tx Frequency"), "146.34000");
    EXPECT_EQ(ChannelCells(V(), r.image, 3).at("Tx Frequency"), "147.93000");
    EXPECT_EQ(ChannelCells(V(), r.image, 4).at("Tx Frequency"), "147.00000");
    EXPECT_EQ(ChannelCells(V(), r.image, 10).at("Tx Frequency"), "146.52000");
    if (takesReceiveOnly) {
        const Cells off = ChannelCells(V(), r.image, 5);
        EXPECT_EQ(off.at("Rx Frequency"), "146.52000");
        EXPECT_EQ(off.at("Tx Frequency"), "");
        EXPECT_EQ(LineFor(r.report, 6), "");
    } else {
        EXPECT_EQ(ChannelCells(V(), r.image, 5).at("Rx Frequency"), "");
        EXPECT_NE(LineFor(r.report, 6)
                      .find("Duplex \"OFF\" cannot be held: " + std::string(V().programName) +
                            " takes no channel without a transmit frequency"),
                  std::string::npos);
    }
    // 173.5 + 5 = 178.5 lies above the band, so channel 6 is left out and its Tx is named.
    EXPECT_NE(LineFor(r.report, 7)
                  .find("Offset \"5.000000\" gives the transmit frequency "
                        "178.50000, which is outside 136-174MHz; left out"),
              std::string::npos)
        << AllLines(r.report);
    EXPECT_NE(LineFor(r.report, 8).find("step"), std::string::npos);
    EXPECT_NE(LineFor(r.report, 9).find("Duplex \"dup\""), std::string::npos);
    EXPECT_NE(LineFor(r.report, 10).find("Offset \"\""), std::string::npos);
    // Channels 1 to 4 and 10 are imported everywhere, and channel 5 as well where a receive-only
    // channel is held.
    EXPECT_EQ(r.report.imported, takesReceiveOnly ? 6 : 5);
    EXPECT_EQ(r.report.rows, 10);
}

TEST_P(EveryProgrammer, PowerInWordsAndWatts) {
    const Imported r = Import(V(), "Location,Frequency,Power\n"
                                   "1,146.52,High\n"
                                   "2,146.52,mid\n"
                                   "3,146.52,MIDDLE\n"
                                   "4,146.52,low\n"
                                   "5,146.52,5W\n"
                                   "6,146.52,5.0W\n"
                                   "7,146.52,0.5W\n"
                                   "8,146.52,2W\n"
                                   "9,146.52,3.9w\n"
                                   "10,146.52,4W\n"
                                   "11,146.52,\n"
                                   "12,146.52,max\n");
    // Lark has no Middle power, so a middle request becomes Low, never High.
    const bool hasMiddle = V().model != Model::Lark;
    const std::string middle = hasMiddle ? "Middle" : "Low";
    // Watts map as follows: 5, 5.0 and 4 give High, 2 and 3.9 give the middle level, and 0.5 gives
    // Low. Words match in any case.
    const std::vector<std::string> expected{"High", middle, middle, "Low",  "High",
                                            "High", "Low",  middle, middle, "High"};
    for (int ch = 1; ch <= 10; ++ch) {
        EXPECT_EQ(ChannelCells(V(), r.image, ch).at("Power"),
                  expected[static_cast<std::size_t>(ch - 1)])
            << ch;
    }
    // Empty: what a new channel gets.
    EXPECT_EQ(ChannelCells(V(), r.image, 11).at("Power"),
              NewChannelDefaults(V(), Language::English)[2]);
    EXPECT_NE(LineFor(r.report, 13).find("Power \"max\" is not High, Mid, Low or watts"),
              std::string::npos);
    EXPECT_EQ(r.report.imported, 11);
    // Never more power than asked for; said for each channel.
    EXPECT_EQ(r.report.altered, !hasMiddle);
    // altered is set only where a Middle had to become Low, and the line for row 3 names that
    // change.
    EXPECT_EQ(
        LineFor(r.report, 3).find("Power \"mid\" becomes \"Low\": ProgramLark has no Middle") !=
            std::string::npos,
        !hasMiddle);
}

TEST_P(EveryProgrammer, MissingOptionalColumnsGiveANewChannel) {
    // A UTF-8 byte order mark and CRLF line endings are accepted, and only Location and Frequency
    // are given.
    const Imported r = Import(V(), "\xEF\xBB\xBFLocation,Frequency\r\n3,145.500000\r\n");
    const std::vector<std::string> defaults = NewChannelDefaults(V(), Language::English);
    const Cells cells = ChannelCells(V(), r.image, 3);
    EXPECT_EQ(cells.at("Rx Frequency"), "145.50000");
    EXPECT_EQ(cells.at("Tx Frequency"), "145.50000");
    // defaults starts at column 3, so column c takes element c - 3.
    for (int c = 3; c < V().Cols(); ++c) {
        const std::string heading(V().columns[static_cast<std::size_t>(c)].heading.en);
        // An empty Skip scans, whatever a new channel would do.
        EXPECT_EQ(cells.at(heading),
                  heading == "Scan Add" ? "Yes" : defaults[static_cast<std::size_t>(c - 3)])
            << heading;
    }
    // Missing optional columns produce no report line, yet the table changed.
    EXPECT_TRUE(r.report.Complete());
    EXPECT_TRUE(r.report.changed);
    EXPECT_EQ(r.report.lines, std::vector<std::string>{});
}

TEST_P(EveryProgrammer, ColumnsInAnyOrderAndCaseUnknownOnesIgnored) {
    // Headings match in any order and any case, and a quoted cell may hold a comma. Comment, which
    // the table has no place for, is passed over without a report line.
    const Imported r = Import(V(), "FREQUENCY,Comment,skip,location,TONE,ctonefreq,power,mode\n"
                                   "146.520000,\"a, comment\",S,2,tsql,100.0,low,fm\n"
                                   "147.000000,,,4,,,,\n");
    const Cells two = ChannelCells(V(), r.image, 2);
    EXPECT_EQ(two.at("Rx Frequency"), "146.52000");
    // tsql with only cToneFreq given yields a 100.0 decode, and Skip "S" turns Scan Add off.
    EXPECT_EQ(two.at("QT/DQT Dec"), "100.0");
    EXPECT_EQ(two.at("Scan Add"), "No");
    EXPECT_EQ(two.at("Power"), "Low");
    // Row 4's empty optional cells take the same values as a new channel, Scan Add "Yes" included.
    EXPECT_EQ(ChannelCells(V(), r.image, 4).at("Scan Add"), "Yes");
    EXPECT_TRUE(r.report.Complete()) << AllLines(r.report);
}

TEST_P(EveryProgrammer, RowsThatCannotBeHeldAreLeftOutAndNamed) {
    const int channels = V().NumberedChannels();
    const std::string beyond = std::to_string(channels + 1);
    const std::string list = "Location,Frequency,Mode\n"
                             "1,146.520000,AM\n" // line 2: mode
                             "2,146.52 MHz,FM\n" // 3: not a plain decimal
                             "3,,FM\n"           // 4: no frequency
                             ",146.520000,FM\n"  // 5: no Location
                             "x,146.520000,FM\n" // 6: Location no number
                             "5,446.000000,FM\n" // 7: outside the band
                             "6,146.521000,FM\n" // 8: off the step
                             "7,146.520000,FM\n" // 9: imported
                             "7,146.550000,FM\n" // 10: Location came before
                             + beyond +
                             ",146.520000,FM\n"               // 11: beyond the channels
                             "99999999999999999999,146.52,\n" // 12: far beyond
                             "\n"                             // blank: skipped
                             ",,\n";                          // no cells: skipped
    const Imported r = Import(V(), list);
    EXPECT_EQ(r.report.rows, 11);
    EXPECT_EQ(r.report.imported, 1);
    EXPECT_EQ(r.report.Summary(), "1 of 11 rows imported");
    EXPECT_EQ(LineFor(r.report, 2), "line 2, Location 1: Mode \"AM\" is a mode " +
                                        std::string(V().programName) +
                                        " cannot hold (only FM and NFM); left out");
    EXPECT_NE(LineFor(r.report, 3).find("Frequency \"146.52 MHz\" is not a plain decimal"),
              std::string::npos);
    EXPECT_NE(LineFor(r.report, 4).find("Frequency \"\" is empty"), std::string::npos);
    EXPECT_EQ(LineFor(r.report, 5),
              "line 5: Location \"\" is not a channel number (a whole number); left out");
    EXPECT_NE(LineFor(r.report, 6).find("Location \"x\""), std::string::npos);
    EXPECT_EQ(LineFor(r.report, 7),
              "line 7, Location 5: Frequency \"446.000000\" is outside 136-174MHz; left out");
    EXPECT_NE(LineFor(r.report, 8).find("neither the 5 kHz nor the 6.25 kHz step"),
              std::string::npos);
    EXPECT_EQ(LineFor(r.report, 9), "");
    EXPECT_NE(LineFor(r.report, 10).find("came before"), std::string::npos);
    EXPECT_NE(LineFor(r.report, 11)
                  .find("is beyond " + std::string(V().programName) + "'s " +
                        std::to_string(channels) + " channels"),
              std::string::npos);
    // Even a Location far past any integer range is reported as beyond the channels.
    EXPECT_NE(LineFor(r.report, 12).find("is beyond"), std::string::npos);
    // The first of two rows for one channel is the one kept.
    EXPECT_EQ(ChannelCells(V(), r.image, 7).at("Rx Frequency"), "146.52000");
}

TEST_P(EveryProgrammer, NarrowAndPriorityScan) {
    // P in Skip asks for priority scan, and NFM asks for narrow.
    const Imported r = Import(V(), "Location,Frequency,Mode,Skip\n"
                                   "1,146.52,NFM,P\n"
                                   "2,146.52,,p\n"
                                   "3,146.52,nfm,\n");
    // Only Lark has a W/N column. The other variants report NFM in one line and still keep the
    // channels.
    const bool hasWidth = V().model == Model::Lark;
    if (hasWidth) {
        EXPECT_EQ(ChannelCells(V(), r.image, 1).at("W/N"), "Narrow");
        EXPECT_EQ(ChannelCells(V(), r.image, 2).at("W/N"), "Wide");
    }
    EXPECT_EQ(ChannelCells(V(), r.image, 1).at("Scan Add"), "Yes");
    EXPECT_EQ(r.report.imported, 3);
    // Each said once for the whole list.
    const std::string all = AllLines(r.report);
    // The note appears once, with an upper-case "P", although row 2 writes "p".
    EXPECT_EQ(std::count(r.report.lines.begin(), r.report.lines.end(),
                         "Skip \"P\": " + std::string(V().programName) +
                             " has no priority flag per channel; those channels scan as any "
                             "other (Scan Add \"Yes\")"),
              1)
        << all;
    EXPECT_EQ(all.find("NFM") != std::string::npos, !hasWidth) << all;
    EXPECT_EQ(r.report.lines.size(), hasWidth ? 1u : 2u) << all;
    // Every row is imported, yet with the altered values the report is not Complete.
    EXPECT_TRUE(r.report.altered);
    EXPECT_FALSE(r.report.Complete());
}

TEST_P(EveryProgrammer, NamesAreMadeWhatTheCellEditorTakes) {
    // Names are made upper case, spaces and commas are dropped, '-' and '_' are kept, and the
    // result is cut to six characters. For example, "Simplex 1" gives "SIMPLE".
    const Imported r = Import(V(), "Location,Name,Frequency\n"
                                   "1,rpt,146.52\n"
                                   "2,Simplex 1,146.52\n"
                                   "3,A-b_c,146.52\n"
                                   "4,\"Ch, 5\",146.52\n"
                                   "5,ABCDEFGH,146.52\n");
    EXPECT_EQ(r.report.imported, 5);
    // Variants without names keep the rows and drop every name, with a single report line.
    if (!V().HasNames()) {
        EXPECT_EQ(r.report.lines,
                  std::vector<std::string>{"Name: " + std::string(V().programName) +
                                           " holds no channel names; they were dropped"});
        EXPECT_TRUE(r.report.altered);
        return;
    }
    EXPECT_EQ(ChannelCells(V(), r.image, 1).at("Cha Name"), "RPT");
    EXPECT_EQ(ChannelCells(V(), r.image, 2).at("Cha Name"), "SIMPLE");
    EXPECT_EQ(ChannelCells(V(), r.image, 3).at("Cha Name"), "A-B_C");
    EXPECT_EQ(ChannelCells(V(), r.image, 4).at("Cha Name"), "CH5");
    EXPECT_EQ(ChannelCells(V(), r.image, 5).at("Cha Name"), "ABCDEF");
    // Upper case is no change; dropping or cutting is.
    EXPECT_EQ(LineFor(r.report, 2), "");
    EXPECT_EQ(LineFor(r.report, 3), "line 3, Location 2: Name \"Simplex 1\" becomes \"SIMPLE\"");
    EXPECT_EQ(LineFor(r.report, 4), "");
    EXPECT_EQ(LineFor(r.report, 5), "line 5, Location 4: Name \"Ch, 5\" becomes \"CH5\"");
    EXPECT_EQ(LineFor(r.report, 6), "line 6, Location 5: Name \"ABCDEFGH\" becomes \"ABCDEF\"");
    // The three lines are for rows 2, 4 and 5.
    EXPECT_EQ(r.report.lines.size(), 3u);
}

TEST_P(EveryProgrammer, ByLocationTheWholeTableIsReplaced) {
    // Placed by Location, the import rewrites every channel. Channels 1 and 3 of the earlier image
    // become empty, although the new list names only channel 2.
    Imported first = Import(V(), "Location,Frequency\n1,146.52\n2,146.53\n3,146.54\n");
    ASSERT_EQ(first.report.imported, 3);
    Image image = first.image;
    const ChannelListReport report =
        ChannelListImport(V(), "Location,Frequency\n2,147.00\n", image, kVhf);
    EXPECT_TRUE(report.Complete());
    EXPECT_TRUE(report.changed);
    EXPECT_EQ(ChannelCells(V(), image, 1).at("Rx Frequency"), "");
    EXPECT_EQ(ChannelCells(V(), image, 2).at("Rx Frequency"), "147.00000");
    EXPECT_EQ(ChannelCells(V(), image, 3).at("Rx Frequency"), "");
    // The same list again changes nothing.
    Image again = image;
    // A second import of the same list reports no change and leaves every byte as it was.
    EXPECT_FALSE(ChannelListImport(V(), "Location,Frequency\n2,147.00\n", again, kVhf).changed);
    EXPECT_EQ(again, image);
}

TEST_P(EveryProgrammer, PlacedFromAChannelTheOthersKeepTheirBytes) {
    const int last = V().NumberedChannels();
    // Channels 1 and last - 1 are programmed first.
    Imported first =
        Import(V(), "Location,Frequency\n1,146.52\n" + std::to_string(last - 1) + ",146.53\n");
    Image image = first.image;
    // Bytes no grid shows, in channel 1's record: must survive untouched.
    const std::size_t rec1 = static_cast<std::size_t>(V().RecordOffset(*V().RowOfChannel(1)));
    // Byte 15 of channel 1's record is set by hand. The check below compares the 16 bytes from the
    // start of that record.
    image[rec1 + 15] = 0x5A;
    const Image before = image;
    ChannelListOptions options;
    // With options.at set, rows fill channels in order from that channel. 145.00 goes to last - 1,
    // while 445.00 is out of band and takes no channel. 145.10 then goes to the last channel, and
    // 145.20 finds no channel left.
    options.at = last - 1;
    const ChannelListReport report = ChannelListImport(
        V(), "Location,Frequency\n1,145.00\n1,445.00\n9,145.10\n7,145.20\n", image, kVhf, options);
    // Location is ignored; a row left out takes no channel.
    EXPECT_EQ(ChannelCells(V(), image, last - 1).at("Rx Frequency"), "145.00000");
    EXPECT_EQ(ChannelCells(V(), image, last).at("Rx Frequency"), "145.10000");
    EXPECT_NE(LineFor(report, 3).find("outside"), std::string::npos);
    EXPECT_EQ(LineFor(report, 5),
              "line 5, Location 7: no channel left: " + std::string(V().programName) +
                  " has only " + std::to_string(last) + " channels; left out");
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.rows, 4);
    EXPECT_TRUE(std::equal(image.begin() + static_cast<long>(rec1),
                           image.begin() + static_cast<long>(rec1 + 16),
                           before.begin() + static_cast<long>(rec1)));

    Image untouched = before;
    options.at = 0;
    // A starting channel of 0, or one past the last, fails the whole import and leaves the image
    // as it was.
    EXPECT_TRUE(ChannelListImport(V(), "Location,Frequency\n1,145.00\n", untouched, kVhf, options)
                    .Failed());
    options.at = last + 1;
    EXPECT_TRUE(ChannelListImport(V(), "Location,Frequency\n1,145.00\n", untouched, kVhf, options)
                    .Failed());
    EXPECT_EQ(untouched, before);
}

TEST_P(EveryProgrammer, WhatIsNoListChangesNothing) {
    const std::vector<std::pair<std::string, std::string>> bad{
        {"Location,Frequency\n1,\"146.52\n", "never closed"},
        {std::string("Location,Frequency\n1,146.52") + '\0' + "\n", "NUL"},
        {"Location,Name,Frequency\n1,\xC0\xAF,146.52\n", "UTF-8"},
        {"", "no heading line naming Location and Frequency"},
        {"Channel,Freq\n1,146.52\n", "no heading line naming Location and Frequency"},
        {"Location,Name\n1,A\n", "the heading names no \"Frequency\" column"},
        {"\n\nName,Frequency\n1,146.52\n", "line 3: the heading names no \"Location\" column"},
    };
    Imported base = Import(V(), "Location,Frequency\n1,146.52\n");
    for (const auto& [text, message] : bad) {
        Image image = base.image;
        const ChannelListReport report = ChannelListImport(V(), text, image, kVhf);
        EXPECT_TRUE(report.Failed()) << text;
        EXPECT_NE(report.error.find(message), std::string::npos) << report.error;
        // A failed import writes nothing: the image equals base and changed stays false.
        EXPECT_EQ(image, base.image);
        EXPECT_FALSE(report.changed);
    }
}

TEST_P(EveryProgrammer, ShortRowsExtraCellsAndLinesOfQuotedFields) {
    const Imported r = Import(V(), "Location,Name,Frequency,Power\r\n"
                                   "1,\"two\r\nlines\",146.52\r\n" // short: Power empty
                                   "2,,146.53,Low,extra,cells\r\n"
                                   "3,,146.5\r\n"
                                   "4,,1.5\r\n"); // line 6
    // Row 4's frequency of 1.5 MHz is outside the band, so three of the four rows are imported.
    EXPECT_EQ(r.report.imported, 3);
    EXPECT_EQ(ChannelCells(V(), r.image, 2).at("Power"), "Low");
    EXPECT_NE(LineFor(r.report, 6).find("Location 4: Frequency \"1.5\""), std::string::npos)
        << AllLines(r.report);
}

// An image with channels set cell by cell, as the grid would hold them.
Image WithChannels(const ModelVariant& v, const std::vector<std::pair<int, Cells>>& channels) {
    // Cells that are not named take the new-channel defaults from column 3 on and stay empty in
    // the two frequency columns. GridToImage then writes the table into the image.
    Image image = MakeDefaultImage(v);
    CellTable table = MakeChannelTable(v, Language::English);
    const std::vector<std::string> defaults = NewChannelDefaults(v, Language::English);
    for (const auto& [channel, cells] : channels) {
        const int row = *v.RowOfChannel(channel);
        for (int c = 1; c < v.Cols(); ++c) {
            const std::string heading(v.columns[static_cast<std::size_t>(c)].heading.en);
            const auto it = cells.find(heading);
            table.SetTextMatrix(row, c,
                                it != cells.end()
                                    ? it->second
                                    : (c >= 3 ? defaults[static_cast<std::size_t>(c - 3)] : ""));
        }
    }
    GridToImage(v, table, image);
    return image;
}

TEST(ChannelListExport, ToneModesReadBackwardsDuplexStepsAndPowers) {
    const ModelVariant& v = VariantFor(Model::Lark);
    // ch takes the decode tone before the encode tone, so channel 5 decodes 123.0 and encodes
    // 100.0.
    const auto ch = [](std::string rx, std::string tx, std::string dec, std::string enc,
                       std::string power = "High", std::string scan = "Yes",
                       std::string wn = "Wide") {
        return Cells{{"Rx Frequency", rx}, {"Tx Frequency", tx}, {"QT/DQT Dec", dec},
                     {"QT/DQT Enc", enc},  {"Power", power},     {"Scan Add", scan},
                     {"W/N", wn}};
    };
    // Channel 12 is left unused and so gets no line in the export.
    const Image image =
        WithChannels(v, {{1, ch("146.52000", "146.52000", "None", "None")},
                         {2, ch("145.60000", "145.00000", "88.5", "88.5", "Low", "No", "Narrow")},
                         {3, ch("147.33000", "147.93000", "None", "100.0")},
                         {4, ch("146.52000", "146.52000", "D754I", "D754N")},
                         {5, ch("146.52000", "146.52000", "123.0", "100.0")},
                         {6, ch("146.52000", "146.52000", "D025I", "100.0")},
                         {7, ch("146.52000", "146.52000", "123.0", "D023I")},
                         {8, ch("146.52000", "146.52000", "67.0", "None")},
                         {9, ch("146.52000", "146.52000", "D025I", "None")},
                         {10, ch("146.52000", "146.52000", "None", "D031N")},
                         {11, ch("146.52000", "146.52000", "D411I", "D023N")},
                         {13, ch("146.50625", "446.00000", "None", "None")}});
    const std::string h = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                          "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                          "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
    // Rx 145.6 with Tx 145.0 gives "-" and 0.6. Channel 13 gives "+" and 446 - 146.50625 =
    // 299.49375, with TStep 6.25 for its Rx. Equal tones give TSQL, an encode tone alone gives
    // Tone, and one code both ways gives DTCS, with polarity letters in encode-then-decode order.
    // Fields a mode leaves unused are written as 88.5, 023, NN and Tone->Tone, Scan No becomes
    // Skip "S" and Narrow becomes NFM.
    EXPECT_EQ(
        ChannelListExport(v, image),
        h + "1,,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
            "2,,145.600000,-,0.600000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,S,Low,,,,,\r\n"
            "3,,147.330000,+,0.600000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
            "4,,146.520000,,0.000000,DTCS,88.5,88.5,754,NR,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
            "5,,146.520000,,0.000000,Cross,100.0,123.0,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\r\n"
            "6,,146.520000,,0.000000,Cross,100.0,88.5,023,NR,025,Tone->DTCS,FM,5.00,,High,,,,,\r\n"
            "7,,146.520000,,0.000000,Cross,88.5,123.0,023,RN,023,DTCS->Tone,FM,5.00,,High,,,,,\r\n"
            "8,,146.520000,,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,FM,5.00,,High,,,,,\r\n"
            "9,,146.520000,,0.000000,Cross,88.5,88.5,023,NR,025,->DTCS,FM,5.00,,High,,,,,\r\n"
            "10,,146.520000,,0.000000,Cross,88.5,88.5,031,NN,023,DTCS->,FM,5.00,,High,,,,,\r\n"
            "11,,146.520000,,0.000000,Cross,88.5,88.5,023,NR,411,DTCS->DTCS,FM,5.00,,High,,,,,\r\n"
            "13,,146.506250,+,299.493750,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,\r\n");
}

TEST(ChannelListExport, PrRowNamesMiddleAndReceiveOnly) {
    const ModelVariant& v = VariantFor(Model::WrenV3);
    // The image for WrenV3 holds channel 0 and channel 199.
    const Image image =
        WithChannels(v, {{0,
                          {{"Rx Frequency", "146.52000"},
                           {"Tx Frequency", "146.52000"},
                           {"Power", "Middle"},
                           {"Cha Name", "CALL"}}},
                         {200 - 1, {{"Rx Frequency", "162.55000"}, {"Tx Frequency", ""}}}});
    const std::string list = ChannelListExport(v, image);
    // Middle is written as "Mid", and the name fills the Name column.
    EXPECT_NE(list.find("\r\n0,CALL,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                        "5.00,,Mid,,,,,\r\n"),
              std::string::npos)
        << list;
    // A channel with no Tx is written with Duplex "off".
    EXPECT_NE(list.find("\r\n199,,162.550000,off,0.000000,"), std::string::npos) << list;
    // Three line ends: one for the heading and one for each of the two channels.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3);
}

TEST_P(EveryProgrammer, ExportThenImportGivesTheSameTable) {
    // A list of every kind of channel, read in, written out and read again.
    const Imported r = Import(V(), "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                                   "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,Skip,Power\n"
                                   "1,ONE,146.52,,0,,88.5,88.5,023,NN,023,,FM,,High\n"
                                   "2,TWO,145.6,-,0.6,TSQL,88.5,100.0,023,NN,023,,NFM,S,Low\n"
                                   "3,,147.33,+,0.6,DTCS,88.5,88.5,754,RN,023,,FM,,Mid\n"
                                   "4,,146.50625,split,170.0,Cross,100.0,88.5,023,NR,411,"
                                   "Tone->DTCS,FM,,5W\n"
                                   "5,,146.52,,0,Cross,100.0,88.5,023,RN,411,DTCS->,FM,,\n");
    // Row 4's split puts Tx at 170.0, inside the band, and its power is given in watts.
    ASSERT_EQ(r.report.imported, 5) << AllLines(r.report);
    // The exported list is fed straight back through Import, starting again from a default image.
    const std::string list = ChannelListExport(V(), r.image);
    const Imported back = Import(V(), list);
    EXPECT_EQ(back.report.imported, 5) << AllLines(back.report);
    // The two images must match byte for byte, so every value the export writes must read back to
    // the same bytes, whichever programmer is under test.
    EXPECT_EQ(back.image, r.image) << list;
}

} // namespace
} // namespace radio
