// The driver scripts of the end-to-end runs, kept as files per feature under
// tests/app/scripts/<feature>/<name>.qds so that a person can read them (and
// run them by hand) as the scripts they are. A script may hold placeholders
// ${name} for what only the test knows: the snapshot folder (${shots}), a
// code read from the server between two runs, a phone number. A placeholder
// the test does not fill fails the test, as does a script that is missing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/foundation/FileUtil.h"

namespace qd::test {

inline std::filesystem::path scriptFolder() { return std::filesystem::path(QD_SOURCE_DIR) / "tests/app/scripts"; }

// The script "<feature>/<name>" with its placeholders filled.
inline std::string scriptFile(const std::string& name, const std::map<std::string, std::string>& values = {}) {
    std::filesystem::path path = scriptFolder() / (name + ".qds");
    auto text = fnd::readFile(path);
    if (!text) {
        ADD_FAILURE() << "no script " << path;
        return "quit\n";
    }
    std::string out;
    const std::string& in = *text;
    for (std::size_t at = 0; at < in.size();) {
        auto open = in.find("${", at);
        if (open == std::string::npos) {
            out.append(in, at, std::string::npos);
            break;
        }
        out.append(in, at, open - at);
        auto close = in.find('}', open);
        std::string key = in.substr(open + 2, close == std::string::npos ? std::string::npos : close - open - 2);
        auto value = values.find(key);
        if (close == std::string::npos || value == values.end()) {
            ADD_FAILURE() << path << ": nothing given for ${" << key << "}";
            return "quit\n";
        }
        out += value->second;
        at = close + 1;
    }
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out;
}

// The number (from 1) of the script's first line that is exactly `text`, or
// 0: what a test waits for in the log ("script line N:") before it acts
// from outside.
inline int lineOf(const std::string& steps, const std::string& text) {
    std::istringstream lines(steps);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line == text) return number;
    }
    return 0;
}

}  // namespace qd::test
