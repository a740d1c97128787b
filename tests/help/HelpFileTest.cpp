// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/core/HelpFile.h"
#include "HelpTestSupport.h"
#include "context.h"
#include "shell/core/CommandIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace HelpFileDetail;

namespace {

// Builds the four little-endian bytes of v, the layout the help file's binary objects use; for
// example 32773 (0x8005) becomes 05 80 00 00.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
}

// Builds one record as a 16-bit little-endian code, a 16-bit little-endian length, then the data;
// Record(3, "Help\0") gives 03 00 05 00 followed by the five data bytes. Data longer than 65535
// bytes would have its length truncated by the cast.
std::string Record(std::uint16_t code, const std::string& data) {
    const auto length = static_cast<std::uint16_t>(data.size());
    return std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8),
                       static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)} +
           data;
}

bool HasCjk(const std::string& utf8) {
    // Three-byte UTF-8 sequences starting E4..E9 cover the common ideographs.
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xE4 && c <= 0xE9) {
            return true;
        }
    }
    return false;
}

// Returns the text between the first "<title>" and the first "</title>", skipping the 7 characters
// of the opening tag. It returns empty when either tag is missing or the closing tag comes first,
// which the callers treat as a page without a title.
std::string TitleOf(const std::string& html) {
    const auto start = html.find("<title>");
    const auto end = html.find("</title>");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return {};
    }
    return html.substr(start + 7, end - start - 7);
}

// Test parameter pairing a built help file name with the language folder its topics live under;
// dir also names each instantiated test.
struct Language {
    const char* file;
    const char* dir;
};

// Fixture that opens the parameter's built help file before each test, so every BuiltHelp test
// starts with help already open.
class BuiltHelp : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        // A failed open stops the test in SetUp and reports the path that was tried.
        ASSERT_TRUE(help.Open(BuiltHelpFile(GetParam().file))) << BuiltHelpFile(GetParam().file);
    }
    CHelpFile help;
};

} // namespace

// The strings object holds a leading NUL, "/x/en/a.html" at offset 1 (NUL at 13) and "en/b.html"
// at offset 14. The map object starts with a byte length of 16, enough for two pairs of context
// number and name offset: (32773, 1) and (1000, 14).
TEST(HelpContextMap, ReadsPairsOfContextAndNameOffset) {
    const std::string strings = std::string("\0/x/en/a.html\0en/b.html\0", 24);
    const std::string ivb = Le32(16) + Le32(32773) + Le32(1) + Le32(1000) + Le32(14);
    const auto entries = ParseContextMap(ivb, strings);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(32773u, std::string("/x/en/a.html")));
    EXPECT_EQ(entries[1], std::make_pair(1000u, std::string("en/b.html")));
}

// The strings object ends without a NUL, so "b.html" runs to its end. Of the pairs, (1,1) and
// (4,8) are kept, (2,99) points past the strings and (3,0) names the empty string, so both are
// dropped. The trailing lone word 5 is ignored, and the declared length 400 is not trusted beyond
// the data present.
TEST(HelpContextMap, SurvivesDamagedObjects) {
    const std::string strings = std::string("\0a.html\0b.html", 14); // last name unterminated
    // Declared length beyond the object, an offset past "#STRINGS", an empty
    // name and a half entry at the end.
    const std::string ivb = Le32(400) + Le32(1) + Le32(1) + Le32(2) + Le32(99) + Le32(3) + Le32(0) +
                            Le32(4) + Le32(8) + Le32(5);
    const auto entries = ParseContextMap(ivb, strings);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], std::make_pair(1u, std::string("a.html")));
    EXPECT_EQ(entries[1], std::make_pair(4u, std::string("b.html")));
    EXPECT_TRUE(ParseContextMap("", strings).empty());
    // An object of two bytes is shorter than its own length word and yields nothing.
    EXPECT_TRUE(ParseContextMap(std::string("\x08\0", 2), strings).empty());
}

// After a four-byte leading word come records with codes 9, 2 and 3. SystemRecord returns the data
// of the first record with the asked code, without its trailing NUL, or nullopt when no record has
// that code.
TEST(HelpContextMap, SystemRecordsGiveDefaultTopicAndTitle) {
    const std::string system = Le32(3) + Record(9, "HHA") +
                               Record(2, std::string("en/index.html\0", 14)) +
                               Record(3, std::string("Help\0", 5));
    EXPECT_EQ(SystemRecord(system, 2), "en/index.html");
    EXPECT_EQ(SystemRecord(system, 3), "Help");
    EXPECT_EQ(SystemRecord(system, 4), std::nullopt);
    // A record that claims more bytes than remain ends the search.
    const std::string cut = Le32(3) + Record(2, "en/index.html").substr(0, 10);
    EXPECT_EQ(SystemRecord(cut, 2), std::nullopt);
}

