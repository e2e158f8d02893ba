/*
 * Tests gesture recognizers driven through a TouchDispatcher over a 320 × 568 root that holds a
 * 200 × 200 TouchLog view. Handler turns each target action into a log string carrying the
 * recognizer's state (and a pinch's scale), while TouchLog records which touch phases reach the
 * view itself, so each test can check both what a recognizer reported and whether it took the
 * view's touch away. Time moves only through advance(), which drives the double tap's wait and the
 * long press's duration. The cases cover a single tap that needs a double tap to fail, long press,
 * pan translation in a transformed view, pinch scale, and exclusivity between nested recognizers
 * unless a delegate allows both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

namespace {

using State = ui::GestureRecognizerState;

// Target object for every recognizer; the methods that take the recognizer read its state at the
// moment the action fires.
class Handler : public fnd::Object {
public:
    std::vector<std::string> log;
    void single() { log.push_back("single"); }
    void twice() { log.push_back("double"); }
    void press(std::shared_ptr<ui::LongPressGestureRecognizer> g) { log.push_back("press " + name(g->state())); }
    void pan(std::shared_ptr<ui::PanGestureRecognizer> g) { log.push_back("pan " + name(g->state())); }
    void pinch(std::shared_ptr<ui::PinchGestureRecognizer> g) {
        log.push_back("pinch " + name(g->state()) + " " + std::to_string(g->scale()));
    }
    // Any state other than the four named ones, such as Possible or Failed, is logged as "other".
    static std::string name(State s) {
        switch (s) {
        case State::Began: return "began";
        case State::Changed: return "changed";
        case State::Ended: return "ended";
        case State::Cancelled: return "cancelled";
        default: return "other";
        }
    }
};

// Records what reaches the view itself.
class TouchLog : public ui::View {
public:
    using View::View;
    // Touch phases delivered to the view, in order; recognizers that cancel touches show up here
    // as "cancelled".
    std::vector<std::string> phases;
    void touchesBegan(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override { phases.push_back("began"); }
    void touchesEnded(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override { phases.push_back("ended"); }
    void touchesCancelled(const ui::TouchSet&, const std::shared_ptr<ui::Event>&) override {
        phases.push_back("cancelled");
    }
};

// Root and view both sit at the origin, so a point given in root coordinates is the same point in
// the view.
class GestureTest : public qd::test::PlatformTest {
protected:
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<TouchLog> view = std::make_shared<TouchLog>(ui::Rect{0, 0, 200, 200});
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    ui::TouchDispatcher dispatcher;

    void SetUp() override {
        PlatformTest::SetUp();
        root->addSubview(view);
    }
    // touchDown returns the touch, which touchUp then lifts at the same point; the default point
    // lies inside the view.
    void tap(ui::Point p = {50, 50}) { dispatcher.touchUp(dispatcher.touchDown(root, p), p); }

    // A single tap that waits for a double tap to fail, both on the view.
    void addSingleAndDouble() {
        auto single = std::make_shared<ui::TapGestureRecognizer>();
        single->addTarget(handler, &Handler::single);
        auto doubleTap = std::make_shared<ui::TapGestureRecognizer>();
        doubleTap->numberOfTapsRequired = 2;
        doubleTap->addTarget(handler, &Handler::twice);
        // The single tap holds back its action until the double tap has failed.
        single->requireGestureRecognizerToFail(doubleTap);
        view->addGestureRecognizer(single);
        view->addGestureRecognizer(doubleTap);
    }
};

// Nothing fires at 0.3 s yet the single tap acts by 0.4 s, so the double tap's wait for a second
// tap ends between the two.
TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail) {
    addSingleAndDouble();
    tap();
    EXPECT_TRUE(handler->log.empty());
    advance(0.3);
    EXPECT_TRUE(handler->log.empty());
    advance(0.1);  // the double tap's time between taps is over: it fails, the single tap acts
    EXPECT_EQ(handler->log, (std::vector<std::string>{"single"}));
    // And again, with everything reset.
    tap();
    // A second single tap firing shows both recognizers went back to their starting state after
    // the first round.
    advance(1);
    EXPECT_EQ(handler->log, (std::vector<std::string>{"single", "single"}));
}

TEST_F(GestureTest, DoubleTapWinsOverTheSingleTap) {
    addSingleAndDouble();
    tap();
    // The second tap comes within the wait, so the double tap succeeds and the single tap, whose
    // requirement never failed, never acts.
    advance(0.2);
    tap();
    EXPECT_EQ(handler->log, (std::vector<std::string>{"double"}));
    advance(2);
    EXPECT_EQ(handler->log, (std::vector<std::string>{"double"}));
    // Two taps too far apart in time are two single taps.
    tap();
    advance(0.5);
    tap();
    advance(0.5);
    EXPECT_EQ(handler->log, (std::vector<std::string>{"double", "single", "single"}));
}

TEST_F(GestureTest, TapActsWhenTheTouchEndsAndCancelsTheViewsTouch) {
    auto single = std::make_shared<ui::TapGestureRecognizer>();
    single->addTarget(handler, &Handler::single);
    view->addGestureRecognizer(single);
    auto touch = dispatcher.touchDown(root, {50, 50});
    EXPECT_TRUE(handler->log.empty());
    // The finger drifts 2 points and it still counts as a tap.
    dispatcher.touchUp(touch, {52, 50});
    EXPECT_EQ(handler->log, (std::vector<std::string>{"single"}));
    // With cancelsTouchesInView left at its default, recognizing the tap sends the view
    // touchesCancelled in place of touchesEnded.
    EXPECT_EQ(view->phases, (std::vector<std::string>{"began", "cancelled"}));

    single->cancelsTouchesInView = false;
    view->phases.clear();
    tap();
    EXPECT_EQ(view->phases, (std::vector<std::string>{"began", "ended"}));
    // A tap outside the view is not the view's.
    tap({300, 300});
    // Only the two earlier taps were logged; the point (300, 300) is in the root but outside the
    // 200 × 200 view.
    EXPECT_EQ(handler->log.size(), 2u);
}

TEST_F(GestureTest, LongPressBeginsAfterTheMinimumDuration) {
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    press->minimumPressDuration = 1.0;
    press->addTarget(handler, &Handler::press);
    view->addGestureRecognizer(press);

    auto touch = dispatcher.touchDown(root, {50, 50});
    // At 0.9 s the press is still short of its 1.0 s minimum; by 1.1 s it begins from the clock
    // alone, without any move.
    advance(0.9);
    EXPECT_TRUE(handler->log.empty());
    advance(0.2);
    EXPECT_EQ(handler->log, (std::vector<std::string>{"press began"}));
    // Beginning the long press takes the touch from the view.
    EXPECT_EQ(view->phases, (std::vector<std::string>{"began", "cancelled"}));
    dispatcher.touchMoved(touch, {55, 50});
    dispatcher.touchUp(touch, {55, 50});
    EXPECT_EQ(handler->log, (std::vector<std::string>{"press began", "press changed", "press ended"}));

    // Lifted early, it fails and the view keeps its touch.
    handler->log.clear();
    view->phases.clear();
    // This time the finger lifts at 0.5 s, before the minimum, and two more seconds pass to show
    // the press never begins late.
    touch = dispatcher.touchDown(root, {50, 50});
    advance(0.5);
    dispatcher.touchUp(touch, {50, 50});
    advance(2);
    EXPECT_TRUE(handler->log.empty());
    EXPECT_EQ(view->phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(GestureTest, PanReportsTranslationAndCanResetIt) {
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->addTarget(handler, &Handler::pan);
    view->addGestureRecognizer(pan);
    // A view drawn at twice the size sees half the movement.
    auto zoomed = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    zoomed->setTransform(ui::AffineTransform::makeScale(2, 2));
    zoomed->userInteractionEnabled = false;
    root->addSubview(zoomed);

    auto touch = dispatcher.touchDown(root, {50, 50});
    dispatcher.touchMoved(touch, {55, 50});  // within the hysteresis
    EXPECT_TRUE(handler->log.empty());
    // The pan begins once the move passes the hysteresis, but its translation is measured from the
    // touch-down point: (80, 60) minus (50, 50) gives (30, 10).
    dispatcher.touchMoved(touch, {80, 60});
    EXPECT_EQ(handler->log, (std::vector<std::string>{"pan began"}));
    EXPECT_EQ(pan->translationInView(view), (ui::Point{30, 10}));
    EXPECT_EQ(pan->translationInView(zoomed), (ui::Point{15, 5}));

    // Resetting the translation makes (80, 60) the new origin, so the move to (90, 40) reads (10,
    // -20).
    pan->setTranslation({0, 0}, view);
    dispatcher.touchMoved(touch, {90, 40});
    EXPECT_EQ(pan->translationInView(view), (ui::Point{10, -20}));
    dispatcher.touchUp(touch, {90, 40});
    EXPECT_EQ(handler->log, (std::vector<std::string>{"pan began", "pan changed", "pan ended"}));
    // After ending, the recognizer is back in Possible, ready for the next gesture.
    EXPECT_EQ(pan->state(), State::Possible);  // reset for the next gesture
}

TEST_F(GestureTest, PinchScalesByTheFingersSpanAndOneFingerFailsIt) {
    auto pinch = std::make_shared<ui::PinchGestureRecognizer>();
    pinch->addTarget(handler, &Handler::pinch);
    view->addGestureRecognizer(pinch);

    auto left = dispatcher.touchDown(root, {80, 100});
    auto right = dispatcher.touchDown(root, {120, 100});  // 40 apart
    // The span grows from 40 to 45, which is still within the hysteresis.
    dispatcher.touchMoved(right, {125, 100});             // within the hysteresis
    EXPECT_TRUE(handler->log.empty());
    // A span of 65 over the starting 40 gives 1.625; the next two moves give 80 / 40 = 2 and 100 /
    // 40 = 2.5. The scale is always taken against the span at touch-down, not the span when the
    // pinch began.
    dispatcher.touchMoved(left, {60, 100});
    dispatcher.touchMoved(right, {140, 100});
    dispatcher.touchMoved(left, {40, 100});
    EXPECT_EQ(handler->log,
              (std::vector<std::string>{"pinch began 1.625000", "pinch changed 2.000000", "pinch changed 2.500000"}));
    dispatcher.touchUp(left, {40, 100});
    dispatcher.touchUp(right, {140, 100});
    EXPECT_EQ(handler->log.back(), "pinch ended 2.500000");
    EXPECT_EQ(pinch->state(), State::Possible);

    // One finger moving far is no pinch.
    handler->log.clear();
    // A single finger moving 100 points in each direction never begins a pinch, and the recognizer
    // ends up back in Possible.
    auto lone = dispatcher.touchDown(root, {50, 50});
    dispatcher.touchMoved(lone, {150, 150});
    dispatcher.touchUp(lone, {150, 150});
    EXPECT_TRUE(handler->log.empty());
    EXPECT_EQ(pinch->state(), State::Possible);
}

TEST_F(GestureTest, OnlyOneRecognizerWinsUnlessSimultaneousIsAllowed) {
    // Delegate whose answer to recognizing simultaneously is switched by the test.
    struct Together : ui::GestureRecognizerDelegate {
        bool allow = false;
        bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(ui::GestureRecognizer&,
                                                                                  ui::GestureRecognizer&) override {
            return allow;
        }
    };
    auto together = std::make_shared<Together>();
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->addTarget(handler, &Handler::pan);
    // Only the inner pan has the delegate; the outer pan on the root has none.
    pan->delegate = together;
    auto outerPan = std::make_shared<ui::PanGestureRecognizer>();
    auto outerHandler = std::make_shared<Handler>();
    outerPan->addTarget(outerHandler, &Handler::pan);
    view->addGestureRecognizer(pan);
    root->addGestureRecognizer(outerPan);

    // One 50-point move passes the hysteresis in a single step, so the log shows began then ended
    // with no changed between them.
    auto drag = [&] {
        auto touch = dispatcher.touchDown(root, {50, 50});
        dispatcher.touchMoved(touch, {100, 50});
        dispatcher.touchUp(touch, {100, 50});
    };
    drag();
    EXPECT_EQ(handler->log, (std::vector<std::string>{"pan began", "pan ended"}));
    // By default the recognizer on the nearer view wins and the root's pan never fires.
    EXPECT_TRUE(outerHandler->log.empty());  // the nearer recognizer won

    // Permission from the inner pan's delegate alone is enough for both pans to recognize the same
    // drag.
    together->allow = true;
    handler->log.clear();
    drag();
    EXPECT_EQ(handler->log, (std::vector<std::string>{"pan began", "pan ended"}));
    EXPECT_EQ(outerHandler->log, (std::vector<std::string>{"pan began", "pan ended"}));
}

}  // namespace
