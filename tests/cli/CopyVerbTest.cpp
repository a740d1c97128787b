// SPDX-License-Identifier: GPL-3.0-or-later
// radioclone copy: a customer's channels moved between the programmers'
// images, over stored and made-up images, with what is left out and why.
#include "CliTestSupport.h"

#include <ChannelGrid.h>
#include <MemoryImage.h>
#include <ToneCode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using namespace clitest;

using namespace radio;

// Tests radioclone copy, which moves channel rows from one model's image into another's and
// reports each channel or column it leaves out. CopyVerb::Make builds a source image the way a
// programmer would: default image, English channel table, the given rows typed in, GridToImage,
// then StoreDat. It returns the stored path. Results are checked in two ways: through the copy's
// report on stdout, and by reading the written image back through Shown. Channel numbers are
// mapped between models whose first row is a "Pr" row and models without one.
class CopyVerb : public InFolder<> {
protected:
    // Writes an image of `model` whose rows hold these Rx/Tx/tone texts.
    std::string Make(Model model, const std::string& name,
                     const std::vector<std::pair<int, std::vector<std::string>>>& rows) {
        const ModelVariant& v = VariantFor(model);
        Image image = MakeDefaultImage(v);
        CellTable table = MakeChannelTable(v, Language::English);
        // The defaults cover the columns from 3 on; index 0 belongs to column 3.
        const std::vector<std::string> defaults = NewChannelDefaults(v, Language::English);
        for (const auto& [row, texts] : rows) {
            // Each named row first gets a new channel's defaults in the columns from 3 to the
            // last.
            for (int c = 3; c < v.Cols(); ++c) {
                table.SetTextMatrix(row, c, defaults[static_cast<std::size_t>(c - 3)]);
            }
            // The texts then overwrite the columns from 1 in order. A five-text row sets Rx, Tx,
            // both tones and Power, and the defaults stay in the columns after that.
            for (std::size_t i = 0; i < texts.size(); ++i) {
                table.SetTextMatrix(row, static_cast<int>(i) + 1, texts[i]);
            }
        }
        // Rows not named keep what the default image holds.
        GridToImage(v, table, image);
        std::string error;
        // A failed store fails the test, but the path is still returned.
        EXPECT_TRUE(StoreDat(P(name), image, error)) << error;
        return P(name);
    }
};

const char* const kModels[] = {"lark", "wren", "wren-v2", "wren-v3"};

TEST_F(CopyVerb, EveryPairCopiesChannelNToChannelNOrSaysWhyNot) {
    for (const char* from : kModels) {
        for (const char* to : kModels) {
            const std::string src = std::string(RADIO_EXAMPLES_DIR) + "/" + from + ".dat";
            // The source bytes are kept so the copy can be shown to leave the source alone.
            const std::string before = ReadFile(src);
            const std::string out = P(std::string(from) + "-" + to + ".dat");
            const Result r = Rc({"copy", "--from", from, src, "--model", to, "-o", out});
            SCOPED_TRACE(std::string(from) + " -> " + to + "\n" + r.out + r.err);
            // 0 means every used channel was copied and 1 that some were left out; a usage error
            // (2) fails at once.
            ASSERT_TRUE(r.code == 0 || r.code == 1);
            EXPECT_EQ(ReadFile(src), before);
            // Every name in kModels must resolve, since the pointer is dereferenced.
            const ModelVariant& vf = *VariantByCliName(from);
            const ModelVariant& vt = *VariantByCliName(to);
            const CellTable source = Shown(vf, src);
            const CellTable target = Shown(vt, out);
            int used = 0;
            int copied = 0;
            for (int r2 = 1; r2 <= vf.channelRows; ++r2) {
                // A row counts as used when its Rx text is not empty.
                if (source.TextMatrix(r2, 1).empty()) {
                    continue;
                }
                ++used;
                // Channel numbers: the "Pr" row of ProgramWrenV3 is 0.
                const int channel = vf.firstRowLabel.empty() ? r2 : r2 - 1;
                // Example: ProgramWrenV3 row 2 is channel 1 and lands on Lark row 1. Its row 1 is
                // channel 0 and maps to row 0, outside the grid, so it can never count as copied.
                const int row = vt.firstRowLabel.empty() ? channel : channel + 1;
                // A channel counts as copied only if its row exists in the target and holds the
                // same Rx text; its Tx and tone columns must then match too.
                if (row >= 1 && row <= vt.channelRows &&
                    target.TextMatrix(row, 1) == source.TextMatrix(r2, 1)) {
                    ++copied;
                    EXPECT_EQ(target.TextMatrix(row, 2), source.TextMatrix(r2, 2));
                    EXPECT_EQ(target.TextMatrix(row, 3), source.TextMatrix(r2, 3));
                }
            }
            // The report says "N of M channels copied" with the counts found here.
            EXPECT_NE(r.out.find(std::to_string(copied) + " of " + std::to_string(used) +
                                 " channels copied"),
                      std::string::npos);
            EXPECT_EQ(r.code, copied == used ? 0 : 1);
            // Nothing in the target but what was copied.
            int filled = 0;
            for (int r2 = 1; r2 <= vt.channelRows; ++r2) {
                filled += target.TextMatrix(r2, 1).empty() ? 0 : 1;
            }
            // The target holds no channels beyond those counted as copied.
            EXPECT_EQ(filled, copied);
        }
    }
}

