#include "platform/host/ScriptRunner.h"

#include "platform/net/ReachabilityManager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace qd::test {
namespace {

using host::ScriptParser;
using host::ScriptRunner;

// A screen with a button that counts its taps and a text field.
class ScriptRunnerTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        button = ui::Button::buttonWithType(ui::ButtonType::System);
        button->setFrame({20, 100, 120, 44});
        button->setTitle("开始练习", ui::ControlState::Normal);
        button->addTarget(ui::TargetAction::block([this](const fnd::ObjectPtr&) { ++taps; }),
                          ui::ControlEvent::TouchUpInside);
        window->addSubview(button);
        field = std::make_shared<ui::TextField>(ui::Rect{20, 200, 280, 40});
        field->accessibilityIdentifier = "answer";
        window->addSubview(field);
    }

    // Runs the script on the manual clock; the exit codes it quit with.
    std::vector<int> run(const std::string& source) {
        auto script = ScriptParser::parse(source);
        EXPECT_TRUE(script.ok());
        runner = std::make_shared<ScriptRunner>(script.steps);
        runner->onQuit = [this](int code) { quits.push_back(code); };
        runner->onEnd = [this] { ++ends; };
        runner->dumpStream = &dumped;
        runner->start();
        while (fnd::RunLoop::main().drain()) {}
        return quits;
    }

    std::shared_ptr<ui::Button> button;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ScriptRunner> runner;
    int taps = 0;
    int ends = 0;
    std::vector<int> quits;
    std::ostringstream dumped;
};

TEST_F(ScriptRunnerTest, StepsDriveTheScreenAndQuitEndsWithSuccess) {
    auto shot = home() / "shots" / "after.png";
    double start = fnd::RunLoop::main().now();
    auto codes = run("tap \"开始练习\"\nwait 2.5\ntap #answer\ntype \"行测\"\nbackground\nforeground\nsnapshot " +
                     shot.string() + "\ndump\nquit\ntap \"开始练习\"");
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(taps, 1) << "nothing runs after quit";
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 2.5 + 0.05 * 2, 1e-6) << "the wait, and the two taps' holds";
    EXPECT_EQ(field->text(), "行测");
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_NE(dumped.str().find("\"开始练习\""), std::string::npos) << dumped.str();
    EXPECT_EQ(ui::Application::sharedApplication()->applicationState(), ui::ApplicationState::Active);
    EXPECT_EQ(ends, 0);
}

TEST_F(ScriptRunnerTest, AFailedStepQuitsWithFailureAndSkipsTheRest) {
    struct Case {
        const char* script;
        std::size_t stoppedAfter;
    };
    const Case cases[] = {
        {"tap \"没有这个按钮\"\ntap \"开始练习\"", 1},
        {"tap #nobody\ntap \"开始练习\"", 1},
        {"tap \"开始练习\"\ntype \"无处可输\"\ntap \"开始练习\"", 2},  // no first responder
        {"snapshot /proc/cannot/write.png\ntap \"开始练习\"", 1},
    };
    for (const auto& c : cases) {
        quits.clear();
        taps = 0;
        field->resignFirstResponder();
        EXPECT_EQ(run(c.script), std::vector<int>{1}) << c.script;
        EXPECT_EQ(runner->position(), c.stoppedAfter) << c.script;
        EXPECT_EQ(runner->exitCode(), 1);
        EXPECT_LE(taps, 1) << c.script;
    }
}

TEST_F(ScriptRunnerTest, AScriptWithoutQuitEndsAndLeavesTheApplicationRunning) {
    EXPECT_TRUE(run("tap \"开始练习\"").empty());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(runner->isDone());
    EXPECT_EQ(runner->exitCode(), 0);
}

TEST_F(ScriptRunnerTest, KeysCorrectWhatWasTyped) {
    struct Case {
        const char* steps;
        const char* text;
    };
    const Case cases[] = {
        {"type \"行策\"\nkey backspace\ntype \"测\"", "行测"},
        {"type \"123457\"\nkey selectall\ntype \"123456\"", "123456"},
        {"type \"申论\"\nkey selectall\nkey backspace\nkey backspace", ""},
        {"type \"常识\"\nkey selectall\nkey return\ntype \"判断\"", "常识判断"},   // return keeps the text
        {"type \"言语\"\nkey selectall\ntap #answer\ntype \"理解\"", "言语理解"},  // a tap ends the selection
    };
    int returns = 0;
    field->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { ++returns; }),
                     ui::ControlEvent::EditingDidEndOnExit);
    for (const auto& c : cases) {
        field->setText("");
        quits.clear();
        EXPECT_EQ(run(std::string("tap #answer\n") + c.steps + "\nquit"), std::vector<int>{0}) << c.steps;
        EXPECT_EQ(field->text(), c.text) << c.steps;
    }
    EXPECT_EQ(returns, 1);
    field->resignFirstResponder();
    quits.clear();
    EXPECT_EQ(run("key backspace"), std::vector<int>{1}) << "nothing to type into";
}

