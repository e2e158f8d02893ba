// Questions of the sample server's bank whose material or options are
// pictures (a table, a chart, figures): the pictures come over HTTP after
// the page was filled, into the slots the page kept for them. With
// QD_RENDER_SNAPSHOTS=<folder> the screens are kept there to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "questions/pages/YVQuestionPicture.h"
#include "questions/pages/YVXuanXiangView.h"
#include "tests/support/ServerAccessTest.h"

namespace {

class QuestionPicturesTest : public qd::test::ServerAccessTest {
protected:
    std::shared_ptr<YVXuanXiangView> openCategory(const char* categoryId) {
        errorRoad->handBack = true;  // the resume's refusals come back, as the error-code handler does
        screen = std::make_shared<YVXingCeLianXiDetailViewController>();
        screen->setCategoryIds(fnd::Value::array({categoryId}));
        screen->setCategoryId(categoryId);
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        EXPECT_TRUE(waitFor([&] { return screen->slots.isLoaded(0); }));
        drainMainQueue();
        auto scroll = screen->pager()->scrollViewOfPage(0);
        if (!scroll) return nullptr;
        for (const auto& view : scroll->subviews())
            if (auto page = std::dynamic_pointer_cast<YVXuanXiangView>(view)) return page;
        return nullptr;
    }

    void keep(const std::string& name) {
        const char* folder = std::getenv("QD_RENDER_SNAPSHOTS");
        if (!folder || !*folder) return;
        render::Renderer renderer;
        render::writePNG(*renderer.renderScreen(), std::string(folder) + "/" + name);
    }

    std::shared_ptr<YVXingCeLianXiDetailViewController> screen;
    std::shared_ptr<ui::Window> window;
};

TEST_F(QuestionPicturesTest, AMaterialTableArrivesInItsSlotAndNothingBelowItMoves) {
    auto page = openCategory("4012");
    ASSERT_TRUE(page);
    const double header = page->timuHeight;
    const double firstRow = page->optionRows().front()->frame().minY();
    auto placeholder = ui::Image::imageNamed(YVQuestionPicture::kPlaceholder);
    // The header's picture, in the header block at the top of the page.
    auto table = [&]() -> std::shared_ptr<netimage::URLImageButton> {
        for (const auto& block : page->subviews())
            for (const auto& view : block->subviews())
                if (auto button = std::dynamic_pointer_cast<netimage::URLImageButton>(view)) return button;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] {
        auto button = table();
        auto shown = button ? button->imageForState(ui::ControlState::Normal) : nullptr;
        return shown && shown != placeholder;
    })) << "the table did not arrive";
    drainMainQueue();
    // Within the 300 × 120 slot, around its centre; the page has not moved.
    ui::Rect frame = table()->frame();
    EXPECT_LE(frame.size.width, 300);
    EXPECT_LE(frame.size.height, 120);
    EXPECT_TRUE(frame.size.width == 300 || frame.size.height == 120) << "as large as the slot allows";
    EXPECT_EQ(frame.midX(), 160);
    EXPECT_EQ(page->timuHeight, header);
    EXPECT_EQ(page->optionRows().front()->frame().minY(), firstRow);
    EXPECT_LE(frame.maxY() + 10, page->timuHeight);
    keep("bank-table-question.png");

    page->optionRows().at(2)->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.3);
    EXPECT_TRUE(page->isRevealed());
    keep("bank-table-question-marked.png");
}

TEST_F(QuestionPicturesTest, FigureOptionsShowTheirPicturesInTheRows) {
    auto page = openCategory("3011");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->optionRows().size(), 4u);
    auto placeholder = ui::Image::imageNamed(YVQuestionPicture::kPlaceholder);
    ASSERT_TRUE(waitFor([&] {
        auto shown = page->optionRows().front()->egoImgBtn->imageForState(ui::ControlState::Normal);
        return shown && shown != placeholder;
    })) << "the option's figure did not arrive";
    drainMainQueue();
    keep("bank-figure-question.png");
}

}  // namespace