// The predicate stands in for the help file's stored paths. Both "/en/read.html" and "/read.html"
// are tails of the long path, and the longer one is chosen. Backslashes count as separators, "."
// and ".." segments are folded, and a name with no stored tail, including the empty name, gives
// nullopt.
TEST(HelpContextMap, TopicNamesResolveToStoredFiles) {
    const std::set<std::string> stored = {"/en/read.html", "/read.html", "/zh/read.html"};
    const auto exists = [&](const std::string& p) { return stored.count(p) != 0; };
    // Full paths of the compiling machine: the longest stored tail wins.
    EXPECT_EQ(ResolveTopicName("/work/build/res/help/stage-en/en/read.html", exists),
              "/en/read.html");
    EXPECT_EQ(ResolveTopicName("C:\\help\\zh\\read.html", exists), "/zh/read.html");
    EXPECT_EQ(ResolveTopicName("en/read.html", exists), "/en/read.html");
    EXPECT_EQ(ResolveTopicName("./en/../read.html", exists), "/read.html");
    EXPECT_EQ(ResolveTopicName("/work/missing.html", exists), std::nullopt);
    EXPECT_EQ(ResolveTopicName("", exists), std::nullopt);
    // Leading ".." segments cannot climb above the root and are dropped, doubled slashes collapse,
    // and the result always starts with "/".
    EXPECT_EQ(NormalisePath("../../en//a.html"), "/en/a.html");
}

