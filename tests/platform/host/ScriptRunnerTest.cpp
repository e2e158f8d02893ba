#include "platform/host/ScriptRunner.h"

#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/ReachabilityManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimation.h"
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

// A person taps the text they read: the tile, row or button the text sits
// in takes the touch, and the step succeeds once it did.
TEST_F(ScriptRunnerTest, TappingATextTapsWhatTakesTheTouchUnderIt) {
    int tileTaps = 0, rowTaps = 0;
    // A tile that takes taps through a recogniser, its title a label.
    auto tile = std::make_shared<ui::View>(ui::Rect{20, 300, 130, 100});
    auto recognizer = std::make_shared<ui::TapGestureRecognizer>();
    recognizer->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { ++tileTaps; }));
    tile->addGestureRecognizer(recognizer);
    auto tileTitle = std::make_shared<ui::Label>(ui::Rect{10, 60, 110, 30});
    tileTitle->setText("真题模考");
    tile->addSubview(tileTitle);
    window->addSubview(tile);
    // A row: a control with a label and an icon laid over it.
    auto row = std::make_shared<ui::Control>(ui::Rect{0, 420, 320, 50});
    row->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { ++rowTaps; }), ui::ControlEvent::TouchUpInside);
    auto rowTitle = std::make_shared<ui::Label>(ui::Rect{15, 10, 200, 30});
    rowTitle->setText("言语理解与表达");
    row->addSubview(rowTitle);
    row->addSubview(std::make_shared<ui::ImageView>(ui::Rect{280, 10, 30, 30}));
    window->addSubview(row);

    EXPECT_EQ(run("tap \"真题模考\"\ntap \"言语理解与表达\"\ntap \"开始练习\"\nquit"), std::vector<int>{0});
    EXPECT_EQ(tileTaps, 1);
    EXPECT_EQ(rowTaps, 1);
    EXPECT_EQ(taps, 1) << "a button's own title";

    // A view laid over the text takes the finger: the tap fails.
    auto cover = std::make_shared<ui::View>(ui::Rect{0, 400, 320, 100});
    window->addSubview(cover);
    quits.clear();
    const double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("tap \"言语理解与表达\"\nquit"), std::vector<int>{1});
    EXPECT_EQ(rowTaps, 1);
    EXPECT_GE(fnd::RunLoop::main().now() - start, ScriptRunner::kTapRetrySeconds) << "tried until the deadline";

    // One that goes a moment later (an alert fading out over it): the finger
    // tries again and reaches the row.
    fnd::dispatchAfter(0.3, [&] { cover->removeFromSuperview(); });
    quits.clear();
    EXPECT_EQ(run("tap \"言语理解与表达\"\nquit"), std::vector<int>{0});
    EXPECT_EQ(rowTaps, 2);
}

// A row reloaded away while the finger is down (a screen that fills in a
// moment after it appears) leaves the touch with nothing: the script taps
// again on the screen as it is then, and fails only when it never settles.
TEST_F(ScriptRunnerTest, ATapTheScreenChangedUnderIsTappedAgain) {
    int oldRowTaps = 0, newRowTaps = 0;
    auto makeRow = [&](int& counter) {
        auto row = ui::Button::buttonWithType(ui::ButtonType::Custom);
        row->setFrame({0, 300, 320, 44});
        row->setTitle("清除缓存", ui::ControlState::Normal);
        row->addTarget(ui::TargetAction::block([&counter](const fnd::ObjectPtr&) { ++counter; }),
                       ui::ControlEvent::TouchUpInside);
        window->addSubview(row);
        return row;
    };
    auto oldRow = makeRow(oldRowTaps);
    std::shared_ptr<ui::Button> newRow;
    oldRow->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) {
                          fnd::dispatchAfter(0.01, [&] {
                              oldRow->removeFromSuperview();
                              newRow = makeRow(newRowTaps);
                          });
                      }),
                      ui::ControlEvent::TouchDown);
    EXPECT_EQ(run("tap \"清除缓存\"\nquit"), std::vector<int>{0});
    EXPECT_EQ(oldRowTaps, 0) << "the touch on the row that went was cancelled";
    EXPECT_EQ(newRowTaps, 1) << "the row now there was tapped";

    // A screen that never stops changing under the finger fails the step.
    newRow->removeFromSuperview();
    std::function<void()> churn;
    std::shared_ptr<ui::Button> current = makeRow(oldRowTaps);
    churn = [&] {
        current->removeFromSuperview();
        current = makeRow(oldRowTaps);
        fnd::dispatchAfter(0.02, churn);
    };
    fnd::dispatchAfter(0.02, churn);
    quits.clear();
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("tap \"清除缓存\"\nquit"), std::vector<int>{1});
    EXPECT_GE(fnd::RunLoop::main().now() - start, ScriptRunner::kTapRetrySeconds);
    EXPECT_EQ(oldRowTaps, 0);
    churn = [] {};
}