TEST_F(ScriptRunnerTest, TapsAtPointsAndDragsScrollViews) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 300, 320, 200});
    scroll->setContentSize({320, 1000});
    window->addSubview(scroll);
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("tap 80,122\ndrag 160,480 160,330 0.5\nquit"), std::vector<int>{0});
    EXPECT_EQ(taps, 1) << "the button's centre";
    EXPECT_GT(scroll->contentOffset().y, 100) << "the content followed the finger up";
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 0.05 + 0.5, 1e-6)
        << "the tap's hold and the drag's time on the clock";
}

// Collects the log lines of a test.
std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(ScriptRunnerTest, ExpectWaitsForTheScreenOnTheRunLoopClock) {
    auto label = std::make_shared<ui::Label>();
    label->setFrame({20, 260, 280, 30});
    window->addSubview(label);
    fnd::dispatchAfter(2, [&] {
        label->setText("已完成");
        button->setHidden(true);
    });
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("expect \"已完成\"\nexpect-not \"开始练习\" 0\nexpect #answer 0\nexpect-not #nobody 0\nquit"),
              std::vector<int>{0});
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 2, ScriptRunner::kExpectInterval + 1e-9)
        << "it looked again and again";
}

TEST_F(ScriptRunnerTest, AFailedExpectExplainsItselfInTheLogAndASnapshot) {
    logLines().clear();
    fnd::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    auto scriptPath = home() / "scripts" / "practice.txt";
    std::filesystem::create_directories(scriptPath.parent_path());
    auto script = ScriptParser::parse("tap #answer\ntype \"行测\"\nexpect \"从未出现\" 1.5\nquit");
    runner = std::make_shared<ScriptRunner>(script.steps);
    runner->scriptPath = scriptPath;
    runner->onQuit = [this](int code) { quits.push_back(code); };
    double start = fnd::RunLoop::main().now();
    runner->start();
    while (fnd::RunLoop::main().drain()) {}
    fnd::setLogSink(nullptr);
    EXPECT_EQ(quits, std::vector<int>{1});
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 1.5 + 0.05, 1e-6) << "the expect's seconds, and the tap's hold";
    std::string log;
    for (const auto& line : logLines()) log += line + "\n";
    EXPECT_NE(log.find("script line 3 failed: expect \"从未出现\" 1.5"), std::string::npos) << log;
    EXPECT_NE(log.find("visible texts: \"开始练习\", \"行测\""), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(home() / "scripts" / "practice.txt.line-3.png")) << log;
}

TEST_F(ScriptRunnerTest, TheNetworkStepForcesWhatTheApplicationSeesUntilAuto) {
    auto reachability = net::ReachabilityManager::sharedManager();
    std::vector<net::ReachabilityStatus> seen;
    reachability->setReachabilityStatusChangeBlock([&](net::ReachabilityStatus status) { seen.push_back(status); });
    reachability->startMonitoring();
    while (fnd::RunLoop::main().drain()) {}
    seen.clear();  // the report of the current status at start
    EXPECT_EQ(run("network offline\nnetwork wifi\nquit"), std::vector<int>{0});
    EXPECT_EQ(seen, (std::vector<net::ReachabilityStatus>{net::ReachabilityStatus::NotReachable,
                                                          net::ReachabilityStatus::ReachableViaWiFi}));
    run("network auto\nquit");
    EXPECT_FALSE(reachability->overrideStatus());
    reachability->stopMonitoring();
}

}  // namespace
}  // namespace qd::test

namespace qd::test {
namespace {

std::vector<std::string> gLogged;
void keepLog(std::string_view line) { gLogged.emplace_back(line); }

TEST_F(ScriptRunnerTest, TextTypedIntoASecureFieldIsMaskedInTheLog) {
    field->setSecureTextEntry(true);
    fnd::setLogSink(keepLog);
    run("tap #answer\ntype \"123456\"\nquit");
    fnd::setLogSink(nullptr);
    EXPECT_EQ(field->text(), "123456");
    bool typed = false;
    for (const auto& line : gLogged) {
        EXPECT_EQ(line.find("123456"), std::string::npos) << line;
        typed = typed || line.find("type") != std::string::npos;
    }
    EXPECT_TRUE(typed) << "the step itself is still logged";
}

}  // namespace
}  // namespace qd::test
