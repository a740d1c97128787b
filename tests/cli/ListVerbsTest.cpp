// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone import-list and export-list: channel lists of other programs
// through the command line, with their statuses, and round trips of every
// stored example.
#include "CliTestSupport.h"

#include <ChannelGrid.h>
#include <MemoryImage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace clitest;
using namespace radio;

// The command-line names of the models that every list test loops over.
const char* const kModels[] = {"lark", "wren", "wren-v2", "wren-v3"};

class ListVerbs : public InFolder<> {};

// For each model, exports the stored example to CSV, imports that CSV into a new file, and
// compares the two displayed tables cell by cell.
TEST_F(ListVerbs, EveryExampleExportedAndImportedGivesTheSameTable) {
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        const ModelVariant& v = *VariantByCliName(model);
        // RADIO_EXAMPLES_DIR names the folder of stored examples, one NAME.dat per model.
        const std::string src = std::string(RADIO_EXAMPLES_DIR) + "/" + model + ".dat";
        const std::string before = ReadFile(src);
        const std::string list = P(std::string(model) + ".csv");
        const Result exported = Rc({"export-list", "--model", model, src, "-o", list});
        ASSERT_EQ(exported.code, 0) << exported.err;
        // With -o, the export prints nothing to standard output.
        EXPECT_TRUE(exported.out.empty());

        // A new document of the same programmer and product.
        const std::string type = std::to_string(
            static_cast<unsigned char>(before[static_cast<std::size_t>(v.typeOffset)]));
        const std::string band = std::to_string(
            static_cast<unsigned char>(before[static_cast<std::size_t>(v.bandOffset)]));
        const std::string out = P(std::string(model) + ".dat");
        const Result r =
            Rc({"import-list", "--model", model, list, "-o", out, "--type", type, "--band", band});
        SCOPED_TRACE(r.out + r.err);
        // Neither export nor import may change the source example.
        EXPECT_EQ(ReadFile(src), before);

        const CellTable source = Shown(v, src);
        const CellTable back = Shown(v, out);
        const std::vector<std::string> defaults = NewChannelDefaults(v, Language::English);
        int used = 0;
        int cut = 0;
        // Rows run from 1 to channelRows and columns from 1 up to Cols()-1. An empty column 1
        // marks an unused row.
        for (int row = 1; row <= v.channelRows; ++row) {
            used += source.TextMatrix(row, 1).empty() ? 0 : 1;
            for (int c = 1; c < v.Cols(); ++c) {
                const GridColumn& column = v.columns[static_cast<std::size_t>(c)];
                const std::string heading(column.heading.en);
                std::string want = source.TextMatrix(row, c);
                // An unused row must come back empty. Busy Lock and Cha Lock take the new-channel
                // defaults, indexed from column 3. A name over six characters is cut to six and
                // counted.
                if (source.TextMatrix(row, 1).empty()) {
                    want.clear();
                } else if (heading == "Busy Lock" || heading == "Cha Lock") {
                    want = defaults[static_cast<std::size_t>(c - 3)];
                } else if (column.kind == ColumnKind::Name && want.size() > 6u) {
                    want.resize(6);
                    ++cut;
                }
                EXPECT_EQ(back.TextMatrix(row, c), want) << "row " << row << " " << heading;
            }
        }
        ASSERT_GT(used, 0);
        // The summary must say "N of N rows imported", where N is the number of used source rows.
        EXPECT_NE(
            r.out.find(std::to_string(used) + " of " + std::to_string(used) + " rows imported"),
            std::string::npos);
        // Only a cut name is a change.
        EXPECT_EQ(r.code, cut > 0 ? 1 : 0);
        // Standard output holds one line for each cut name plus the summary line.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), cut + 1);
    }
}