// Each bad window value is written as a 32-bit little-endian word 12 bytes after the first "LZXC"
// signature in a copy of a good file. Both the control data check and a full Open of a file
// holding the copy must refuse it.
TEST(HelpFileOpen, ControlDataThatWouldMakeChmlibDivideByZeroIsRefused) {
    std::ifstream in(BuiltHelpFile("enHelp.chm"), std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(HelpFileDetail::ControlDataIsSafe(good));
    const std::size_t lzxc = good.find("LZXC");
    ASSERT_NE(lzxc, std::string::npos);
    // Window size 0, 1 << 17 which the version 2 scaling wraps to 0, and
    // windows LZX has no decoder for (3 * 2^15 and 2^22 bytes after scaling).
    for (std::uint32_t window : {0u, 1u << 17, 3u, 1u << 7}) {
        std::string bad = good;
        for (int k = 0; k < 4; ++k)
            bad[lzxc + 12 + k] = static_cast<char>(window >> (8 * k));
        EXPECT_FALSE(HelpFileDetail::ControlDataIsSafe(bad)) << window;
        // One temporary path is reused for every value and removed after each Open.
        const auto path = std::filesystem::temp_directory_path() / "help_tests_zero_window.chm";
        // The unnamed stream is flushed and closed at the end of this statement, before Open reads
        // the file.
        std::ofstream(path, std::ios::binary) << bad;
        CHelpFile help;
        EXPECT_FALSE(help.Open(path.string()));
        std::filesystem::remove(path);
    }
    // Headers that cannot be followed.
    EXPECT_FALSE(HelpFileDetail::ControlDataIsSafe(good.substr(0, 0x60)));
    // 4096 zero bytes carry no signature to follow.
    EXPECT_FALSE(HelpFileDetail::ControlDataIsSafe(std::string(4096, '\0')));
}

// Failed opens must leave the object closed. A closed object answers every query with nullopt or
// an empty list rather than failing.
TEST(HelpFileOpen, RefusesMissingAndForeignFiles) {
    CHelpFile help;
    EXPECT_FALSE(help.Open("/nonexistent/enHelp.chm"));
    EXPECT_FALSE(help.IsOpen());

    const auto path = std::filesystem::temp_directory_path() / "help_tests_not_a_chm.chm";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(4096, 'x');
    }
    EXPECT_FALSE(help.Open(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(help.TopicForContext(32773), std::nullopt);
    EXPECT_EQ(help.ReadFile("/en/index.html"), std::nullopt);
    EXPECT_TRUE(help.Files().empty());
}

// For each context number the program uses, the topic must sit under "/<dir>/", be readable,
// declare UTF-8 and show its non-empty title in its visible text with more than 100 further
// characters. Chinese pages must also contain an ideograph lead byte.
TEST_P(BuiltHelp, EveryUsedContextNumberHasARealTopic) {
    for (const std::uint32_t id : UsedContextNumbers()) {
        SCOPED_TRACE(id);
        const auto topic = help.TopicForContext(id);
        ASSERT_TRUE(topic.has_value());
        // rfind starting at position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(topic->rfind(std::string("/") + GetParam().dir + "/", 0), 0u) << *topic;
        const auto page = help.ReadFile(*topic);
        ASSERT_TRUE(page.has_value()) << *topic;
        EXPECT_NE(page->find("charset=utf-8"), std::string::npos) << *topic;
        const std::string title = TitleOf(*page);
        EXPECT_FALSE(title.empty()) << *topic;
        const std::string text = VisibleText(*page);
        EXPECT_NE(text.find(title), std::string::npos) << *topic << " does not show its title";
        // At least a sentence besides the title and the link to the contents.
        EXPECT_GT(text.size(), title.size() + 100u) << *topic << " says too little";
        if (std::string(GetParam().dir) == "zh") {
            EXPECT_TRUE(HasCjk(text)) << *topic << " is not in Chinese";
        }
    }
}

// The help build reads the command list itself; each command it gives a
// topic must open that topic, under its own id, in both files.
TEST_P(BuiltHelp, EveryCommandOfTheListOpensItsTopic) {
    struct Command {
        std::uint32_t id;
        const char* topic;
    };
    // Commands.def expands COMMAND once per command. #topic turns the fourth argument into a
    // string, so a command with no topic gets "".
    static constexpr Command kCommands[] = {
#define COMMAND(name, id, help, topic) {id, #topic},
#include "shell/core/Commands.def"
#undef COMMAND
    };
    int withHelp = 0;
    for (const Command& command : kCommands) {
        // A command without a topic must not be in the context map at all.
        if (*command.topic == '\0') {
            EXPECT_EQ(help.TopicForContext(command.id), std::nullopt) << command.id;
            continue;
        }
        ++withHelp;
        EXPECT_EQ(help.TopicForContext(command.id),
                  std::string("/") + GetParam().dir + "/" + command.topic + ".html")
            << command.id;
    }
    // More than 40 commands with topics guards against a command list that expanded to little or
    // nothing.
    EXPECT_GT(withHelp, 40);
}

TEST_P(BuiltHelp, UnknownContextNumbersHaveNoTopic) {
    // None of these numbers is expected to map to a topic; 0xFFFFFFFF also checks the top of the
    // 32-bit range.
    for (const std::uint32_t id : {0u, 3u, 1001u, 12345u, 0xFFFFFFFFu}) {
        EXPECT_EQ(help.TopicForContext(id), std::nullopt) << id;
    }
}

// The default topic must be the language's index page. Every other mapped topic must be reachable
// by a direct link from it.
TEST_P(BuiltHelp, ContentsPageLeadsToEveryTopic) {
    const std::string contents = help.DefaultTopic();
    ASSERT_EQ(contents, std::string("/") + GetParam().dir + "/index.html");
    const auto page = help.ReadFile(contents);
    ASSERT_TRUE(page.has_value());
    std::set<std::string> linked;
    for (const std::string& target : LinkTargets(*page)) {
        // Relative targets are joined to "/<dir>/" and normalised so that "a.html", "./a.html" and
        // "../<dir>/a.html" compare equal to the stored path.
        linked.insert(NormalisePath(std::string("/") + GetParam().dir + "/" + target));
    }
    for (const auto& [id, topic] : help.ContextMap()) {
        if (topic != contents) {
            EXPECT_EQ(linked.count(topic), 1u) << topic << " (" << id << ") is not in the contents";
        }
    }
}

// Every link in every stored HTML page, with its fragment removed, must name a stored file
// relative to that page's folder. The size check makes sure a real help file was read.
TEST_P(BuiltHelp, LinksPointToStoredFiles) {
    const auto files = help.Files();
    ASSERT_GT(files.size(), 50u);
    for (const std::string& file : files) {
        // Checking the size first keeps substr from being given a start position past the end.
        if (file.size() < 5 || file.substr(file.size() - 5) != ".html") {
            continue;
        }
        // The folder keeps its trailing slash. A name without '/' makes rfind return npos, and
        // npos + 1 wraps to 0, giving an empty folder.
        const std::string dir = file.substr(0, file.rfind('/') + 1);
        // A page that cannot be read is treated as empty and contributes no links.
        for (std::string target : LinkTargets(help.ReadFile(file).value_or(""))) {
            target = target.substr(0, target.find('#'));
            // A link that was only a fragment, such as "#top", is empty after the cut and is
            // skipped.
            if (!target.empty()) {
                EXPECT_TRUE(help.Exists(dir + target)) << file << " links to " << target;
            }
        }
    }
}

// Both languages must map the same context numbers. ReadFile must also accept backslashes, a
// missing leading slash and "." or ".." segments.
TEST(BuiltHelpFiles, BothLanguagesMapTheSameNumbers) {
    CHelpFile en;
    CHelpFile zh;
    ASSERT_TRUE(en.Open(BuiltHelpFile("enHelp.chm")));
    ASSERT_TRUE(zh.Open(BuiltHelpFile("chHelp.chm")));
    std::set<std::uint32_t> enIds;
    std::set<std::uint32_t> zhIds;
    for (const auto& entry : en.ContextMap()) {
        enIds.insert(entry.first);
    }
    for (const auto& entry : zh.ContextMap()) {
        zhIds.insert(entry.first);
    }
    EXPECT_EQ(enIds, zhIds);
    // Paths are accepted in the forms a page or a caller may write them.
    EXPECT_TRUE(en.ReadFile("en\\index.html").has_value());
    EXPECT_TRUE(en.ReadFile("/en/./sub/../index.html").has_value());
}

// The name generator uses the language folder, so the instantiated tests end in "en" and "zh".
INSTANTIATE_TEST_SUITE_P(Languages, BuiltHelp,
                         ::testing::Values(Language{"enHelp.chm", "en"},
                                           Language{"chHelp.chm", "zh"}),
                         [](const auto& info) { return std::string(info.param.dir); });

// The help project's context numbers are the programs' command ids; the
// two headers must not drift apart.
static_assert(
    IDH_FILE_NEW == cmd::kFileNew && IDH_FILE_OPEN == cmd::kFileOpen &&
        IDH_FILE_CLOSE == cmd::kFileClose && IDH_FILE_SAVE == cmd::kFileSave &&
        IDH_FILE_SAVE_AS == cmd::kFileSaveAs && IDH_FILE_PRINT_SETUP == cmd::kFilePrintSetup &&
        IDH_FILE_PRINT == cmd::kFilePrint && IDH_FILE_PRINT_PREVIEW == cmd::kFilePrintPreview &&
        IDH_APP_ABOUT == cmd::kAppAbout && IDH_APP_EXIT == cmd::kAppExit &&
        IDH_HELP == cmd::kHelp && IDH_VIEW_TOOLBAR == cmd::kViewToolbar &&
        IDH_VIEW_STATUS_BAR == cmd::kViewStatusBar && IDH_READ == cmd::kRead &&
        IDH_WRITE == cmd::kWrite && IDH_COM_SETUP == cmd::kComSetup &&
        IDH_CONTROL_BAR == cmd::kControlBar && IDH_SCAN_INFO == cmd::kScanInfo &&
        IDH_PRODUCT_INFO == cmd::kProductInformation &&
        IDH_CHANNEL_INFO == cmd::kChannelInformation &&
        IDH_OPTIONAL_FEATURES == cmd::kOptionalFeatures && IDH_LANGUAGE == cmd::kLanguage &&
        IDH_FILE_EXPORT_PDF == cmd::kFileExportPdf &&
        IDH_COPY_CHANNELS_FROM == cmd::kCopyChannelsFrom &&
        IDH_WRITE_SEVERAL == cmd::kWriteSeveral && IDH_EDIT_UNDO == cmd::kEditUndo &&
        IDH_EDIT_REDO == cmd::kEditRedo && IDH_INSERT_CHANNEL == cmd::kInsertChannel &&
        IDH_DELETE_CHANNELS == cmd::kDeleteChannels && IDH_MOVE_UP == cmd::kMoveChannelsUp &&
        IDH_MOVE_DOWN == cmd::kMoveChannelsDown && IDH_SORT_CHANNELS == cmd::kSortChannels &&
        IDH_FILL_DOWN == cmd::kFillDown && IDH_FILL_SERIES == cmd::kFillSeries &&
        IDH_FILL_SELECTION == cmd::kFillSelection &&
        IDH_IMPORT_CHANNEL_LIST == cmd::kImportChannelList &&
        IDH_EXPORT_CHANNEL_LIST == cmd::kExportChannelList && IDH_FIND == cmd::kFind &&
        IDH_FIND_NEXT == cmd::kFindNext && IDH_FIND_PREVIOUS == cmd::kFindPrevious &&
        IDH_GO_TO_CHANNEL == cmd::kGoToChannel && IDH_COMPARE_WITH_FILE == cmd::kCompareWithFile &&
        IDH_CLEAR_MARKS == cmd::kClearMarks && IDH_HIDE_EMPTY_CHANNELS == cmd::kHideEmptyChannels,
    "a help context number differs from its command id");
