// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpTestSupport.h"

#include <QApplication>

#include <regex>

// The list is built once in a function-local static and handed out by reference. Some numbers,
// such as 1126 to 1129, appear under two headings, so the list can hold repeats.
const std::vector<std::uint32_t>& UsedContextNumbers() {
    static const std::vector<std::uint32_t> numbers = {
        // File, Edit, Program, View, Setup and Help menus
        57600, 57601, 57602, 57603, 57604, 57606, 57607, 57609, 57665, 32786, 32787, 32788, 32773,
        32774, 32782, 59392, 59393, 32780, 32777, 32799, 57664,
        // channel table and cell editors
        1000, 2127, 2128, 2132, 2133, 1129, 1134, 1139, 1128, 1127, 1126,
        // Product Information
        1013, 1014, 1, 2,
        // Optional Features of all four programmers
        1005, 1016, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128,
        1129, 1130};
    return numbers;
}

std::string BuiltHelpFile(const std::string& name) {
    // RADIO_HELP_DIR comes from the build. A "/" is put between the folder and the name, so
    // "enHelp.chm" becomes "<RADIO_HELP_DIR>/enHelp.chm".
    return std::string(RADIO_HELP_DIR) + "/" + name;
}

std::string VisibleText(const std::string& html) {
    // The head goes first so its title is not kept as visible text. [\s\S]*? crosses newlines and
    // stops at the first close, so two comments do not swallow the text between them.
    std::string text = std::regex_replace(html, std::regex("<head>[\\s\\S]*?</head>"), " ");
    text = std::regex_replace(text, std::regex("<!--[\\s\\S]*?-->"), " ");
    // Each tag becomes a space so words on either side stay apart. The last step then folds every
    // run of whitespace into one space.
    text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::vector<std::string> LinkTargets(const std::string& html) {
    std::vector<std::string> targets;
    // Only double-quoted values are matched. Single-quoted or bare attribute values are not
    // returned.
    const std::regex attribute("(?:href|src)\\s*=\\s*\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute);
         it != std::sregex_iterator(); ++it) {
        targets.push_back((*it)[1].str());
    }
    return targets;
}

void EnsureApplication() {
    if (QApplication::instance() != nullptr) {
        return;
    }
    // The offscreen platform is set only when the variable is unset, so a platform the caller
    // chose still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // These are static because QApplication needs argc and argv to stay valid for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "help_tests";
    static char* argv[] = {name, nullptr};
    // The object is never deleted and lasts for the rest of the test process.
    new QApplication(argc, argv);
}
