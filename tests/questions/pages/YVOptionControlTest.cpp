// The option rows of the three pages.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "platform/ui/Driver.h"
#include "questions/pages/DaTiControl.h"
#include "questions/pages/DaTiControl1.h"
#include "questions/pages/DaTiControl3.h"
#include "tests/questions/pages/QuestionPageFixture.h"

namespace {

// The page fixture: a row's picture asked of the loopback port ends within the case.
class YVOptionControlTest : public qd::test::QuestionPageTest {};

TEST_F(YVOptionControlTest, ANewRowShowsTheLetterAAndThePressedMark) {
    // The three row classes share one layout; only their backgrounds differ: clear, unset, and
    // white.
    std::vector<std::shared_ptr<YVOptionControl>> rows = {DaTiControl::withFrame({0, 0, 320, 43}),
                                                          DaTiControl1::withFrame({0, 0, 320, 43}),
                                                          DaTiControl3::withFrame({0, 0, 320, 43})};
    for (const auto& row : rows) {
        EXPECT_EQ(row->tihaoLabel->text(), "A");
        EXPECT_EQ(row->imgView->image(), ui::Image::imageNamed("content_题号-已做_pressed.png"));
        // Four subviews, with the mark at the bottom of the order and the picture button on top.
        ASSERT_EQ(row->subviews().size(), 4u);
        EXPECT_EQ(row->subviews()[0], row->imgView);
        EXPECT_EQ(row->subviews()[3], row->egoImgBtn);
        // The mark, then the plain letter in the text's size.
        EXPECT_EQ(row->imgView->frame(), (ui::Rect{15, 0, 18, 18}));
        EXPECT_EQ(row->tihaoLabel->frame(), (ui::Rect{40, 0, 18, 18}));
        EXPECT_EQ(row->tihaoLabel->font().pointSize, 17);
        EXPECT_EQ(row->tihaoLabel->layer().borderWidth(), 0) << "no ring around the letter";
        EXPECT_EQ(row->timuLabel->numberOfLines(), 0);
        // The picture button takes no touches, so touches on it fall through to the row.
        EXPECT_FALSE(row->egoImgBtn->userInteractionEnabled);
        // On a 320-point screen all three are as wide.
        EXPECT_EQ(row->timuLabel->frame().size.width, 245);
        EXPECT_EQ(row->egoImgBtn->frame(), (ui::Rect{65, 0, 245, 140}));
    }
    EXPECT_EQ(rows[0]->backgroundColor(), ui::Color::clearColor());
    EXPECT_FALSE(rows[1]->backgroundColor().has_value());
    EXPECT_EQ(rows[2]->backgroundColor(), ui::Color::whiteColor());
}

TEST_F(YVOptionControlTest, ATapOnTheRowsPictureReachesTheRowsAction) {
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    auto row = DaTiControl::withFrame({0, 100, 320, 152});
    row->egoImgBtn->setImageURL("http://127.0.0.1:9/option.png");
    window->addSubview(row);
    int taps = 0;
    row->addTarget(ui::TargetAction::block([&taps](const fnd::ObjectPtr&) { ++taps; }),
                   ui::ControlEvent::TouchUpInside);
    ui::Driver driver;
    // Point (180, 170) is (115, 70) in the row, which lies inside the picture button's frame {65,
    // 0, 245, 140}. The button takes no touches, so the row fires its TouchUpInside once.
    EXPECT_TRUE(driver.tapPoint({180, 170}));
    EXPECT_EQ(taps, 1);
}

}  // namespace
