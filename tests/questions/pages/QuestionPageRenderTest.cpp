// What a candidate sees: a marked practice page drawn by the renderer, the
// right option's row in green, the wrong pick in red, the question text in
// lines of the fixed height.
#include <gtest/gtest.h>

#include "questions/pages/YVQuestionLook.h"
#include "questions/pages/YVXuanXiangView.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/questions/pages/QuestionPageFixture.h"

namespace {

class QuestionPageRenderTest : public qd::test::RenderTest {};

// The share of the region's pixels that are mostly of the colour's hue.
double shareOf(const ui::Image& image, const ui::Rect& region, const ui::Color& colour) {
    auto pixels = qd::test::regionPixels(image, region);
    std::size_t near = 0;
    for (std::uint32_t p : pixels) {
        double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
        if (std::abs(r - colour.red) < 0.2 && std::abs(g - colour.green) < 0.2 && std::abs(b - colour.blue) < 0.2)
            ++near;
    }
    return pixels.empty() ? 0 : double(near) / double(pixels.size());
}

TEST_F(QuestionPageRenderTest, AMarkedPageShowsTheRightOptionGreenAndTheWrongPickRed) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, 320, 504});
    window->addSubview(scroll);
    auto page = std::make_shared<YVXuanXiangView>(ui::Rect{0, 0, 320, 5000});
    scroll->addSubview(page);
    page->setValueForYVXuanXiangView(qd::test::QuestionPageTest::question("MSOROO", "2"), scroll, 10, 2);
    page->optionRows().at(3)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.3);
    auto image = screen();
    keep(*image, "practice-page-marked.png");

    auto rowRect = [&](std::size_t i) {
        ui::Rect frame = qd::test::QuestionPageTest::onPage(*page->optionRows().at(i), page);
        return ui::Rect{0, 64 + frame.minY(), 320, frame.size.height};
    };
    EXPECT_GT(shareOf(*image, rowRect(1), YVQuestionLook::rightColor()), 0.01);
    EXPECT_GT(shareOf(*image, rowRect(3), YVQuestionLook::wrongColor()), 0.01);
    EXPECT_EQ(shareOf(*image, rowRect(0), YVQuestionLook::rightColor()), 0);
    EXPECT_EQ(shareOf(*image, rowRect(0), YVQuestionLook::wrongColor()), 0);
    // The question text is drawn in the header's area.
    EXPECT_GT(qd::test::inkedPixels(*image, {4, 64, 312, page->timuHeight}), 500u);
}

}  // namespace
