// Drawn stars: fills per star from a fractional rating, clamping, layout with
// margins and the smallest star size, adding and removing stars, and the
// star's fill drawn from the left.
#include "shell/QXRateView.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageContext.h"
#include "tests/support/TestEnvironment.h"

namespace {

class QXRateViewTest : public qd::test::PlatformTest {
protected:
    std::vector<double> fills(const QXRateView& view) {
        std::vector<double> values;
        for (const auto& star : view.rateViews()) values.push_back(star->value());
        return values;
    }
};

TEST_F(QXRateViewTest, RatingFillsStarsFromTheLeft) {
    const std::pair<float, std::vector<double>> cases[] = {
        {3.8f, {1, 1, 1, 0.8, 0}},
        {0.0f, {0, 0, 0, 0, 0}},
        {7.0f, {1, 1, 1, 1, 1}},
        {-1.0f, {0, 0, 0, 0, 0}},
    };
    for (const auto& [rate, expected] : cases) {
        auto view = std::make_shared<QXRateView>(ui::Rect{0, 0, 100, 20});
        view->setRate(rate);
        auto actual = fills(*view);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << rate << " #" << i;
    }
}

TEST_F(QXRateViewTest, StarValueIsClampedAndRadiusFollowsTheFrame) {
    QXStartView star(ui::Rect{0, 0, 40, 20});
    star.setValue(1.5);
    EXPECT_EQ(star.value(), 1.0);
    star.setValue(-0.2);
    EXPECT_EQ(star.value(), 0.0);
    EXPECT_EQ(star.radius, 10);  // half the height of a wide star
    star.setFrame({0, 0, 12, 30});
    EXPECT_EQ(star.radius, 6);
}

TEST_F(QXRateViewTest, LayoutSharesTheWidthButKeepsTheSmallestStarSize) {
    auto view = std::make_shared<QXRateView>(ui::Rect{0, 0, 116, 20});  // (116 - 4 * 4) / 5 = 20 wide
    view->layoutIfNeeded();
    EXPECT_EQ(view->rateViews()[2]->frame(), ui::Rect(48, 0, 20, 20));
    EXPECT_EQ(view->subviews().size(), 5u);

    auto narrow = std::make_shared<QXRateView>(ui::Rect{0, 0, 10, 3});
    narrow->layoutIfNeeded();
    EXPECT_EQ(narrow->rateViews()[4]->frame(), ui::Rect(40, 0, 6, 6));  // overflows to the right
}

TEST_F(QXRateViewTest, ChangingTheCountRemovesOrAppendsAtTheRight) {
    auto view = std::make_shared<QXRateView>(ui::Rect{0, 0, 100, 20});
    auto first = view->rateViews()[0];
    view->setMaxRate(3);
    EXPECT_EQ(view->rateViews().size(), 3u);
    EXPECT_EQ(view->subviews().size(), 3u);
    view->setMaxRate(5);
    EXPECT_EQ(view->rateViews().size(), 5u);
    EXPECT_EQ(view->subviews().size(), 5u);
    EXPECT_EQ(view->rateViews()[0], first);
}

TEST_F(QXRateViewTest, HalfFilledStarIsPaintedOnItsLeftHalfOnly) {
    auto star = std::make_shared<QXStartView>(ui::Rect{0, 0, 40, 40});
    star->startColor = ui::Color::redColor();
    star->setValue(0.5);
    ui::ImageContext image({40, 40}, false, 1);
    star->drawRect(star->bounds());
    auto picture = image.image();
    // Inside the star's body, a little left and right of the centre.
    EXPECT_EQ(picture->colorAtPixel(14, 22), ui::Color::redColor());
    EXPECT_NE(picture->colorAtPixel(26, 22), ui::Color::redColor());
    // Outside the star: nothing painted.
    EXPECT_EQ(picture->colorAtPixel(2, 2).alpha, 0);
}

}  // namespace
