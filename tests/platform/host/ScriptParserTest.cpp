/*
 * Checks host::ScriptParser line by line. Each well-formed line must give exactly one ScriptStep
 * equal, field for field, to one built by the helpers below. Each malformed line must give exactly
 * one error, prefixed with its line number, and no step. Further tests cover a notify step keeping
 * its JSON body, comments and blank lines still counting toward line numbers, and each step's
 * description() parsing back into the same step.
 */
#include "platform/host/Script.h"

#include <gtest/gtest.h>

namespace qd::test {
namespace {

using host::ScriptParser;
using host::ScriptStep;
using Kind = ScriptStep::Kind;
using Key = ScriptStep::Key;

// The step a line on line 1 should give.
ScriptStep step(Kind kind, std::string text = {}, double seconds = 0, ui::Point from = {}, ui::Point to = {},
                Key key = Key::Return) {
    // The fourth field is the step's line, fixed at 1 because every case here is a one-line
    // source; the from and to points and the key stay at their defaults unless given, and
    // operator== still compares them.
    return ScriptStep{kind, std::move(text), seconds, 1, from, to, key};
}

// The same step with its flag ("rest" of a drag, "selected" of an expect) set.
ScriptStep flagged(ScriptStep step) {
    // A single helper covers both trailing flags: a drag gets rest, and any other kind gets the
    // Selected state, as "drag … rest" and "expect #id selected" parse.
    step.rest = step.kind == Kind::Drag;
    if (step.kind != Kind::Drag) step.state = ScriptStep::ViewState::Selected;
    return step;
}

// Marks a step as "expect #id drawn"; a quoted "drawn" stays plain text, as the case expect
// "drawn" shows.
ScriptStep drawn(ScriptStep step) {
    step.state = ScriptStep::ViewState::Drawn;
    return step;
}

// The table also pins the defaults. A drag without seconds compares against 0.3, and every expect
// kind without seconds compares against 5. Blanks around the line and a trailing \r are dropped,
// and escaped quotes and \n inside quoted text are unescaped, e.g. "say \"hi\"\n".
TEST(ScriptParserTest, LinesBecomeSteps) {
    struct Case {
        const char* line;
        ScriptStep step;
    };
    const Case cases[] = {
        {"tap \"登录\"", step(Kind::TapText, "登录", 0)},
        {"  tap   \"取 消\"  ", step(Kind::TapText, "取 消", 0)},
        {"tap #loginButton", step(Kind::TapIdentifier, "loginButton", 0)},
        {"type \"13800000000\"", step(Kind::Type, "13800000000", 0)},
        {"type \"say \\\"hi\\\"\\n\"", step(Kind::Type, "say \"hi\"\n", 0)},
        {"wait 1.5", step(Kind::Wait, "", 1.5)},
        {"wait 0", step(Kind::Wait, "", 0)},
        {"background", step(Kind::Background, "", 0)},
        {"foreground", step(Kind::Foreground, "", 0)},
        {"network offline", step(Kind::Network, "offline", 0)},
        {"network auto", step(Kind::Network, "auto", 0)},
        {"rotate landscape", step(Kind::Rotate, "landscape", 0)},
        {"rotate portrait", step(Kind::Rotate, "portrait", 0)},
        {"snapshot out/首页.png", step(Kind::Snapshot, "out/首页.png", 0)},
        {"snapshot \"with blank.png\"", step(Kind::Snapshot, "with blank.png", 0)},
        {"dump", step(Kind::Dump, "", 0)},
        {"texts", step(Kind::Texts, "", 0)},
        {"quit\r", step(Kind::Quit, "", 0)},
        {"tap 120,300", step(Kind::TapPoint, "", 0, {120, 300})},
        {"tap 0.5,7", step(Kind::TapPoint, "", 0, {0.5, 7})},
        {"drag 160,400 160,100", step(Kind::Drag, "", 0.3, {160, 400}, {160, 100})},
        {"drag 10,20 300,20 1.5", step(Kind::Drag, "", 1.5, {10, 20}, {300, 20})},
        {"drag 10,20 300,20 0.2 rest", flagged(step(Kind::Drag, "", 0.2, {10, 20}, {300, 20}))},
        {"drag 10,20 300,20 rest", flagged(step(Kind::Drag, "", 0.3, {10, 20}, {300, 20}))},
        {"key backspace", step(Kind::Key, "", 0, {}, {}, Key::Backspace)},
        {"key return", step(Kind::Key, "", 0, {}, {}, Key::Return)},
        {"notify kReload", step(Kind::Notify, "kReload", 0)},
        {"key selectall", step(Kind::Key, "", 0, {}, {}, Key::SelectAll)},
        {"key escape", step(Kind::Key, "", 0, {}, {}, Key::Escape)},
        {"expect \"个人中心\"", step(Kind::ExpectText, "个人中心", 5)},
        {"expect \"登录\" 12", step(Kind::ExpectText, "登录", 12)},
        {"expect #loginButton 0", step(Kind::ExpectIdentifier, "loginButton", 0)},
        {"expect-not \"加载中\"", step(Kind::ExpectNotText, "加载中", 5)},
        {"expect-not #spinner 2.5", step(Kind::ExpectNotIdentifier, "spinner", 2.5)},
        {"expect-idle", step(Kind::ExpectIdle, "", 5)},
        {"expect-idle 20", step(Kind::ExpectIdle, "", 20)},
        {"expect #playButton selected", flagged(step(Kind::ExpectIdentifier, "playButton", 5))},
        {"expect-not #playButton selected 2", flagged(step(Kind::ExpectNotIdentifier, "playButton", 2))},
        {"expect \"selected\" 2", step(Kind::ExpectText, "selected", 2)},
        {"expect #articleBody drawn 10", drawn(step(Kind::ExpectIdentifier, "articleBody", 10))},
        {"expect-not #articleBody drawn", drawn(step(Kind::ExpectNotIdentifier, "articleBody", 5))},
        {"expect \"drawn\"", step(Kind::ExpectText, "drawn", 5)},
        {"expect-still", step(Kind::ExpectStill, "", 5)},
        {"expect-still 3", step(Kind::ExpectStill, "", 3)},
        {"expect-file \"/tmp/run/disk filled\"", step(Kind::ExpectFile, "/tmp/run/disk filled", 5)},
        {"expect-file \"go\" 240", step(Kind::ExpectFile, "go", 240)},
        {"stay", step(Kind::Stay, "", 0)},
    };
    for (const auto& c : cases) {
        auto script = ScriptParser::parse(c.line);
        ASSERT_TRUE(script.ok()) << c.line << ": " << script.errors.front();
        ASSERT_EQ(script.steps.size(), 1u) << c.line;
        // The comparison covers the whole step, so an unexpected change to any field (seconds,
        // state, rest, key) fails the case, not only a change to the kind or text.
        EXPECT_EQ(script.steps[0], c.step) << c.line;
    }
}

// Malformed input is rejected with a specific message and never half-parsed. Examples: drag
// seconds must be above 0 (while wait 0 is valid); "selected" is accepted only after an
// #identifier; an empty quoted path for expect-file is refused; and any extra word after a
// complete argument fails.
TEST(ScriptParserTest, BadLinesAreReportedWithTheirNumbers) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump", "line 1: unknown step \"jump\""},
        {"tap", "line 1: tap expects a quoted text, #identifier or x,y point"},
        {"tap 登录", "line 1: tap expects a quoted text, #identifier or x,y point"},
        {"tap #", "line 1: tap expects a quoted text, #identifier or x,y point"},
        {"tap 120", "line 1: tap expects a quoted text, #identifier or x,y point"},
        {"tap -5,10", "line 1: tap expects a quoted text, #identifier or x,y point"},
        {"tap \"登录", "line 1: tap has an unterminated quoted text"},
        {"tap \"登录\" now", "line 1: tap has text after its argument"},
        {"tap #two words", "line 1: tap has text after its argument"},
        {"tap 1,2 3,4", "line 1: tap has text after its argument"},
        {"drag", "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"drag 1,2", "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"drag 1,2 3;4", "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"drag 1,2 3,4 0", "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"drag 1,2 3,4 1 2",
         "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"key", "line 1: key expects one of backspace, return, selectall, escape"},
        {"key delete", "line 1: key expects one of backspace, return, selectall, escape"},
        {"key return twice", "line 1: key expects one of backspace, return, selectall, escape"},
        {"expect", "line 1: expect expects a quoted text or #identifier [selected|drawn], then optional seconds"},
        {"expect 登录", "line 1: expect expects a quoted text or #identifier [selected|drawn], then optional seconds"},
        {"expect \"登录", "line 1: expect has an unterminated quoted text"},
        {"expect \"登录\" soon",
         "line 1: expect expects a quoted text or #identifier [selected|drawn], then optional seconds"},
        {"expect #id -1",
         "line 1: expect expects a quoted text or #identifier [selected|drawn], then optional seconds"},
        {"expect-not",
         "line 1: expect-not expects a quoted text or #identifier [selected|drawn], then optional seconds"},
        {"expect-idle soon", "line 1: expect-idle takes optional seconds"},
        {"expect-idle 1 2", "line 1: expect-idle takes optional seconds"},
        {"expect-still soon", "line 1: expect-still takes optional seconds"},
        {"expect-file", "line 1: expect-file expects a quoted path, then optional seconds"},
        {"expect-file /tmp/go", "line 1: expect-file expects a quoted path, then optional seconds"},
        {"expect-file \"\"", "line 1: expect-file expects a quoted path, then optional seconds"},
        {"expect-file \"go\" soon", "line 1: expect-file expects a quoted path, then optional seconds"},
        {"drag 1,2 3,4 rest 1",
         "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"drag 1,2 3,4 1 still",
         "line 1: drag expects two points x,y, optional seconds (more than 0), then optionally rest"},
        {"expect \"登录\" selected",
         "line 1: expect expects a quoted text or #identifier [selected|drawn], then optional seconds"},
        {"stay 600", "line 1: stay takes no argument"},
        {"type abc", "line 1: type expects a quoted text"},
        {"wait", "line 1: wait expects a number of seconds (0 or more)"},
        {"wait -1", "line 1: wait expects a number of seconds (0 or more)"},
        {"wait 2s", "line 1: wait expects a number of seconds (0 or more)"},
        {"wait nan", "line 1: wait expects a number of seconds (0 or more)"},
        {"snapshot", "line 1: snapshot expects a path"},
        {"quit now", "line 1: quit takes no argument"},
        {"network down", "line 1: network expects offline, wwan, wifi or auto"},
        {"rotate", "line 1: rotate expects landscape or portrait"},
        {"rotate left", "line 1: rotate expects landscape or portrait"},
        {"rotate landscape now", "line 1: rotate expects landscape or portrait"},
        {"notify", "line 1: notify expects a notification name and an optional JSON object"},
        {"notify kName [1]", "line 1: notify expects a notification name and an optional JSON object"},
        {"notify kName {\"cmd\":", "line 1: notify expects a notification name and an optional JSON object"},
    };
    // The error count is asserted first so that errors[0] is in range, and the steps must stay
    // empty: a bad line contributes no step at all.
    for (const auto& c : cases) {
        auto script = ScriptParser::parse(c.line);
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0], c.error);
        EXPECT_TRUE(script.steps.empty()) << c.line;
    }
}

