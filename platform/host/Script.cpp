/*
 * Reads the application's test script language: one step per line, with blank lines and lines
 * whose first non-blank is # skipped. Each line's first word names the step, and that step's own
 * reader takes the rest through the Arguments cursor, which consumes blanks, words and quoted
 * texts. The readers build ScriptStep values with defaults filled in. Each bad line becomes a
 * numbered message in Script::errors, while good lines still go into steps.
 * ScriptStep::description writes a step back in the same syntax, with defaulted seconds written
 * out.
 */
#include "platform/host/Script.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"

namespace host {

namespace {

using Kind = ScriptStep::Kind;

// What follows a step's name, read from the start of the rest of the line.
class Arguments {
public:
    // Holds a view into the line, not a copy, so the line must outlive the cursor.
    explicit Arguments(std::string_view rest) : rest_(rest) {}

    // Blanks are skipped first, so trailing spaces and a carriage return from a CRLF file still
    // count as the end.
    bool atEnd() {
        skipBlanks();
        return rest_.empty();
    }
    // A quoted text; an error message on failure.
    std::optional<std::string> quoted(std::string& error) {
        skipBlanks();
        // Only text opening with a double quote is taken; on failure nothing beyond the leading
        // blanks is consumed.
        if (rest_.empty() || rest_.front() != '"') {
            error = "expects a quoted text";
            return std::nullopt;
        }
        std::string text;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            char c = rest_[i];
            if (c == '"') {
                // Consumes through the closing quote and leaves whatever follows for the caller,
                // which usually checks atEnd.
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
        // Trailing blanks, carriage return included, are trimmed; the cursor is left empty, so the
        // remainder can be taken only once.
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        rest_ = {};
        return std::string(text);
    }
    // The next word, left in place.
    std::string peek() {
        // The cursor only holds a view, so reading a word from a copy leaves this one where it
        // was.
        Arguments copy = *this;
        return copy.word();
    }
    // The next word.
    std::string word() {
        skipBlanks();
        // A word ends at a blank, or at the end of the line when none is left; an empty rest gives
        // an empty word.
        std::size_t end = rest_.find_first_of(" \t\r");
        std::string text(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        return text;
    }

private:
    void skipBlanks() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\r'))
            rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

const std::map<std::string, Kind, std::less<>>& bareSteps() {
    // Steps that take no argument, mapped straight to their kind; parseLine refuses any text after
    // them.
    static const std::map<std::string, Kind, std::less<>> steps = {{"background", Kind::Background},
                                                                   {"foreground", Kind::Foreground},
                                                                   {"dump", Kind::Dump},
                                                                   {"texts", Kind::Texts},
                                                                   {"stay", Kind::Stay},
                                                                   {"quit", Kind::Quit}};
    return steps;
}

// The one quoted text that is the whole of a step's argument.
std::optional<std::string> soleQuoted(Arguments& args, const std::string& step, std::string& error) {
    // The error from quoted gets the step's name in front, giving for example "type expects a
    // quoted text".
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

// Fills only kind, text and seconds; the other fields keep ScriptStep's defaults, and callers set
// them afterwards.
ScriptStep stepOf(Kind kind, std::string text = {}, double seconds = 0) {
    ScriptStep step;
    step.kind = kind;
    step.text = std::move(text);
    step.seconds = seconds;
    return step;
}

// A number of seconds, 0 or more, from a whole word.
std::optional<double> seconds(const std::string& word) {
    double value = 0;
    std::size_t used = 0;
    try {
        // Text that is not a number, or a value too large for a double, throws and is turned into
        // no value.
        value = std::stod(word, &used);
    } catch (...) {
        return std::nullopt;
    }
    // stod may stop before the end, so used must cover the whole word: "2s" and "-1" are refused,
    // and so are "inf" and "nan" through isfinite, while "0.5" gives 0.5.
    if (word.empty() || used != word.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

// A point "x,y" in points, both 0 or more.
std::optional<ui::Point> point(const std::string& word) {
    // Splits at the first comma, and each half must be a whole non-negative number read as seconds
    // are: "10,20.5" is a point, while "10,-5" and "10,20,30" are not.
    std::size_t comma = word.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = seconds(word.substr(0, comma));
    auto y = seconds(word.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return ui::Point{*x, *y};
}

// The seconds that may end a line, or the default; false when something else is there.
bool optionalSeconds(Arguments& args, double fallback, double& out) {
    // An empty rest gives the fallback; otherwise exactly one valid seconds word must be all that
    // is left.
    if (args.atEnd()) {
        out = fallback;
        return true;
    }
    auto value = seconds(args.word());
    if (!value || !args.atEnd()) return false;
    out = *value;
    return true;
}

// What a tap or expect names: a quoted text (true) or a #identifier (false).
std::optional<std::pair<std::string, bool>> target(Arguments& args, std::string& error) {
    std::string word = args.peek();
    // A word starting with # names an identifier and is consumed; a lone # gives nothing and
    // leaves error unset, so callers supply their own message.
    if (!word.empty() && word.front() == '#') {
        args.word();
        if (word.size() == 1) return std::nullopt;
        return std::make_pair(word.substr(1), false);
    }
    auto text = args.quoted(error);
    if (!text) return std::nullopt;
    return std::make_pair(*text, true);
}

std::optional<ScriptStep> parseTap(Arguments& args, std::string& error) {
    const std::string expected = "tap expects a quoted text, #identifier or x,y point";
    // A point is tried first, and the word is only consumed once it reads as one, so the quoted
    // and # forms can still read it.
    std::string first = args.peek();
    if (auto at = point(first)) {
        args.word();
        if (!args.atEnd()) {
            error = "tap has text after its argument";
            return std::nullopt;
        }
        ScriptStep step = stepOf(Kind::TapPoint);
        step.from = *at;
        return step;
    }
    std::string quoteError;
    auto named = target(args, quoteError);
    if (!named) {
        // Only an unterminated quote is reported as such; every other failure gets the message
        // listing all three forms.
        error = quoteError == "has an unterminated quoted text" ? "tap " + quoteError : expected;
        return std::nullopt;
    }
    if (!args.atEnd()) {
        error = "tap has text after its argument";
        return std::nullopt;
    }
    return stepOf(named->second ? Kind::TapText : Kind::TapIdentifier, named->first);
}

std::optional<ScriptStep> parseDrag(Arguments& args, std::string& error) {
    auto from = point(args.word());
    auto to = point(args.word());
    double duration = ScriptStep::kDefaultDragSeconds;
    bool ok = from && to;
    // A word after the points that is not rest is the duration, which must be more than 0; without
    // one the default stays, so "drag 0,0 100,0 rest" uses the default and rests.
    if (ok && !args.atEnd() && args.peek() != "rest") {
        auto given = seconds(args.word());
        ok = given && *given > 0;
        duration = given.value_or(0);
    }
    // Anything still left must be exactly the word rest, ending the line.
    bool resting = ok && !args.atEnd();
    if (resting) ok = args.word() == "rest" && args.atEnd();
    if (!ok) {
        error = "drag expects two points x,y, optional seconds (more than 0), then optionally rest";
        return std::nullopt;
    }
    ScriptStep step = stepOf(Kind::Drag, {}, duration);
    step.from = *from;
    step.to = *to;
    step.rest = resting;
    return step;
}

std::optional<ScriptStep> parseExpect(Arguments& args, const std::string& name, std::string& error) {
    std::string quoteError;
    auto named = target(args, quoteError);
    // Only an identifier may be followed by a state (a text may read so).
    auto state = ScriptStep::ViewState::Shown;
    if (named && !named->second) {
        // A state word is consumed only when it names a state; any other word is left for
        // optionalSeconds.
        if (args.peek() == "selected") state = ScriptStep::ViewState::Selected;
        if (args.peek() == "drawn") state = ScriptStep::ViewState::Drawn;
        if (state != ScriptStep::ViewState::Shown) args.word();
    }
    double timeout = 0;
    // A missing target and bad seconds share one message, unless the quote was unterminated.
    if (!named || !optionalSeconds(args, ScriptStep::kDefaultExpectSeconds, timeout)) {
        error = name + (quoteError == "has an unterminated quoted text"
                            ? " " + quoteError
                            : " expects a quoted text or #identifier [selected|drawn], then optional seconds");
        return std::nullopt;
    }
    // expect asks for presence and expect-not for absence; together with text or identifier this
    // picks one of four kinds.
    bool present = name == "expect";
    Kind kind = named->second ? (present ? Kind::ExpectText : Kind::ExpectNotText)
                              : (present ? Kind::ExpectIdentifier : Kind::ExpectNotIdentifier);
    ScriptStep step = stepOf(kind, named->first, timeout);
    step.state = state;
    return step;
}

// Used both by parseKey and keyName, so parsing and description use the same spellings.
const std::vector<std::pair<std::string_view, ScriptStep::Key>>& keyNames() {
    using Key = ScriptStep::Key;
    static const std::vector<std::pair<std::string_view, Key>> names = {
        {"backspace", Key::Backspace}, {"return", Key::Return}, {"selectall", Key::SelectAll}, {"escape", Key::Escape}};
    return names;
}

std::optional<ScriptStep> parseKey(Arguments& args, std::string& error) {
    std::string name = args.word();
    for (const auto& [known, key] : keyNames()) {
        // The name must match and be the last word; a match followed by more text falls through to
        // the error.
        if (name != known || !args.atEnd()) continue;
        ScriptStep step = stepOf(Kind::Key);
        step.key = key;
        return step;
    }
    error = "key expects one of backspace, return, selectall, escape";
    return std::nullopt;
}

std::optional<ScriptStep> parseType(Arguments& args, std::string& error) {
    auto text = soleQuoted(args, "type", error);
    if (!text) return std::nullopt;
    return stepOf(Kind::Type, *text);
}

// expect-idle and expect-still: optional seconds only.
std::optional<ScriptStep> parseExpectState(Arguments& args, const std::string& name, std::string& error) {
    double timeout = 0;
    if (!optionalSeconds(args, ScriptStep::kDefaultExpectSeconds, timeout)) {
        error = name + " takes optional seconds";
        return std::nullopt;
    }
    return stepOf(name == "expect-idle" ? Kind::ExpectIdle : Kind::ExpectStill, {}, timeout);
}

// expect-file: a quoted path, then optional seconds.
std::optional<ScriptStep> parseExpectFile(Arguments& args, std::string& error) {
    std::string quoteError;
    auto path = args.quoted(quoteError);
    double timeout = 0;
    // An empty quoted path is refused as a missing one is, and every failure gives the same
    // message.
    if (!path || path->empty() || !optionalSeconds(args, ScriptStep::kDefaultExpectSeconds, timeout)) {
        error = "expect-file expects a quoted path, then optional seconds";
        return std::nullopt;
    }
    return stepOf(Kind::ExpectFile, *path, timeout);
}

std::optional<ScriptStep> parseWait(Arguments& args, std::string& error) {
    // Nothing after wait gives an empty word, which seconds refuses.
    auto duration = seconds(args.word());
    if (!duration || !args.atEnd()) {
        error = "wait expects a number of seconds (0 or more)";
        return std::nullopt;
    }
    return stepOf(Kind::Wait, {}, *duration);
}

std::optional<ScriptStep> parseSnapshot(Arguments& args, std::string& error) {
    // The path may be bare, taking the rest of the line with its inner spaces, or quoted, in which
    // case escapes apply and nothing may follow the closing quote.
    std::string rest = args.remainder();
    std::string path = rest;
    if (!rest.empty() && rest.front() == '"') {
        // This cursor views rest, which lives until the function returns.
        Arguments quoted(rest);
        auto text = soleQuoted(quoted, "snapshot", error);
        if (!text) return std::nullopt;
        path = *text;
    }
    if (path.empty()) {
        error = "snapshot expects a path";
        return std::nullopt;
    }
    return stepOf(Kind::Snapshot, path);
}

std::optional<ScriptStep> parseNetwork(Arguments& args, std::string& error) {
    std::string state = args.word();
    // The state word is kept as the step's text as written, not converted here.
    if (state != "offline" && state != "wwan" && state != "wifi" && state != "auto") {
        error = "network expects offline, wwan, wifi or auto";
        return std::nullopt;
    }
    if (!args.atEnd()) {
        error = "network takes one word";
        return std::nullopt;
    }
    return stepOf(Kind::Network, state);
}

std::optional<ScriptStep> parseRotate(Arguments& args, std::string& error) {
    std::string orientation = args.word();
    if ((orientation != "landscape" && orientation != "portrait") || !args.atEnd()) {
        error = "rotate expects landscape or portrait";
        return std::nullopt;
    }
    return stepOf(Kind::Rotate, orientation);
}

std::optional<ScriptStep> parseNotify(Arguments& args, std::string& error) {
    std::string name = args.word();
    std::string body = args.remainder();
    // The body, when there is one, is the rest of the line and must parse as a JSON object; the
    // step keeps the raw text, not the parsed value.
    if (name.empty() || (!body.empty() && !fnd::json::parse(body).isDictionary())) {
        error = "notify expects a notification name and an optional JSON object";
        return std::nullopt;
    }
    ScriptStep step = stepOf(Kind::Notify, name);
    step.body = body;
    return step;
}

std::optional<ScriptStep> parseLine(std::string_view line, std::string& error) {
    Arguments args(line);
    std::string name = args.word();
    // The first word picks the reader; an all-blank line never reaches here, since isComment skips
    // it.
    if (name == "tap") return parseTap(args, error);
    if (name == "drag") return parseDrag(args, error);
    if (name == "type") return parseType(args, error);
    if (name == "key") return parseKey(args, error);
    if (name == "expect" || name == "expect-not") return parseExpect(args, name, error);
    if (name == "expect-idle" || name == "expect-still") return parseExpectState(args, name, error);
    if (name == "expect-file") return parseExpectFile(args, error);
    if (name == "wait") return parseWait(args, error);
    if (name == "snapshot") return parseSnapshot(args, error);
    if (name == "network") return parseNetwork(args, error);
    if (name == "notify") return parseNotify(args, error);
    if (name == "rotate") return parseRotate(args, error);
    // A name the readers above do not take must be a bare step, and a bare step refuses any
    // argument.
    auto bare = bareSteps().find(name);
    if (bare == bareSteps().end()) {
        error = "unknown step \"" + name + "\"";
        return std::nullopt;
    }
    if (!args.atEnd()) {
        error = name + " takes no argument";
        return std::nullopt;
    }
    return stepOf(bare->second);
}

bool isComment(std::string_view line) {
    std::size_t first = line.find_first_not_of(" \t\r");
    // A line that is empty, all blanks, or whose first non-blank is # is skipped; a # later in a
    // line does not start a comment.
    return first == std::string_view::npos || line[first] == '#';
}

std::string_view keyName(ScriptStep::Key key) {
    for (const auto& [name, known] : keyNames()) {
        if (known == key) return name;
    }
    // Reached only for a key that is not in the table, which gives an empty name.
    return {};
}

// %g writes 10 and 20.5 as "10,20.5", the same x,y form that point reads.
std::string pointText(ui::Point point) { return fnd::format("%g,%g", point.x, point.y); }

std::string stateWord(ScriptStep::ViewState state) {
    switch (state) {
    case ScriptStep::ViewState::Shown: return "";
    case ScriptStep::ViewState::Selected: return " selected";
    case ScriptStep::ViewState::Drawn: return " drawn";
    }
    return "";
}

// Escapes quote, backslash and newline so that quoted reads the text back unchanged; a tab is
// written as is and also reads back as itself.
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
    case Kind::TapPoint: return "tap " + pointText(from);
    case Kind::Drag:
        // The duration is always written, so a drag that took the default is described with an
        // explicit one.
        return fnd::format("drag %@ %@ %g%@", pointText(from), pointText(to), seconds, rest ? " rest" : "");
    case Kind::Type: return "type " + quote(text);
    case Kind::Key: return "key " + std::string(keyName(key));
    // Expect steps always write their timeout, even when it was defaulted, so the description
    // names the actual wait.
    case Kind::ExpectText: return fnd::format("expect %@ %g", quote(text), seconds);
    case Kind::ExpectIdentifier: return fnd::format("expect #%@%@ %g", text, stateWord(state), seconds);
    case Kind::ExpectNotText: return fnd::format("expect-not %@ %g", quote(text), seconds);
    case Kind::ExpectNotIdentifier: return fnd::format("expect-not #%@%@ %g", text, stateWord(state), seconds);
    case Kind::ExpectIdle: return fnd::format("expect-idle %g", seconds);
    case Kind::ExpectStill: return fnd::format("expect-still %g", seconds);
    case Kind::ExpectFile: return fnd::format("expect-file %@ %g", quote(text), seconds);
    case Kind::Wait: return fnd::format("wait %g", seconds);
    case Kind::Background: return "background";
    case Kind::Foreground: return "foreground";
    case Kind::Network: return "network " + text;
    case Kind::Rotate: return "rotate " + text;
    // The stored JSON text is added only when the line carried one.
    case Kind::Notify: return body.empty() ? "notify " + text : "notify " + text + " " + body;
    case Kind::Snapshot: return "snapshot " + quote(text);
    case Kind::Dump: return "dump";
    case Kind::Texts: return "texts";
    case Kind::Stay: return "stay";
    case Kind::Quit: return "quit";
    }
    return {};
}

Script ScriptParser::parse(std::string_view source) {
    Script script;
    int number = 0;
    // Running while start <= size reads the text after the last newline as a final line, even when
    // it is empty.
    for (std::size_t start = 0; start <= source.size();) {
        std::size_t end = source.find('\n', start);
        std::string_view line =
            source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Every line is counted, comments included, so messages and step.line refer to the file's
        // own line numbers.
        ++number;
        if (!isComment(line)) {
            std::string error;
            if (auto step = parseLine(line, error)) {
                step->line = number;
                script.steps.push_back(std::move(*step));
            } else {
                // A bad line is recorded and parsing goes on, so one pass reports every error.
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
    // An unreadable file gives a script whose only entry is this message in errors, so callers see
    // it just as they see a parse error.
    if (!source) {
        Script script;
        script.errors.push_back("cannot read the script " + path);
        return script;
    }
    return parse(*source);
}

}  // namespace host