// A tap right after a flick waits for the list to come to rest: a touch on
// a gliding list stops the list instead of reaching what is under it.
TEST_F(ScriptRunnerTest, ATapWaitsForTheScreenToComeToRest) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 300, 320, 200});
    scroll->setContentSize({320, 5000});
    window->addSubview(scroll);
    bool glidingAtTap = true;
    button->addTarget(ui::TargetAction::block([&](const fnd::ObjectPtr&) { glidingAtTap = scroll->isDecelerating(); }),
                      ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(run("drag 160,480 160,320 0.1\ntap \"开始练习\"\nquit"), std::vector<int>{0});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(glidingAtTap) << "the tap came while the list still glided";
}

// A finger that rests before it lifts leaves the content where it put it,
// however fast it moved; one lifted in motion lets the content glide on.
TEST_F(ScriptRunnerTest, ADragThatRestsLeavesTheContentWhereTheFingerPutIt) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 300, 320, 200});
    scroll->setContentSize({320, 5000});
    window->addSubview(scroll);
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("drag 160,480 160,320 0.1 rest\nquit"), std::vector<int>{0});
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 160) << "the finger's 160 points and no glide";
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 0.1 + host::ScriptStep::kDragRestSeconds, 1e-6);

    quits.clear();
    EXPECT_EQ(run("drag 160,480 160,320 0.1\nexpect-still 10\nquit"), std::vector<int>{0});
    EXPECT_GT(scroll->contentOffset().y, 160 + 160 + 1) << "the same drag lifted in motion glides on";
}

// expect-still waits for the screen to be still: a glide, and a view
// animation under way (a fade whose end the screen acts on).
TEST_F(ScriptRunnerTest, ExpectStillWaitsForGlidesAndViewAnimations) {
    bool faded = false;
    ui::View::animateWithDuration(
        0.3, [this] { button->setAlpha(0); }, [&](bool) { faded = true; });
    EXPECT_GE(ui::animationsInFlight(), 1u);
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("expect-still 5\nquit"), std::vector<int>{0});
    EXPECT_TRUE(faded) << "the step went on before the fade had ended";
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 0.3, ScriptRunner::kExpectInterval + 1e-9);
    EXPECT_EQ(ui::animationsInFlight(), 0u);

    quits.clear();
    ui::View::animateWithDuration(10, [this] { button->setAlpha(1); });
    EXPECT_EQ(run("expect-still 1\nquit"), std::vector<int>{1}) << "an animation longer than the step's seconds";
    advance(10);
}

// expect #id selected looks at the control's state, not only its presence.
TEST_F(ScriptRunnerTest, ExpectSelectedWaitsForTheControlToBeSelected) {
    button->accessibilityIdentifier = "play";
    fnd::dispatchAfter(1, [this] { button->setSelected(true); });
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("expect-not #play selected 0\nexpect #play 0\nexpect #play selected 5\nquit"), std::vector<int>{0});
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 1, ScriptRunner::kExpectInterval + 1e-9);
    field->accessibilityIdentifier = "answer";
    quits.clear();
    EXPECT_EQ(run("expect #answer selected 0.2\nquit"), std::vector<int>{1}) << "a field is no selected control";
}

