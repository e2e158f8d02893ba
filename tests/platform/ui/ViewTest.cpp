/*
 * Checks the view layer on small view trees built inside each test: geometry under transforms, hit
 * testing, point and rect conversion, subview order, tag search, autoresizing, deferred layout,
 * touch delivery, associated objects and class registration. LoggingView appends one string for
 * each tree, window, layout and touch callback it receives to a vector owned by the fixture. A
 * test clears that log, acts on the tree and then compares the exact sequence. WindowLikeView
 * differs only in answering isWindow with true, so a plain view can be the window that the views
 * below it report and are notified about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::View;
using ui::ViewPtr;

// A view that writes what happens to it into a shared log.
class LoggingView : public View {
public:
    // Keeps a reference to the log, so the vector must outlive the view; the fixture owns the log
    // and the views are locals of the test body, which ends first.
    LoggingView(std::vector<std::string>& log, std::string name, Rect frame)
        : View(frame), log_(log), name_(std::move(name)) {}

    // A null superview means the view is being removed, so the entry reads "willLeave"; the
    // tree-notification test expects both spellings.
    void willMoveToSuperview(const ViewPtr& s) override {
        log_.push_back(name_ + (s ? " willMoveToSuperview" : " willLeave"));
    }
    void didMoveToSuperview() override { log_.push_back(name_ + " didMoveToSuperview"); }
    void willMoveToWindow(const ViewPtr& w) override {
        log_.push_back(name_ + (w ? " willMoveToWindow" : " willLeaveWindow"));
    }
    // Reads window() when the callback runs, so after a removal it is already null and the entry
    // reads "didLeaveWindow".
    void didMoveToWindow() override { log_.push_back(name_ + (window() ? " didMoveToWindow" : " didLeaveWindow")); }
    // Logs the added view's tag so tests can tell children apart; an unset tag logs as 0, as the
    // window's entry shows.
    void didAddSubview(const ViewPtr& v) override {
        log_.push_back(name_ + " didAddSubview " + std::to_string(v->tag));
    }
    void layoutSubviews() override { log_.push_back(name_ + " layoutSubviews"); }
    // Each touch override logs before calling the base View handler, which passes the phase up the
    // responder chain; that is why every child entry is followed by the root's.
    void touchesBegan(const ui::TouchSet& t, const std::shared_ptr<ui::Event>& e) override {
        log_.push_back(name_ + " began");
        View::touchesBegan(t, e);
    }
    void touchesMoved(const ui::TouchSet& t, const std::shared_ptr<ui::Event>& e) override {
        log_.push_back(name_ + " moved");
        View::touchesMoved(t, e);
    }
    void touchesEnded(const ui::TouchSet& t, const std::shared_ptr<ui::Event>& e) override {
        log_.push_back(name_ + " ended");
        View::touchesEnded(t, e);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Reports itself as a window, so views added beneath it take it as their window() and receive the
// window move callbacks.
class WindowLikeView : public LoggingView {
public:
    using LoggingView::LoggingView;
    bool isWindow() const override { return true; }
};

class ViewTest : public qd::test::PlatformTest {
protected:
    std::vector<std::string> log;
    // Every view made here writes into this test's own log.
    std::shared_ptr<LoggingView> make(const std::string& name, Rect frame) {
        return std::make_shared<LoggingView>(log, name, frame);
    }
};

TEST_F(ViewTest, FrameBoundsAndCenterStayConsistent) {
    auto view = std::make_shared<View>(Rect{10, 20, 100, 50});
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));
    // The centre is the frame's midpoint: (10 + 100/2, 20 + 50/2) = (60, 45).
    EXPECT_EQ(view->center(), (Point{60, 45}));
    view->setCenter({100, 100});
    // Moving the centre keeps the size, so the origin becomes (100 − 100/2, 100 − 50/2) = (50,
    // 75).
    EXPECT_EQ(view->frame(), (Rect{50, 75, 100, 50}));
    // With a scale the frame is the transformed box around the same centre.
    view->setTransform(ui::AffineTransform::makeScale(2, 2));
    // Doubled around centre (100, 100), the box is 200 × 100 with its origin at (100 − 100, 100 −
    // 50) = (0, 50); the bounds keep the untransformed 100 × 50.
    EXPECT_EQ(view->frame(), (Rect{0, 50, 200, 100}));
    EXPECT_EQ(view->bounds().size, (ui::Size{100, 50}));
    // A quarter-turned view given a frame takes the turned size as its bounds.
    auto table = std::make_shared<View>();
    table->setTransform(ui::AffineTransform::makeRotation(-M_PI / 2));
    table->setFrame({0, 0, 320, 100});
    // The 320-wide, 100-high frame under a quarter turn gives bounds 100 wide and 320 high;
    // EXPECT_NEAR allows for the rounding in the rotation's sine and cosine.
    EXPECT_NEAR(table->bounds().width(), 100, 1e-9);
    EXPECT_NEAR(table->bounds().height(), 320, 1e-9);
}

TEST_F(ViewTest, HitTestingSkipsHiddenTransparentAndNonInteractiveViews) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    auto back = std::make_shared<View>(Rect{0, 0, 200, 200});
    auto front = std::make_shared<View>(Rect{0, 0, 100, 100});
    root->addSubview(back);
    root->addSubview(front);
    const Point p{50, 50};

    struct Case {
        const char* name;
        void (*change)(View&);
        bool frontHit;
    };
    // The two alpha cases sit on either side of the cut-off: 0.005 is skipped, while exactly 0.01
    // is still hit.
    const Case cases[] = {
        {"visible", [](View&) {}, true},
        {"hidden", [](View& v) { v.setHidden(true); }, false},
        {"alpha below 0.01", [](View& v) { v.setAlpha(0.005); }, false},
        {"alpha 0.01", [](View& v) { v.setAlpha(0.01); }, true},
        {"no interaction", [](View& v) { v.userInteractionEnabled = false; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores front to visible, opaque and interactive before each case, so every case
        // applies exactly one change.
        front->setHidden(false);
        front->setAlpha(1);
        front->userInteractionEnabled = true;
        c.change(*front);
        // front was added after back, so it lies on top and wins at (50, 50) whenever it can be
        // hit; otherwise the point falls through to back.
        EXPECT_EQ(root->hitTest(p, nullptr), c.frontHit ? ViewPtr(front) : ViewPtr(back));
    }
    // Outside every subview the root itself is hit; outside the root nothing.
    EXPECT_EQ(root->hitTest({300, 500}, nullptr), root);
    // (-1, 10) lies outside root's own bounds, so the result is null rather than root.
    EXPECT_EQ(root->hitTest({-1, 10}, nullptr), nullptr);
    // A subview sticking out of its superview is not hit outside the superview.
    auto sticking = std::make_shared<View>(Rect{150, 150, 100, 100});
    back->addSubview(sticking);
    // (240, 240) lies in sticking's frame (150…250) but outside back's 200 × 200 bounds, so the
    // search never reaches sticking and ends at root.
    EXPECT_EQ(root->hitTest({240, 240}, nullptr), root);
}

TEST_F(ViewTest, HitTestingAndConversionFollowTransforms) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
    // 100 × 50 at (100, 100), doubled around its centre (150, 125): covers (50…250, 75…175).
    auto scaled = std::make_shared<View>(Rect{100, 100, 100, 50});
    scaled->setTransform(ui::AffineTransform::makeScale(2, 2));
    root->addSubview(scaled);
    auto inner = std::make_shared<View>(Rect{0, 0, 10, 10});
    scaled->addSubview(inner);

    // In scaled's bounds (60, 80) becomes ((60 − 50)/2, (80 − 75)/2) = (5, 2.5), which lies inside
    // inner's 10 × 10.
    EXPECT_EQ(root->hitTest({60, 80}, nullptr), inner);   // scaled inner covers 50…70
    // (80, 80) maps to (15, 2.5), which is past inner's width of 10.
    EXPECT_EQ(root->hitTest({80, 80}, nullptr), scaled);  // outside the inner, inside the scaled view
    // (255, 100) lies just right of the scaled view's right edge at 250.
    EXPECT_EQ(root->hitTest({255, 100}, nullptr), root);

    Point local = inner->convertPointFromView({60, 80}, root);
    EXPECT_NEAR(local.x, 5, 1e-9);
    EXPECT_NEAR(local.y, 2.5, 1e-9);
    // With nullptr as the target the result matches root's coordinates here, so the round trip
    // returns (60, 80).
    Point back = inner->convertPointToView(local, nullptr);
    EXPECT_NEAR(back.x, 60, 1e-9);
    EXPECT_NEAR(back.y, 80, 1e-9);

    // A quarter turn (clockwise on screen) around the centre of a 100 × 100 view.
    auto turned = std::make_shared<View>(Rect{0, 200, 100, 100});
    turned->setTransform(ui::AffineTransform::makeRotation(M_PI / 2));
    root->addSubview(turned);
    auto corner = std::make_shared<View>(Rect{0, 0, 20, 20});  // the view's top-left corner…
    turned->addSubview(corner);
    // A +π/2 turn around the centre (50, 250) sends the bounds' top-left (0, 0) to (100, 200) in
    // root, so corner covers (80…100, 200…220). (10, 210) maps back to local (10, 90), which lies
    // outside corner.
    EXPECT_EQ(root->hitTest({90, 210}, nullptr), corner);  // …is now at the top right
    EXPECT_EQ(root->hitTest({10, 210}, nullptr), turned);
    Rect inRoot = corner->convertRectToView(corner->bounds(), root);
    EXPECT_NEAR(inRoot.minX(), 80, 1e-9);
    EXPECT_NEAR(inRoot.minY(), 200, 1e-9);
}

TEST_F(ViewTest, TreeNotificationsComeInThePlatformsOrder) {
    auto window = std::make_shared<WindowLikeView>(log, "window", Rect{0, 0, 320, 568});
    auto parent = make("parent", {0, 0, 100, 100});
    auto child = make("child", {0, 0, 10, 10});
    child->tag = 7;
    parent->addSubview(child);
    // Without a window, only the superview callbacks run, followed by the new superview's
    // didAddSubview.
    EXPECT_EQ(log, (std::vector<std::string>{"child willMoveToSuperview", "child didMoveToSuperview",
                                             "parent didAddSubview 7"}));
    log.clear();
    window->addSubview(parent);
    // Every will-window call runs top-down through the moved subtree before any did-window call;
    // the parent's didMoveToSuperview and the window's didAddSubview come last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent willMoveToSuperview", "parent willMoveToWindow",
                                        "child willMoveToWindow", "parent didMoveToWindow", "child didMoveToWindow",
                                        "parent didMoveToSuperview", "window didAddSubview 0"}));
    EXPECT_EQ(child->window(), window);
    log.clear();
    parent->removeFromSuperview();
    // Removal runs the same steps with a null superview and window, and didMoveToSuperview is
    // still called at the end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent willLeave", "parent willLeaveWindow", "child willLeaveWindow",
                                        "parent didLeaveWindow", "child didLeaveWindow", "parent didMoveToSuperview"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST_F(ViewTest, SubviewOrderOperations) {
    auto root = std::make_shared<View>();
    std::vector<ViewPtr> v;
    for (int i = 0; i < 4; ++i) {
        v.push_back(std::make_shared<View>());
        v.back()->tag = i;
        root->addSubview(v.back());
    }
    auto tags = [&] {
        std::string s;
        for (const auto& view : root->subviews()) s += std::to_string(view->tag);
        return s;
    };
    EXPECT_EQ(tags(), "0123");
    root->bringSubviewToFront(v[0]);
    // bringSubviewToFront moves 0 from first place to last.
    EXPECT_EQ(tags(), "1230");
    root->sendSubviewToBack(v[3]);
    // sendSubviewToBack moves 3 to index 0.
    EXPECT_EQ(tags(), "3120");
    root->insertSubviewAtIndex(v[0], 1);
    // 0 is taken out of "3120" first, leaving "312", and is then inserted at index 1.
    EXPECT_EQ(tags(), "3012");
    root->addSubview(v[3]);  // adding again moves it to the top
    EXPECT_EQ(tags(), "0123");
    root->insertSubviewBelowSubview(v[3], v[1]);
    // 3 is taken out, leaving "012", and is then put just before 1.
    EXPECT_EQ(tags(), "0312");
    // A view cannot be put inside itself.
    v[0]->addSubview(root);
    // root is an ancestor of v[0], so the call is refused and root stays without a superview.
    EXPECT_EQ(root->superview(), nullptr);
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = std::make_shared<View>();
    root->tag = 5;
    auto a = std::make_shared<View>();
    auto aChild = std::make_shared<View>();
    auto b = std::make_shared<View>();
    aChild->tag = 9;
    b->tag = 9;
    a->addSubview(aChild);
    root->addSubview(a);
    root->addSubview(b);
    EXPECT_EQ(root->viewWithTag(5), root);
    EXPECT_EQ(root->viewWithTag(9), aChild);  // deep in the first subview before the second subview
    // a's tag is never set yet it is found for 0, so unset tags read as 0, and a is reached before
    // b.
    EXPECT_EQ(root->viewWithTag(0), a);
    EXPECT_EQ(root->viewWithTag(42), nullptr);
}

TEST_F(ViewTest, AutoresizingFollowsTheMask) {
    using A = ui::Autoresizing;
    auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    struct Case {
        const char* name;
        A::Mask mask;
        Rect expected;
    };
    // The parent grows by 100 × 50. A flexible width takes all 100 (20 → 120), and a flexible left
    // margin takes it too (10 → 110). The height takes 50 (20 → 70). With both margins flexible,
    // the left one gets 100 × 10/80 = 12.5, giving x = 22.5. A flexible bottom margin absorbs the
    // growth, and the child stays where it is.
    const Case cases[] = {
        {"none", A::None, {10, 10, 20, 20}},
        {"flexible width", A::FlexibleWidth, {10, 10, 120, 20}},
        {"flexible left margin", A::FlexibleLeftMargin, {110, 10, 20, 20}},
        {"flexible width and height", A::FlexibleWidth | A::FlexibleHeight, {10, 10, 120, 70}},
        // Both margins share the change in proportion to their lengths (10 : 70).
        {"both margins", A::FlexibleLeftMargin | A::FlexibleRightMargin, {22.5, 10, 20, 20}},
        {"bottom margin only", A::FlexibleBottomMargin, {10, 10, 20, 20}},
    };
    std::vector<ViewPtr> children;
    for (const auto& c : cases) {
        auto child = std::make_shared<View>(Rect{10, 10, 20, 20});
        child->autoresizingMask = c.mask;
        parent->addSubview(child);
        children.push_back(child);
    }
    // One resize after all the children are in place, so every mask reacts to the same change.
    parent->setFrame({0, 0, 200, 150});
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(children[i]->frame(), cases[i].expected);
    }
    // Turned off, nothing moves.
    parent->autoresizesSubviews = false;
    parent->setFrame({0, 0, 50, 50});
    // The flexible-width child keeps its 120 width even though the parent shrinks to 50.
    EXPECT_EQ(children[1]->frame(), cases[1].expected);
}

TEST_F(ViewTest, LayoutRunsOnceOnTheRunLoopOrWhenForced) {
    auto root = make("root", {0, 0, 100, 100});
    auto child = make("child", {0, 0, 10, 10});
    root->addSubview(child);
    log.clear();
    child->setNeedsLayout();
    root->setNeedsLayout();
    // setNeedsLayout only marks the views; nothing runs until the main run loop is drained.
    EXPECT_TRUE(log.empty());
    fnd::RunLoop::main().drain();
    // Each marked view is laid out once, superview before subview, even though the child was
    // marked first.
    EXPECT_EQ(log, (std::vector<std::string>{"root layoutSubviews", "child layoutSubviews"}));
    log.clear();
    root->setFrame({0, 0, 200, 100});  // a new size asks for layout
    root->layoutIfNeeded();
    // layoutIfNeeded runs the pending pass at once, and only for root, because child's size did
    // not change.
    EXPECT_EQ(log, (std::vector<std::string>{"root layoutSubviews"}));
    log.clear();
    fnd::RunLoop::main().drain();
    // The forced pass cleared root's mark, so draining the loop finds nothing left to lay out.
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewTest, TouchesGoToTheHitViewAndUpTheResponderChain) {
    auto root = make("root", {0, 0, 320, 568});
    auto child = make("child", {0, 0, 100, 100});
    root->addSubview(child);
    log.clear();
    ui::TouchDispatcher dispatcher;
    // touchDown hit-tests root at (10, 10) and finds child, which keeps the touch through the move
    // and the lift.
    auto touch = dispatcher.touchDown(root, {10, 10});
    dispatcher.touchMoved(touch, {20, 20});
    dispatcher.touchUp(touch, {30, 30});
    // The child passes each phase on to its superview (the default responder behaviour).
    EXPECT_EQ(log, (std::vector<std::string>{"child began", "root began", "child moved", "root moved", "child ended",
                                             "root ended"}));
    EXPECT_EQ(touch->view(), child);
    // child sits at root's origin, so its coordinates equal root's, and the last location is (30,
    // 30).
    EXPECT_EQ(touch->locationInView(child), (Point{30, 30}));
    // The previous location is the one before the last, given by touchMoved.
    EXPECT_EQ(touch->previousLocationInView(nullptr), (Point{20, 20}));
}

TEST_F(ViewTest, AssociatedObjectsAreKeptPerKey) {
    static const char kBoxKey = 0;
    // Keys compare by address: the two statics hold the same value but are distinct keys.
    static const char kOtherKey = 0;
    auto view = std::make_shared<View>();
    auto box = std::make_shared<View>();
    std::weak_ptr<View> weakBox = box;
    view->setAssociatedObject(&kBoxKey, box);
    box.reset();
    // The test's own reference is gone, so only the association keeps box alive.
    EXPECT_FALSE(weakBox.expired());  // kept strongly
    EXPECT_EQ(view->associatedObject(&kBoxKey), weakBox.lock());
    EXPECT_EQ(view->associatedObject(&kOtherKey), nullptr);
    // Setting null for the key drops the view's reference, and box is destroyed.
    view->setAssociatedObject(&kBoxKey, nullptr);
    EXPECT_TRUE(weakBox.expired());
}

TEST_F(ViewTest, ClassesAreRegisteredUnderShortNames) {
    for (const char* name : {"View", "Label", "Button", "ImageView", "TextField", "TextView", "Switch", "Slider",
                             "PageControl", "ActivityIndicatorView", "ProgressView", "DatePicker"}) {
        SCOPED_TRACE(name);
        auto object = fnd::ClassRegistry::shared().createAs<View>(name);
        // Ends the test at the first name that cannot be created, since the next line dereferences
        // the object.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->className(), name);
    }
}

}  // namespace