TEST_F(CopyVerb, WhatTheNewRadioCannotHoldIsNamed) {
    // A DCS code ProgramLark has and the Wren family has not.
    const std::vector<std::string> lark = BuildToneList(ToneCodeKind::Lark, Language::English);
    const std::vector<std::string> wren = BuildToneList(ToneCodeKind::Wren, Language::English);
    std::string only;
    for (const std::string& tone : lark) {
        if (std::find(wren.begin(), wren.end(), tone) == wren.end()) {
            only = tone;
            break;
        }
    }
    ASSERT_FALSE(only.empty());
    // Row 1 fits, row 2 uses the tone only Lark has, and row 3's Rx Frequency is refused, so 1 of
    // 3 is copied.
    const std::string src = Make(Model::Lark, "lark.dat",
                                 {{1, {"146.52000", "146.52000", "None", "None", "Middle"}},
                                  {2, {"145.50000", "145.50000", only, "None", "High"}},
                                  {3, {"146.52125", "146.52125", "None", "None", "Low"}}});
    Result r = Rc({"copy", "--from", "lark", src, "--model", "wren", "-o", P("w.dat")});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    // Lark columns that Wren lacks are named once for the whole copy.
    EXPECT_NE(r.out.find("ProgramWren has no \"Busy Lock\", \"W/N\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("channel 2: QT/DQT Dec \"" + only + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("channel 3: Rx Frequency \"146.52125\" is on neither"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("1 of 3 channels copied"), std::string::npos);

    // Lark has no Middle power: the conservative Low, said per channel.
    const std::string v3 = Make(Model::WrenV3, "v3.dat",
                                {{1, {"146.52000", "146.52000", "None", "None", "High"}},
                                 {2, {"146.55000", "146.55000", "None", "None", "Middle"}},
                                 {18, {"147.00000", "147.00000", "None", "None", "Low"}},
                                 {200, {"147.50000", "147.50000", "None", "None", "Low"}}});
    // Row 1 is Pr; rows 2, 18 and 200 are channels 1, 17 and 199. Only channel 1 fits in Lark's 16
    // channels, and it comes with its power lowered.
    r = Rc({"copy", "--from", "wren-v3", v3, "--model", "lark", "-o", P("l.dat")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("channel Pr: ProgramLark has no \"Pr\" channel"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("channel 1: Power \"Middle\" becomes \"Low\""), std::string::npos);
    EXPECT_NE(r.out.find("channel 17: ProgramLark has only 16 channels"), std::string::npos);
    EXPECT_NE(r.out.find("channel 199: ProgramLark has only 16 channels"), std::string::npos);
    EXPECT_NE(r.out.find("1 of 4 channels copied"), std::string::npos);
    // Column 5 is Power. Lark row 1 is channel 1.
    EXPECT_EQ(Shown(VariantFor(Model::Lark), P("l.dat")).TextMatrix(1, 5), "Low");

    // A VHF radio into a UHF product: nothing fits.
    r = Rc(
        {"copy", "--from", "wren-v3", v3, "--model", "wren-v3", "-o", P("u.dat"), "--type", "1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("is outside 400 - 470MHz"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 of 4 channels copied"), std::string::npos);
}

TEST_F(CopyVerb, NamesAndPrStayWithinProgramWrenV3AndDestKeepsItsOptions) {
    const ModelVariant& v3 = VariantFor(Model::WrenV3);
    const std::string src = std::string(RADIO_EXAMPLES_DIR) + "/wren-v3.dat";
    const std::string dest =
        Make(Model::WrenV3, "dest.dat", {{50, {"146.00000", "146.00000", "None", "None", "Low"}}});
    // Options and product of the destination that differ from the source's.
    {
        // The stream closes at the end of this block, so the copy below reads the edited bytes.
        std::fstream f(dest, std::ios::in | std::ios::out | std::ios::binary);
        // An option byte of the destination is set to a value that differs from the source's.
        f.seekp(0x1FC1);
        f.put(static_cast<char>(0x07));
        f.seekp(v3.typeOffset); // WR-300D, 136 - 174MHz
        f.put(static_cast<char>(0x02));
        f.seekp(v3.bandOffset);
        f.put(static_cast<char>(0x00));
    }
    const std::string destBefore = ReadFile(dest);
    // The third positional file is the destination whose options and product the output keeps.
    const Result r =
        Rc({"copy", "--from", "wren-v3", src, "--model", "wren-v3", dest, "-o", P("out.dat")});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // The destination file itself is left as it was; the result goes to -o.
    EXPECT_EQ(ReadFile(dest), destBefore);
    const std::string out = ReadFile(P("out.dat"));
    // The output keeps the destination's option byte and product type, not the source's.
    EXPECT_EQ(static_cast<unsigned char>(out[0x1FC1]), 0x07);
    EXPECT_EQ(static_cast<unsigned char>(out[static_cast<std::size_t>(v3.typeOffset)]), 0x02);
    const CellTable shown = Shown(v3, P("out.dat"));
    const CellTable source = Shown(v3, src);
    EXPECT_EQ(shown.TextMatrix(1, 8), source.TextMatrix(1, 8)); // the Pr channel's name
    EXPECT_EQ(shown.TextMatrix(1, 1), source.TextMatrix(1, 1));
    EXPECT_TRUE(shown.TextMatrix(50, 1).empty()); // the destination's channels are replaced

    const Result toWren =
        Rc({"copy", "--from", "wren-v3", src, "--model", "wren-v2", "-o", P("v2.dat")});
    // For a target without names, the dropped column is reported once for every channel.
    EXPECT_NE(toWren.out.find("ProgramWrenV2 has no \"Cha Name\": dropped from every channel"),
              std::string::npos)
        << toWren.out;
}

TEST_F(CopyVerb, UsageAndFileErrorsWriteNothing) {
    const std::string src = std::string(RADIO_EXAMPLES_DIR) + "/lark.dat";
    // The six cases are a missing source, an unknown type, a bad band, an unknown source model, no
    // -o, and a missing destination.
    const std::vector<std::vector<std::string>> bad = {
        {"copy", "--from", "lark", P("missing.dat"), "--model", "wren", "-o", P("o.dat")},
        {"copy", "--from", "lark", src, "--model", "wren", "-o", P("o.dat"), "--type", "9"},
        {"copy", "--from", "lark", src, "--model", "wren", "-o", P("o.dat"), "--band", "x"},
        {"copy", "--from", "walkie", src, "--model", "wren", "-o", P("o.dat")},
        {"copy", "--from", "lark", src, "--model", "wren"},
        {"copy", "--from", "lark", src, "--model", "wren", P("missing.dat"), "-o", P("o.dat")},
    };
    for (const auto& args : bad) {
        const Result r = Rc(args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_FALSE(r.err.empty());
        // o.dat is checked after each case, so a file left by one case also fails the cases after
        // it.
        EXPECT_FALSE(fs::exists(P("o.dat")));
    }
}

} // namespace