TEST_F(ListVerbs, AHandWrittenListIntoEachProgrammer) {
    // A hand-written list with three rows, CRLF line ends and an empty last field. Row 3 uses AM.
    WriteFile(P("list.csv"),
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\r\n"
              "1,Home,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\r\n"
              "2,Rpt 1,145.600000,-,0.600000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,5.00,,5W,\r\n"
              "3,AIR,118.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,25.00,,,\r\n");
    const std::string list = P("list.csv");
    const std::string listBefore = ReadFile(list);
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        const ModelVariant& v = *VariantByCliName(model);
        const std::string out = P(std::string(model) + ".dat");
        const Result r = Rc({"import-list", "--model", model, list, "-o", out});
        // Status 1 because one of the three rows is refused for its mode.
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_NE(r.out.find("line 4, Location 3: Mode \"AM\" is a mode " +
                             std::string(v.programName) + " cannot hold"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("2 of 3 rows imported\n"), std::string::npos);
        const CellTable shown = Shown(v, out);
        // Channel 2 is looked up by row, because a row number need not equal its channel number.
        const int row2 = *v.RowOfChannel(2);
        // Row 2 has duplex "-" with offset 0.6, and column 2 must show 145.6 minus 0.6, that is
        // 145.00000.
        EXPECT_EQ(shown.TextMatrix(row2, 2), "145.00000");
        EXPECT_EQ(shown.TextMatrix(row2, 3), "100.0");
        // Power "5W" must display as "High".
        EXPECT_EQ(shown.TextMatrix(row2, 5), "High");
        // Only models that hold names get the upper-cased, space-free "RPT1" in column 8, along
        // with a note of the change.
        if (v.HasNames()) {
            EXPECT_EQ(shown.TextMatrix(row2, 8), "RPT1");
            EXPECT_NE(r.out.find("Name \"Rpt 1\" becomes \"RPT1\""), std::string::npos);
        }
    }
    EXPECT_EQ(ReadFile(list), listBefore);

    // Everything held as written: status 0.
    WriteFile(P("clean.csv"), "Location,Name,Frequency\n1,HOME,146.52\n");
    // A list held exactly as written gives status 0 and prints only the summary line.
    const Result clean =
        Rc({"import-list", "--model", "wren-v3", P("clean.csv"), "-o", P("c.dat")});
    EXPECT_EQ(clean.code, 0) << clean.out << clean.err;
    EXPECT_EQ(clean.out, "1 of 1 rows imported\n");
}