// stay: the script neither ends nor quits; what follows never runs.
TEST_F(ScriptRunnerTest, StayKeepsTheRunOpenWithNothingMoreDone) {
    EXPECT_TRUE(run("tap \"开始练习\"\nstay\ntap \"开始练习\"\nquit").empty());
    advance(600);
    EXPECT_TRUE(quits.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(runner->isDone());
    EXPECT_EQ(taps, 1);
}

// Content moved by code (a tab's pages sliding over) counts as motion too:
// a drag that started on it would stop it half way.
TEST_F(ScriptRunnerTest, ADragWaitsForContentMovedByCodeToComeToRest) {
    struct StartOfDrag : ui::ScrollViewDelegate {
        std::optional<ui::Point> offset;
        void scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>& scrollView) override {
            offset = scrollView->contentOffset();
        }
    };
    auto pages = std::make_shared<ui::ScrollView>(ui::Rect{0, 300, 320, 200});
    pages->setContentSize({320 * 3, 200});
    auto start = std::make_shared<StartOfDrag>();
    pages->setDelegate(start);
    window->addSubview(pages);
    pages->setContentOffset({640, 0}, true);
    EXPECT_EQ(run("drag 100,400 200,400 0.3\nquit"), std::vector<int>{0});
    ASSERT_TRUE(start->offset);
    EXPECT_EQ(*start->offset, (ui::Point{640, 0})) << "the drag started before the pages came to rest";
}

TEST_F(ScriptRunnerTest, ASnapshotWaitsForTheScreenToComeToRest) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 300, 320, 200});
    scroll->setContentSize({320, 5000});
    window->addSubview(scroll);
    const auto shot = home() / "rest.png";
    EXPECT_EQ(run("drag 160,480 160,320 0.1\nsnapshot " + shot.string() + "\nquit"), std::vector<int>{0});
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(scroll->isDecelerating()) << "the snapshot caught the list still gliding";
}

// What is not on the screen is not seen: a panel pushed off the edge, a
// page waiting beside the screen, a row scrolled out of its clipping list.
TEST_F(ScriptRunnerTest, ExpectSeesOnlyWhatIsOnTheScreen) {
    auto place = [this](ui::Rect frame, const std::string& text, const ui::ViewPtr& parent) {
        auto label = std::make_shared<ui::Label>(frame);
        label->setText(text);
        (parent ? parent : ui::ViewPtr(window))->addSubview(label);
        return label;
    };
    auto panel = std::make_shared<ui::View>(ui::Rect{-260, 0, 260, 568});
    window->addSubview(panel);
    place({20, 100, 200, 30}, "侧边栏", panel);
    place({340, 100, 200, 30}, "下一题", nullptr);
    auto list = std::make_shared<ui::View>(ui::Rect{0, 64, 320, 200});
    list->setClipsToBounds(true);
    window->addSubview(list);
    place({0, 250, 320, 30}, "滚出列表的行", list);
    place({0, 185, 320, 30}, "露出一半的行", list);  // half of it inside the list
    const char* unseen[] = {"侧边栏", "下一题", "滚出列表的行"};
    for (const char* text : unseen) {
        quits.clear();
        EXPECT_EQ(run(std::string("expect-not \"") + text + "\" 0\nquit"), std::vector<int>{0}) << text;
        quits.clear();
        EXPECT_EQ(run(std::string("expect \"") + text + "\" 0.2\nquit"), std::vector<int>{1}) << text;
        quits.clear();
        EXPECT_EQ(run(std::string("tap \"") + text + "\"\nquit"), std::vector<int>{1}) << text;
    }
    quits.clear();
    EXPECT_EQ(run("expect \"露出一半的行\" 0\nquit"), std::vector<int>{0});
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

// A view fetching what it shows for as long as the test says.
class LoadingView : public ui::View {
public:
    using ui::View::View;
    bool loading = true;
    bool isLoadingContent() const override { return loading; }
};

// expect-idle waits for the replies of the requests in flight to be handled,
// and for the views on screen that fetch what they show (a web page).
TEST_F(ScriptRunnerTest, ExpectIdleWaitsForAPageLoadingOnScreen) {
    auto page = std::make_shared<LoadingView>(ui::Rect{0, 200, 320, 200});
    window->addSubview(page);
    fnd::dispatchAfter(2, [&] { page->loading = false; });
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("expect-idle 10\nquit"), std::vector<int>{0});
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 2, ScriptRunner::kExpectInterval + 1e-9);
    page->loading = true;
    page->setHidden(true);
    quits.clear();
    EXPECT_EQ(run("expect-idle 0\nquit"), std::vector<int>{0}) << "a page off screen keeps nobody waiting";
}

// expect-idle waits for the replies of the requests in flight to be handled.
TEST_F(ScriptRunnerTest, ExpectIdleWaitsUntilNoRequestIsInFlight) {
    auto& activity = net::NetworkActivityIndicator::shared();
    activity.incrementActivityCount();
    fnd::dispatchAfter(2, [&] { activity.decrementActivityCount(); });
    double start = fnd::RunLoop::main().now();
    EXPECT_EQ(run("expect-idle 10\nquit"), std::vector<int>{0});
    EXPECT_NEAR(fnd::RunLoop::main().now() - start, 2, ScriptRunner::kExpectInterval + 1e-9);
    activity.incrementActivityCount();
    quits.clear();
    EXPECT_EQ(run("expect-idle 1\nquit"), std::vector<int>{1}) << "a request that never ends";
    activity.decrementActivityCount();
}

