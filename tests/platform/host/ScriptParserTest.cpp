#include "platform/host/Script.h"

#include <gtest/gtest.h>

namespace qd::test {
namespace {

using host::ScriptParser;
using host::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptParserTest, LinesBecomeSteps) {
    struct Case {
        const char* line;
        ScriptStep step;
    };
    const Case cases[] = {
        {"tap \"登录\"", {Kind::TapText, "登录", 0, 1}},
        {"  tap   \"取 消\"  ", {Kind::TapText, "取 消", 0, 1}},
        {"tap #loginButton", {Kind::TapIdentifier, "loginButton", 0, 1}},
        {"type \"13800000000\"", {Kind::Type, "13800000000", 0, 1}},
        {"type \"say \\\"hi\\\"\\n\"", {Kind::Type, "say \"hi\"\n", 0, 1}},
        {"wait 1.5", {Kind::Wait, "", 1.5, 1}},
        {"wait 0", {Kind::Wait, "", 0, 1}},
        {"background", {Kind::Background, "", 0, 1}},
        {"foreground", {Kind::Foreground, "", 0, 1}},
        {"network offline", {Kind::Network, "offline", 0, 1}},
        {"network auto", {Kind::Network, "auto", 0, 1}},
        {"snapshot out/首页.png", {Kind::Snapshot, "out/首页.png", 0, 1}},
        {"snapshot \"with blank.png\"", {Kind::Snapshot, "with blank.png", 0, 1}},
        {"dump", {Kind::Dump, "", 0, 1}},
        {"quit\r", {Kind::Quit, "", 0, 1}},
    };
    for (const auto& c : cases) {
        auto script = ScriptParser::parse(c.line);
        ASSERT_TRUE(script.ok()) << c.line << ": " << script.errors.front();
        ASSERT_EQ(script.steps.size(), 1u) << c.line;
        EXPECT_EQ(script.steps[0], c.step) << c.line;
    }
}

TEST(ScriptParserTest, BadLinesAreReportedWithTheirNumbers) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump", "line 1: unknown step \"jump\""},
        {"tap", "line 1: tap expects a quoted text or #identifier"},
        {"tap 登录", "line 1: tap expects a quoted text"},
        {"tap \"登录", "line 1: tap has an unterminated quoted text"},
        {"tap \"登录\" now", "line 1: tap has text after its argument"},
        {"tap #two words", "line 1: tap expects one #identifier"},
        {"type abc", "line 1: type expects a quoted text"},
        {"wait", "line 1: wait expects a number of seconds (0 or more)"},
        {"wait -1", "line 1: wait expects a number of seconds (0 or more)"},
        {"wait 2s", "line 1: wait expects a number of seconds (0 or more)"},
        {"wait nan", "line 1: wait expects a number of seconds (0 or more)"},
        {"snapshot", "line 1: snapshot expects a path"},
        {"quit now", "line 1: quit takes no argument"},
        {"network down", "line 1: network expects offline, wwan, wifi or auto"},
    };
    for (const auto& c : cases) {
        auto script = ScriptParser::parse(c.line);
        ASSERT_EQ(script.errors.size(), 1u) << c.line;
        EXPECT_EQ(script.errors[0].substr(0, std::string(c.error).size()), c.error) << script.errors[0];
        EXPECT_TRUE(script.steps.empty()) << c.line;
    }
}

TEST(ScriptParserTest, CommentsAndBlankLinesKeepLineNumbers) {
    auto script = ScriptParser::parse("# a demo\n\ntap #start\n   # indented comment\nwait 2\nbogus\nquit");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].line, 5);
    EXPECT_EQ(script.steps[2].line, 7);
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0], "line 6: unknown step \"bogus\"");
    EXPECT_TRUE(ScriptParser::parse("").steps.empty());
    EXPECT_FALSE(ScriptParser::parseFile("/nonexistent/script.txt").ok());
}

TEST(ScriptParserTest, DescriptionsReadBackAsTheSameStep) {
    auto script = ScriptParser::parse("tap \"a \\\"b\\\"\"\ntap #x\ntype \"1\\n\"\nwait 0.25\nsnapshot \"p q.png\"\ndump");
    ASSERT_TRUE(script.ok());
    for (const auto& step : script.steps) {
        auto again = ScriptParser::parse(step.description());
        ASSERT_EQ(again.steps.size(), 1u) << step.description();
        EXPECT_EQ(again.steps[0].kind, step.kind);
        EXPECT_EQ(again.steps[0].text, step.text);
        EXPECT_EQ(again.steps[0].seconds, step.seconds);
    }
}

}  // namespace
}  // namespace qd::test