TEST_F(ListVerbs, DestKeepsItsOptionsProductAndWithAtItsOtherChannels) {
    const std::string dest = std::string(RADIO_EXAMPLES_DIR) + "/wren-v3.dat";
    const ModelVariant& v = VariantFor(Model::WrenV3);
    const std::string destBefore = ReadFile(dest);
    // With --at 10, Locations 0 and 5 land in channels 10 and 11. They are placed in list order,
    // not by Location number.
    WriteFile(P("list.csv"), "Location,Frequency,Name\n0,147.00,NEW\n5,147.05,NEXT\n");
    const Result r = Rc({"import-list", "--model", "wren-v3", dest, P("list.csv"), "-o",
                         P("out.dat"), "--at", "10"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(ReadFile(dest), destBefore);
    const std::string out = ReadFile(P("out.dat"));
    const CellTable before = Shown(v, dest);
    const CellTable after = Shown(v, P("out.dat"));
    // Every channel other than 10 and 11 must display exactly as in the destination.
    for (int row = 1; row <= v.channelRows; ++row) {
        const int channel = v.ChannelOfRow(row);
        if (channel == 10 || channel == 11) {
            continue;
        }
        for (int c = 1; c < v.Cols(); ++c) {
            EXPECT_EQ(after.TextMatrix(row, c), before.TextMatrix(row, c)) << row << "," << c;
        }
    }
    EXPECT_EQ(after.TextMatrix(*v.RowOfChannel(10), 1), "147.00000");
    EXPECT_EQ(after.TextMatrix(*v.RowOfChannel(11), 8), "NEXT");
    // Options and product bytes are DEST.dat's.
    EXPECT_TRUE(std::equal(out.begin() + 0x1FC0, out.end(), destBefore.begin() + 0x1FC0));

    // Without --at the list's channels are the whole table.
    const Result replaced =
        Rc({"import-list", "--model", "wren-v3", dest, P("list.csv"), "-o", P("all.dat")});
    EXPECT_EQ(replaced.code, 0) << replaced.out << replaced.err;
    const CellTable all = Shown(v, P("all.dat"));
    // Without --at, only the two list rows may be filled anywhere in the table.
    int filled = 0;
    for (int row = 1; row <= v.channelRows; ++row) {
        filled += all.TextMatrix(row, 1).empty() ? 0 : 1;
    }
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(all.TextMatrix(1, 8), "NEW"); // Location 0: the "Pr" channel
}

TEST_F(ListVerbs, UsageAndFileErrorsWriteNothing) {
    WriteFile(P("list.csv"), "Location,Frequency\n1,146.52\n");
    WriteFile(P("open.csv"), "Location,Frequency\n1,\"146.52\n");
    WriteFile(P("nolist.csv"), "Channel,Freq\n1,146.52\n");
    WriteFile(P("latin1.csv"), "Location,Name,Frequency\n1,Caf\xE9,146.52\n");
    WriteFile(P("short.dat"), "xx");
    const std::string out = P("o.dat");
    // Each of these commands must fail with status 2. They include --at values of 0, 17 and x for
    // lark, an unknown model name, and three positional files.
    const std::vector<std::vector<std::string>> bad = {
        {"import-list", "--model", "lark", P("list.csv")},                            // no -o
        {"import-list", "--model", "lark", P("missing.csv"), "-o", out},              // no list
        {"import-list", "--model", "lark", P("open.csv"), "-o", out},                 // quote open
        {"import-list", "--model", "lark", P("nolist.csv"), "-o", out},               // no heading
        {"import-list", "--model", "lark", P("latin1.csv"), "-o", out},               // not UTF-8
        {"import-list", "--model", "lark", P("short.dat"), P("list.csv"), "-o", out}, // DEST
        {"import-list", "--model", "lark", P("list.csv"), "-o", out, "--at", "0"},
        {"import-list", "--model", "lark", P("list.csv"), "-o", out, "--at", "17"},
        {"import-list", "--model", "lark", P("list.csv"), "-o", out, "--at", "x"},
        {"import-list", "--model", "lark", P("list.csv"), "-o", out, "--type", "99"},
        {"import-list", "--model", "hawk", P("list.csv"), "-o", out},
        {"import-list", "--model", "lark", P("a.dat"), P("b.dat"), P("list.csv"), "-o", out},
        {"export-list", "--model", "lark", P("short.dat")},
        {"export-list", "--model", "lark", P("missing.dat"), "-o", P("o.csv")},
        {"export-list", "--model", "lark"},
    };
    for (const auto& args : bad) {
        const Result r = Rc(args);
        std::string line;
        // The arguments are joined into one line so a failure shows which command it was.
        for (const std::string& a : args) {
            line += a + " ";
        }
        EXPECT_EQ(r.code, 2) << line << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << line;
        // No failing command may leave o.dat or o.csv behind.
        EXPECT_FALSE(fs::exists(out)) << line;
        EXPECT_FALSE(fs::exists(P("o.csv"))) << line;
    }
    // An output over an input would lose it.
    const std::string listBefore = ReadFile(P("list.csv"));
    // An -o that equals the input is refused, and the input keeps its bytes.
    EXPECT_EQ(Rc({"import-list", "--model", "lark", P("list.csv"), "-o", P("list.csv")}).code, 2);
    EXPECT_EQ(ReadFile(P("list.csv")), listBefore);
    const std::string src = std::string(RADIO_EXAMPLES_DIR) + "/lark.dat";
    fs::copy_file(src, P("lark.dat"));
    EXPECT_EQ(Rc({"export-list", "--model", "lark", P("lark.dat"), "-o", P("lark.dat")}).code, 2);
    EXPECT_EQ(ReadFile(P("lark.dat")), ReadFile(src));

    const Result open = Rc({"import-list", "--model", "lark", P("open.csv"), "-o", out});
    EXPECT_NE(open.err.find("line 2: a quoted field is never closed; nothing was written"),
              std::string::npos)
        << open.err;
}

TEST_F(ListVerbs, ExportToStandardOutputOrAFileAndHelp) {
    const std::string src = std::string(RADIO_EXAMPLES_DIR) + "/lark.dat";
    const Result toOut = Rc({"export-list", "--model", "lark", src});
    EXPECT_EQ(toOut.code, 0);
    // rfind with position 0 returns 0 only when the output starts with the heading, which ends in
    // CRLF.
    EXPECT_EQ(toOut.out.rfind("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
                              "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,"
                              "Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n",
                              0),
              0u);
    EXPECT_EQ(Rc({"export-list", "--model", "lark", src, "-o", P("l.csv")}).code, 0);
    // Exporting with -o must give the same bytes as exporting to standard output.
    EXPECT_EQ(ReadFile(P("l.csv")), toOut.out);

    for (const char* verb : {"import-list", "export-list"}) {
        const Result h = Rc({verb, "--help"});
        EXPECT_EQ(h.code, 0) << verb;
        // Each list verb's help must start with its own usage line.
        EXPECT_EQ(h.out.rfind(std::string("usage: radioclone ") + verb, 0), 0u) << verb;
    }
}

TEST_F(ListVerbs, TheVerbListLinesUpLongerNames) {
    const Result r = Rc({"--help"});
    std::size_t column = 0;
    std::size_t lines = 0;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // Only lines that start with two spaces count as verb lines.
        if (line.rfind("  ", 0) != 0) {
            continue;
        }
        const std::size_t name = line.find_first_not_of(' ');
        // The summary starts at the first non-space after the name. In "  import-list   Import",
        // the name starts at 2, the space at 13, and the summary at 16.
        const std::size_t summary = line.find_first_not_of(' ', line.find(' ', name));
        // The first verb line fixes the column, and every later verb line must match it.
        column = column == 0 ? summary : column;
        EXPECT_EQ(summary, column) << line;
        EXPECT_GT(summary, line.find(' ', name)) << line; // at least one space
        ++lines;
    }
    // More than ten verb lines are expected, with import-list among them.
    EXPECT_GT(lines, 10u);
    EXPECT_NE(r.out.find("  import-list "), std::string::npos);
}

} // namespace
