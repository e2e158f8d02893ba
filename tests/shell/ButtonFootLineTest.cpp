// The shared underline of a row of tab buttons: made under the first choice,
// moved by a spring (new width) or a plain slide (old width), colours given
// to the chosen button and to the ones the bar leaves, non-buttons refused.
#include "shell/ButtonFootLine.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

// The colour given to the chosen button; kUnselected goes to the button the bar moves away from.
const ui::Color kSelected = ui::Color::rgb255(36, 172, 199);
const ui::Color kUnselected = ui::Color::darkGrayColor();

class ButtonFootLineTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Three buttons side by side with centres at x 50, 130 and 210. Each starts black so any
        // colour change shows.
        row = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 40});
        for (ui::Rect frame : {ui::Rect{0, 0, 100, 40}, ui::Rect{100, 0, 60, 40}, ui::Rect{160, 0, 100, 40}}) {
            auto button = std::make_shared<ui::Button>(frame);
            button->setTitleColor(ui::Color::blackColor(), ui::ControlState::Normal);
            row->addSubview(button);
            buttons.push_back(button);
        }
    }
    // Looks the bar up by its tag instead of keeping a pointer, since makeFootLineWithSelectColr
    // makes or reuses it inside the row.
    ui::ViewPtr bar() const { return row->viewWithTag(ButtonFootLine::kFootLineTag); }
    ui::Color titleColor(int index) const { return *buttons[index]->titleColorForState(ui::ControlState::Normal); }
    void choose(int index, bool animated) {
        makeFootLineWithSelectColr(buttons[index], kSelected, kUnselected, animated);
    }

    ui::ViewPtr row;
    std::vector<std::shared_ptr<ui::Button>> buttons;
};

TEST_F(ButtonFootLineTest, FirstChoiceMakesTheBarAtOnceAndTouchesNoOtherButton) {
    choose(0, true);
    ASSERT_NE(bar(), nullptr);
    // The bar takes the button's width and sits in its bottom 2 points: y 38 of the 40-point
    // button. Even with animation on, the first bar appears in place at once.
    EXPECT_EQ(bar()->frame(), ui::Rect(0, 38, 100, 2));
    EXPECT_EQ(titleColor(0), kSelected);
    EXPECT_EQ(titleColor(1), ui::Color::blackColor());
}

TEST_F(ButtonFootLineTest, SpringMoveTakesTheNewWidthAndReleasesTheOldButton) {
    choose(0, true);
    choose(1, true);
    // Half a second lets the move finish before the frame is read.
    advance(0.5);
    EXPECT_EQ(bar()->frame(), ui::Rect(100, 38, 60, 2));
    EXPECT_EQ(titleColor(0), kUnselected);
    EXPECT_EQ(titleColor(1), kSelected);
    EXPECT_EQ(titleColor(2), ui::Color::blackColor());
}

TEST_F(ButtonFootLineTest, PlainMoveSlidesTheCentreAndKeepsTheFirstWidth) {
    choose(0, false);
    // Without animation the bar keeps its first width of 100 and only its centre moves to 130, so
    // x = 130 - 50 = 80.
    choose(1, false);
    advance(0.5);
    EXPECT_EQ(bar()->frame(), ui::Rect(80, 38, 100, 2));  // centred under button 1, 100 wide
}

TEST_F(ButtonFootLineTest, ChoosingTheUnderlinedButtonOnlySetsItsColour) {
    choose(0, true);
    // Red marks the button so the second choice is seen to reset its colour to kSelected.
    buttons[0]->setTitleColor(ui::Color::redColor(), ui::ControlState::Normal);
    choose(0, true);
    EXPECT_EQ(titleColor(0), kSelected);
    EXPECT_EQ(bar()->frame(), ui::Rect(0, 38, 100, 2));
    EXPECT_EQ(row->subviews().size(), 4u);  // still one bar
}

TEST_F(ButtonFootLineTest, ButtonsMoreThanAPointAwayKeepTheirColour) {
    choose(0, true);
    // Button 0's centre, where the bar sits, is at 50; this one's centre is at 51.
    auto near = std::make_shared<ui::Button>(ui::Rect{1, 0, 100, 40});   // centre 1 point away
    auto far = std::make_shared<ui::Button>(ui::Rect{1.5, 0, 100, 40});  // 1.5 points away
    for (const auto& extra : {near, far}) {
        extra->setTitleColor(ui::Color::redColor(), ui::ControlState::Normal);
        row->addSubview(extra);
    }
    // Moving off button 0 recolours the buttons whose centre lies within a point of the bar's old
    // centre. The near button at 51 gets kUnselected, while the far one at 51.5 keeps red.
    choose(2, true);
    EXPECT_EQ(*near->titleColorForState(ui::ControlState::Normal), kUnselected);
    EXPECT_EQ(*far->titleColorForState(ui::ControlState::Normal), ui::Color::redColor());
}

TEST_F(ButtonFootLineTest, SenderThatIsNotAButtonMovesNothing) {
    // Neither a label nor null is taken as a sender, so no bar is made.
    ButtonFootLine::btnFootLineChangeLocWithIdSender(std::make_shared<ui::Label>());
    ButtonFootLine::btnFootLineChangeLocWithIdSender(nullptr);
    EXPECT_EQ(bar(), nullptr);
    ButtonFootLine::btnFootLineChangeLocWithIdSender(buttons[2]);
    ASSERT_NE(bar(), nullptr);
    // With no bar yet, a button sender gets one centred under it: 160 + 100 / 2 = 210.
    EXPECT_EQ(bar()->center().x, 210);
}

TEST_F(ButtonFootLineTest, ARowsOwnBarMovesNotOneInsideAnEarlierSibling) {
    // A strip laid before the buttons holds a row of its own with its own underline.
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 40});
    auto inner = std::make_shared<ui::Button>(ui::Rect{260, 0, 60, 40});
    strip->addSubview(inner);
    row->insertSubviewAtIndex(strip, 0);
    makeFootLineWithSelectColr(inner, kSelected, kUnselected, false);
    auto innerBar = strip->viewWithTag(ButtonFootLine::kFootLineTag);
    ASSERT_NE(innerBar, nullptr);
    choose(0, false);
    choose(2, true);
    advance(0.5);
    ui::ViewPtr rowBar;
    // Only the row's direct subviews are scanned, so the strip's bar, which has the same tag, is
    // not taken for the row's.
    for (const auto& view : row->subviews())
        if (view->tag == ButtonFootLine::kFootLineTag) rowBar = view;
    ASSERT_NE(rowBar, nullptr);
    // Button 2 spans 160 to 260, and the spring move takes its width of 100.
    EXPECT_EQ(rowBar->frame(), ui::Rect(160, 38, 100, 2));
    EXPECT_EQ(innerBar->frame(), ui::Rect(260, 38, 60, 2)) << "the strip's underline stays under its button";
}

}  // namespace
