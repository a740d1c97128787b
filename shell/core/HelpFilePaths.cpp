// SPDX-License-Identifier: GPL-3.0-or-later
// Paths inside a compiled help file: the one form the file stores, and the
// stored file a context map's topic name refers to.
#include "shell/core/HelpFile.h"

#include <vector>

namespace HelpFileDetail {

std::string NormalisePath(std::string_view path) {
    std::string text(path);
    for (char& c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (text.size() >= 2 && text[1] == ':' &&
        ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        text.erase(0, 2);
    }
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string step = text.substr(start, end - start);
        if (step == "..") {
            if (!steps.empty()) {
                steps.pop_back();
            }
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& step : steps) {
        result += '/';
        result += step;
    }
    return result.empty() ? "/" : result;
}

std::optional<std::string> ResolveTopicName(std::string_view name,
                                            const std::function<bool(const std::string&)>& exists) {
    const std::string path = NormalisePath(name);
    if (path == "/") {
        return std::nullopt;
    }
    // Longest trailing part first: "/a/b/c.html", "/b/c.html", "/c.html".
    for (std::size_t at = 0; at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string candidate = path.substr(at);
        if (exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace HelpFileDetail
