/*
 * Covers target-action on controls. It tests duplicate and removed targets, targets that no longer
 * exist, touch sequences that become control events, disabled controls in hit testing, per-state
 * button titles, image placement and the switch's value events. The Target methods take different
 * argument lists, from none up to sender and event, which shows that addTarget accepts each form.
 * The fixture puts a 50x30 button at (100, 100) in a 320x568 root. The tap helper sends each touch
 * through a TouchDispatcher: down, a move to the lift point, then up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TouchDispatcher.h"
#include "tests/support/TestEnvironment.h"

namespace {

using ui::ControlEvent;

class Target : public fnd::Object {
public:
    std::vector<std::string> log;
    // Logs whether a sender arrived, so the log shows that the button passes itself.
    void tapped(std::shared_ptr<ui::Button> sender) { log.push_back(sender ? "tapped button" : "tapped ?"); }
    void touched() { log.push_back("touched"); }
    void outside(const fnd::ObjectPtr&, const std::shared_ptr<ui::Event>& event) {
        // Logs whether the event was passed along with the action.
        log.push_back(event ? "outside with event" : "outside");
    }
    void changed(std::shared_ptr<ui::Switch> sender) { log.push_back(sender->isOn() ? "on" : "off"); }
};

class ControlTest : public qd::test::PlatformTest {
protected:
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    std::shared_ptr<ui::Button> button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    std::shared_ptr<Target> target = std::make_shared<Target>();
    ui::TouchDispatcher dispatcher;

    void SetUp() override {
        PlatformTest::SetUp();
        button->setFrame({100, 100, 50, 30});
        root->addSubview(button);
    }
    void tap(ui::Point down, ui::Point up) {
        auto touch = dispatcher.touchDown(root, down);
        dispatcher.touchMoved(touch, up);
        dispatcher.touchUp(touch, up);
    }
};

TEST_F(ControlTest, TheSameTargetAndActionAddedTwiceIsOne) {
    button->addTarget(target, &Target::tapped, ControlEvent::TouchUpInside);
    button->addTarget(target, &Target::tapped, ControlEvent::TouchUpInside);
    button->addTarget(target, &Target::touched, ControlEvent::TouchDown);
    auto other = std::make_shared<Target>();
    button->addTarget(other, &Target::tapped, ControlEvent::TouchUpInside);
    // The repeated pair counts once and the other target's pair counts once, giving 2; the
    // TouchDown pair belongs to another event and is not counted.
    EXPECT_EQ(button->actionCountForControlEvents(ControlEvent::TouchUpInside), 2u);
    EXPECT_EQ(button->allTargets().size(), 2u);

    button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(target->log, (std::vector<std::string>{"tapped button"}));
    EXPECT_EQ(other->log, (std::vector<std::string>{"tapped button"}));

    button->removeTarget(target, &Target::tapped, ControlEvent::TouchUpInside);
    // AllEvents covers TouchDown, so once its tapped action is removed, target only logs touched.
    button->sendActionsForControlEvents(ControlEvent::AllEvents);
    EXPECT_EQ(target->log, (std::vector<std::string>{"tapped button", "touched"}));

    // A target that went away is skipped.
    other.reset();
    button->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    // Only target is left, so the control does not keep a dropped target alive in allTargets.
    EXPECT_EQ(button->allTargets().size(), 1u);
}

TEST_F(ControlTest, TouchesBecomeControlEvents) {
    button->addTarget(target, &Target::touched, ControlEvent::TouchDown);
    button->addTarget(target, &Target::tapped, ControlEvent::TouchUpInside);
    button->addTarget(target, &Target::outside, ControlEvent::TouchUpOutside);

    tap({110, 110}, {120, 110});
    EXPECT_EQ(target->log, (std::vector<std::string>{"touched", "tapped button"}));
    target->log.clear();
    // Lifting within 70 points of the bounds still counts as inside; beyond, outside.
    tap({110, 110}, {210, 110});
    EXPECT_EQ(target->log, (std::vector<std::string>{"touched", "tapped button"}));
    target->log.clear();
    // (300, 400) lies 150 points right of the bounds and 270 points below them, past the margin,
    // so TouchUpOutside fires with the event.
    tap({110, 110}, {300, 400});
    EXPECT_EQ(target->log, (std::vector<std::string>{"touched", "outside with event"}));
    // The highlight ends when the finger lifts, even when the lift is outside.
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ControlTest, DisabledControlsLetTouchesThrough) {
    button->addTarget(target, &Target::touched, ControlEvent::AllTouchEvents);
    button->setEnabled(false);
    // A disabled button is passed over in hit testing, so the root gets the point.
    EXPECT_EQ(root->hitTest({110, 110}, nullptr), root);
    tap({110, 110}, {110, 110});
    EXPECT_TRUE(target->log.empty());
    EXPECT_EQ(button->state(), ui::ControlState::Disabled);
}

TEST_F(ControlTest, ButtonShowsThePerStateTitleWithNormalAsFallback) {
    button->setTitle("登录", ui::ControlState::Normal);
    button->setTitle("已选", ui::ControlState::Selected);
    button->setTitleColor(ui::Color::redColor(), ui::ControlState::Normal);
    EXPECT_EQ(button->currentTitle(), "登录");
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "登录");  // no highlighted title: the normal one
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已选");
    EXPECT_EQ(button->titleLabel()->text(), "已选");
    // Only the normal title colour was set, so the selected state uses it too.
    EXPECT_EQ(button->currentTitleColor(), ui::Color::redColor());
    button->layoutIfNeeded();
    EXPECT_GT(button->titleLabel()->frame().width(), 0);
    // Centred in the 50-wide button, the label's centre x is 25.
    EXPECT_NEAR(button->titleLabel()->center().x, 25, 0.5);
}

TEST_F(ControlTest, ButtonKeepsAPictureLargerThanItselfWithinItsBounds) {
    const struct {
        ui::Size picture;
        ui::Rect expected;  // in the button of ControlTest
    } cases[] = {
        {{400, 400}, {0, 0, 50, 30}},  // shown within the button, by the image view's content mode
        {{20, 400}, {15, 0, 20, 30}},
        {{10, 10}, {20, 10, 10, 10}},  // smaller: its own size, centred
    };
    // Each side is clamped to the button's own size and the result is centred: 20x400 keeps width
    // 20 but takes height 30, so x is (50 - 20) / 2 = 15, and 10x10 lands at (20, 10).
    for (const auto& c : cases) {
        button->setImage(ui::Image::imageWithColor(ui::Color::redColor(), c.picture), ui::ControlState::Normal);
        // Marks the layout stale, so each case's image is placed again before its frame is read.
        button->setNeedsLayout();
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView()->frame(), c.expected) << c.picture.width << "x" << c.picture.height;
    }
}

TEST_F(ControlTest, SwitchFlipsOnTapButNotFromCode) {
    auto toggle = std::make_shared<ui::Switch>(ui::Rect{10, 10, 0, 0});
    root->addSubview(toggle);
    toggle->addTarget(target, &Target::changed, ControlEvent::ValueChanged);
    // Setting the value from code sends no ValueChanged, so the log stays empty.
    toggle->setOn(true);
    EXPECT_TRUE(target->log.empty());
    tap({20, 20}, {20, 20});
    EXPECT_EQ(target->log, (std::vector<std::string>{"off"}));
    // The switch takes its own 51x31 size instead of the 0x0 it was given.
    EXPECT_EQ(toggle->frame().size, (ui::Size{51, 31}));
}

}  // namespace