// expect-file waits until the file is there (a test acting on the run from
// outside says so by making it); the steps after it go on from then.
TEST_F(ScriptRunnerTest, ExpectFileWaitsUntilTheFileIsMade) {
    const auto signal = home() / "disk filled";
    fnd::dispatchAfter(2, [&] { std::ofstream(signal) << ""; });
    double start = fnd::RunLoop::main().now();
    const std::string step = "expect-file \"" + signal.string() + "\"";
    EXPECT_EQ(run(step + " 10\ntap \"开始练习\"\nquit"), std::vector<int>{0});
    EXPECT_GE(fnd::RunLoop::main().now() - start, 2) << "the tap came once the file was there";
    EXPECT_EQ(taps, 1);
    std::filesystem::remove(signal);
    quits.clear();
    EXPECT_EQ(run(step + " 1\ntap \"开始练习\"\nquit"), std::vector<int>{1}) << "a file never made";
    EXPECT_EQ(taps, 1) << "nothing after it runs";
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

// A test that kills the application reads from the log which taps had
// been handled: the mark comes after what the tap did, and a tap that did
// not land has none. `texts` lists the screen without failing.
TEST_F(ScriptRunnerTest, ATapsReturnIsMarkedAfterItsHandlingAndTextsListTheScreen) {
    logLines().clear();
    fnd::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    button->addTarget(ui::TargetAction::block([](const fnd::ObjectPtr&) { fnd::log("the button did its work"); }),
                      ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(run("tap \"开始练习\"\ntexts\ntap #nobody\nquit"), std::vector<int>{1});
    fnd::setLogSink(nullptr);
    std::vector<std::string> marks;
    for (const auto& line : logLines())
        if (line.find("the button did its work") != std::string::npos || line.find("returned") != std::string::npos ||
            line.starts_with("visible texts"))
            marks.push_back(line);
    EXPECT_EQ(marks, (std::vector<std::string>{"the button did its work", "script line 1: tap returned",
                                               "visible texts: \"开始练习\"", "visible texts: \"开始练习\""}))
        << "the second list comes with the failed tap, which has no mark";
}

// A reader of the log takes the listing from its one line: a text of several
// lines (a material above its question) or with quotes must not end it early
// and leave the texts after it unread.
TEST_F(ScriptRunnerTest, TextsListsATextOfSeveralLinesOnItsOneLine) {
    auto material = std::make_shared<ui::Label>(ui::Rect{20, 300, 280, 80});
    material->setNumberOfLines(0);
    material->setText("大运河\n\n根据\"这段\"文字：");
    window->addSubview(material);
    auto clock = std::make_shared<ui::Label>(ui::Rect{20, 400, 80, 20});
    clock->setText("117:5");
    window->addSubview(clock);
    logLines().clear();
    fnd::setLogSink([](std::string_view line) { logLines().emplace_back(line); });
    EXPECT_EQ(run("texts\nquit"), std::vector<int>{0});
    fnd::setLogSink(nullptr);
    std::vector<std::string> listings;
    for (const auto& line : logLines())
        if (line.starts_with("visible texts")) listings.push_back(line);
    EXPECT_EQ(listings,
              (std::vector<std::string>{R"(visible texts: "开始练习", "大运河\n\n根据\"这段\"文字：", "117:5")"}));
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

TEST_F(ScriptRunnerTest, TheRotateStepTurnsTheDeviceAndTheScreenFollows) {
    EXPECT_EQ(run("rotate landscape\nquit"), std::vector<int>{0});
    EXPECT_EQ(ui::Device::currentDevice().orientation(), ui::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{568, 320}));
    EXPECT_EQ(window->frame().size, (ui::Size{568, 320})) << "the window turns too";
    EXPECT_EQ(run("rotate portrait\nquit"), (std::vector<int>{0, 0}));
    EXPECT_EQ(ui::Screen::mainScreen().bounds().size, (ui::Size{320, 568}));
    ui::Device::currentDevice().reset();
}

}  // namespace
}  // namespace qd::test