// The text after the notification name is kept verbatim as the body, spaces and "|" included.
// description() joins name and body with a single space, which reproduces the source line.
TEST(ScriptParserTest, ANotificationKeepsItsJsonBody) {
    auto script = ScriptParser::parse("notify kInterceptionRequestionCommandNotification {\"cmd\": \"http://news|8\"}");
    ASSERT_TRUE(script.ok());
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].text, "kInterceptionRequestionCommandNotification");
    EXPECT_EQ(script.steps[0].body, "{\"cmd\": \"http://news|8\"}");
    EXPECT_EQ(script.steps[0].description(),
              "notify kInterceptionRequestionCommandNotification {\"cmd\": \"http://news|8\"}");
}

// The source has seven lines: a comment on 1, a blank line on 2, a step on 3, an indented comment
// on 4, a step on 5, the bad line "bogus" on 6 and quit on 7. Skipped lines still count, and a bad
// line does not stop the parse, so three steps and one error come out.
TEST(ScriptParserTest, CommentsAndBlankLinesKeepLineNumbers) {
    auto script = ScriptParser::parse("# a demo\n\ntap #start\n   # indented comment\nwait 2\nbogus\nquit");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].line, 5);
    EXPECT_EQ(script.steps[2].line, 7);
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0], "line 6: unknown step \"bogus\"");
    // An empty source gives no steps, and a file path that cannot be read makes parseFile's result
    // not ok.
    EXPECT_TRUE(ScriptParser::parse("").steps.empty());
    EXPECT_FALSE(ScriptParser::parseFile("/nonexistent/script.txt").ok());
}

// Round trip: every kind with an argument, plus the rest and selected flags, escaped quotes, a \n
// inside quotes and blanks in a path, must survive description() followed by parse.
TEST(ScriptParserTest, DescriptionsReadBackAsTheSameStep) {
    auto script = ScriptParser::parse(
        "tap \"a \\\"b\\\"\"\ntap #x\ntype \"1\\n\"\nwait 0.25\nsnapshot \"p q.png\"\ndump\ntap 1.5,2\n"
        "drag 1,2 3,4 0.5\nkey selectall\nexpect \"好\" 3\nexpect #y\nexpect-not \"z\" 0\nexpect-not #w\nexpect-idle "
        "7\ndrag 1,2 3,4 0.2 rest\nexpect #v selected 2\nexpect-not #v selected\nexpect-still 3\nstay\n"
        "expect-file \"a \\\"b\\\".go\" 30");
    ASSERT_TRUE(script.ok());
    for (const auto& step : script.steps) {
        auto again = ScriptParser::parse(step.description());
        ASSERT_EQ(again.steps.size(), 1u) << step.description();
        again.steps[0].line = step.line;
        EXPECT_EQ(again.steps[0], step) << step.description();
    }
}

}  // namespace
}  // namespace qd::test
