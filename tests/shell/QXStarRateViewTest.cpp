// The star bar: full from the start, clamped, whole stars by tap (or the
// exact fraction when asked), the delegate told of every change, and the
// golden part drawn over exactly the share it stands for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Renderer.h"
#include "shell/QXStarRateView.h"
#include "tests/support/TestEnvironment.h"

namespace {

class Listener : public QXStarRateViewDelegate {
public:
    std::vector<double> told;
    void starRateView_scroePercentDidChange(QXStarRateView&, double percent) override { told.push_back(percent); }
};

class QXStarRateViewTest : public qd::test::PlatformTest {};

TEST_F(QXStarRateViewTest, ClampsAndTellsTheDelegateOfEveryChange) {
    QXStarRateView bar({0, 0, 100, 20});
    EXPECT_EQ(bar.scorePercent(), 1.0);
    auto listener = std::make_shared<Listener>();
    bar.delegate = listener;
    for (double asked : {0.7, 1.4, -0.2, 0.0}) bar.setScorePercent(asked);
    EXPECT_EQ(listener->told, (std::vector<double>{0.7, 1.0, 0.0, 0.0}));
}

TEST_F(QXStarRateViewTest, ATapSetsWholeStarsUnlessFractionsAreAllowed) {
    QXStarRateView bar({0, 0, 100, 20});  // 20 points a star
    struct Case {
        double x;
        double whole;
        double exact;
    } cases[] = {{1, 0.2, 0.01}, {20, 0.2, 0.2}, {21, 0.4, 0.21}, {69, 0.8, 0.69}, {100, 1.0, 1.0}};
    for (const auto& c : cases) {
        bar.allowIncompleteStar = false;
        EXPECT_NEAR(bar.percentForTapAt(c.x), c.whole, 1e-9) << c.x;
        bar.allowIncompleteStar = true;
        EXPECT_NEAR(bar.percentForTapAt(c.x), c.exact, 1e-9) << c.x;
    }
}

TEST_F(QXStarRateViewTest, DrawsGoldOverTheFilledShareOnly) {
    auto bar = std::make_shared<QXStarRateView>(ui::Rect{0, 0, 100, 20});
    bar->setScorePercent(0.7);
    auto image = render::Renderer().renderView(*bar, 2);
    ASSERT_TRUE(image);
    // Star centres at x = 10, 30, 50, 70, 90 (pixels ×2); 0.7 fills three and a half stars.
    auto gold = [&](double x) {
        const std::uint32_t p = image->pixels()[static_cast<std::size_t>(20 * image->pixelWidth() + x * 2)];
        const unsigned red = (p >> 16) & 0xff, green = (p >> 8) & 0xff, blue = p & 0xff;
        return red > 200 && green > 120 && green < 210 && blue < 60;
    };
    EXPECT_TRUE(gold(10));
    EXPECT_TRUE(gold(50));
    EXPECT_TRUE(gold(68)) << "the left half of the fourth star";
    EXPECT_FALSE(gold(72)) << "its right half stays grey";
    EXPECT_FALSE(gold(90));
}

}  // namespace
