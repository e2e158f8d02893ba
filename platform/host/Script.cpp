#include "platform/host/Script.h"

#include <cmath>
#include <map>
#include <optional>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"

namespace host {

namespace {

using Kind = ScriptStep::Kind;

// What follows a step's name, read from the start of the rest of the line.
class Arguments {
public:
    explicit Arguments(std::string_view rest) : rest_(rest) {}

    bool atEnd() {
        skipBlanks();
        return rest_.empty();
    }
    // A quoted text; an error message on failure.
    std::optional<std::string> quoted(std::string& error) {
        skipBlanks();
        if (rest_.empty() || rest_.front() != '"') {
            error = "expects a quoted text";
            return std::nullopt;
        }
        std::string text;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            char c = rest_[i];
            if (c == '"') {
                rest_.remove_prefix(i + 1);
                return text;
            }
            if (c == '\\' && i + 1 < rest_.size()) {
                char next = rest_[++i];
                text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                continue;
            }
            text += c;
        }
        error = "has an unterminated quoted text";
        return std::nullopt;
    }
    // The rest of the line without its surrounding blanks.
    std::string remainder() {
        skipBlanks();
        std::string_view text = rest_;
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
        rest_ = {};
        return std::string(text);
    }
    // The next word.
    std::string word() {
        skipBlanks();
        std::size_t end = rest_.find_first_of(" \t\r");
        std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        return text;
    }

private:
    void skipBlanks() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\r')) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

const std::map<std::string, Kind, std::less<>>& bareSteps() {
    static const std::map<std::string, Kind, std::less<>> steps = {
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"dump", Kind::Dump}, {"quit", Kind::Quit}};
    return steps;
}

// The one quoted text that is the whole of a step's argument.
std::optional<std::string> soleQuoted(Arguments& args, const std::string& step, std::string& error) {
    auto text = args.quoted(error);
    if (!text) {
        error = step + " " + error;
        return std::nullopt;
    }
    if (!args.atEnd()) {
        error = step + " has text after its argument";
        return std::nullopt;
    }
    return text;
}

std::optional<ScriptStep> parseTap(Arguments& args, std::string& error) {
    if (args.atEnd()) {
        error = "tap expects a quoted text or #identifier";
        return std::nullopt;
    }
    std::string probe = args.remainder();
    if (probe.front() == '#') {
        std::string identifier = probe.substr(1);
        if (identifier.empty() || identifier.find_first_of(" \t") != std::string::npos) {
            error = "tap expects one #identifier";
            return std::nullopt;
        }
        return ScriptStep{Kind::TapIdentifier, identifier, 0, 0};
    }
    Arguments again(probe);
    auto text = soleQuoted(again, "tap", error);
    if (!text) return std::nullopt;
    return ScriptStep{Kind::TapText, *text, 0, 0};
}

std::optional<ScriptStep> parseType(Arguments& args, std::string& error) {
    auto text = soleQuoted(args, "type", error);
    if (!text) return std::nullopt;
    return ScriptStep{Kind::Type, *text, 0, 0};
}

std::optional<ScriptStep> parseWait(Arguments& args, std::string& error) {
    std::string word = args.word();
    double seconds = 0;
    std::size_t used = 0;
    try {
        seconds = std::stod(word, &used);
    } catch (...) {
        used = 0;
    }
    if (word.empty() || used != word.size() || !std::isfinite(seconds) || seconds < 0 || !args.atEnd()) {
        error = "wait expects a number of seconds (0 or more)";
        return std::nullopt;
    }
    return ScriptStep{Kind::Wait, {}, seconds, 0};
}

std::optional<ScriptStep> parseSnapshot(Arguments& args, std::string& error) {
    std::string rest = args.remainder();
    std::string path = rest;
    if (!rest.empty() && rest.front() == '"') {
        Arguments quoted(rest);
        auto text = soleQuoted(quoted, "snapshot", error);
        if (!text) return std::nullopt;
        path = *text;
    }
    if (path.empty()) {
        error = "snapshot expects a path";
        return std::nullopt;
    }
    return ScriptStep{Kind::Snapshot, path, 0, 0};
}

std::optional<ScriptStep> parseNetwork(Arguments& args, std::string& error) {
    std::string state = args.word();
    if (state != "offline" && state != "wwan" && state != "wifi" && state != "auto") {
        error = "network expects offline, wwan, wifi or auto";
        return std::nullopt;
    }
    if (!args.atEnd()) {
        error = "network takes one word";
        return std::nullopt;
    }
    return ScriptStep{Kind::Network, state, 0, 0};
}

std::optional<ScriptStep> parseLine(std::string_view line, std::string& error) {
    Arguments args(line);
    std::string name = args.word();
    if (name == "tap") return parseTap(args, error);
    if (name == "type") return parseType(args, error);
    if (name == "wait") return parseWait(args, error);
    if (name == "snapshot") return parseSnapshot(args, error);
    if (name == "network") return parseNetwork(args, error);
    auto bare = bareSteps().find(name);
    if (bare == bareSteps().end()) {
        error = "unknown step \"" + name + "\"";
        return std::nullopt;
    }
    if (!args.atEnd()) {
        error = name + " takes no argument";
        return std::nullopt;
    }
    return ScriptStep{bare->second, {}, 0, 0};
}

bool isComment(std::string_view line) {
    std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string ScriptStep::description() const {
    switch (kind) {
        case Kind::TapText: return "tap " + quote(text);
        case Kind::TapIdentifier: return "tap #" + text;
        case Kind::Type: return "type " + quote(text);
        case Kind::Wait: return fnd::format("wait %g", seconds);
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Network: return "network " + text;
        case Kind::Snapshot: return "snapshot " + quote(text);
        case Kind::Dump: return "dump";
        case Kind::Quit: return "quit";
    }
    return {};
}

Script ScriptParser::parse(std::string_view source) {
    Script script;
    int number = 0;
    for (std::size_t start = 0; start <= source.size();) {
        std::size_t end = source.find('\n', start);
        std::string_view line = source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++number;
        if (!isComment(line)) {
            std::string error;
            if (auto step = parseLine(line, error)) {
                step->line = number;
                script.steps.push_back(std::move(*step));
            } else {
                script.errors.push_back(fnd::format("line %d: %@", number, error));
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

Script ScriptParser::parseFile(const std::string& path) {
    auto source = fnd::readFile(path);
    if (!source) {
        Script script;
        script.errors.push_back("cannot read the script " + path);
        return script;
    }
    return parse(*source);
}

}  // namespace host
