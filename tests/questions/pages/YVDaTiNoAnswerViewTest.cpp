// The read-only page: options marked at once from the recorded answer, the
// analysis built on filling, nothing taken or handed back.
#include "questions/pages/YVDaTiNoAnswerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "tests/questions/pages/QuestionPageFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using qd::test::QuestionPageTest;
using S = YVOptionState;

// Each case builds its pages inside its own scroll view, because filling a page sets that view's
// content size, and the cases check it against the page's heights.
class YVDaTiNoAnswerViewTest : public QuestionPageTest {
protected:
    // count and row are handed to the page unchanged; the defaults 10 and 4 serve the cases that
    // don't depend on them.
    std::shared_ptr<YVDaTiNoAnswerView> fill(const YVXingCeDetailPtr& question, long long count = 10,
                                             long long row = 4) {
        auto page = std::make_shared<YVDaTiNoAnswerView>(ui::Rect{0, 0, 320, 5000});
        scroll->addSubview(page);
        page->setValueForYVXuanXiangView(question, scroll, count, row);
        return page;
    }

    std::shared_ptr<ui::ScrollView> scroll = scrollView();
};

// The analysis pictures inside the page: image views at x 4.
std::vector<std::shared_ptr<ui::ImageView>> analysisPictures(const ui::ViewPtr& view) {
    std::vector<std::shared_ptr<ui::ImageView>> found;
    for (const auto& child : view->subviews()) {
        auto image = std::dynamic_pointer_cast<ui::ImageView>(child);
        if (image && image->frame().minX() == 4) found.push_back(image);
        for (auto& inner : analysisPictures(child)) found.push_back(std::move(inner));
    }
    return found;
}

// userChoice counts options from 0, not parts: in "SOROO" the options are O R O O, so choice "2"
// marks the third option red and the right one at index 1 green, and material parts before the
// stem shift nothing.
TEST_F(YVDaTiNoAnswerViewTest, OptionsAreMarkedFromTheRecordedAnswer) {
    struct Case {
        const char* name;
        const char* kinds;
        const char* funcType;
        fnd::Value userChoice;
        fnd::Value isRight;
        std::vector<S> marked;
    } cases[] = {
        {"answered right: only the right option shows",
         "SOROO",
         "2",
         "1",
         "1",
         {S::NotChosen, S::Right, S::NotChosen, S::NotChosen}},
        {"single, wrong", "SOROO", "2", "2", "0", {S::NotChosen, S::Right, S::WrongPick, S::NotChosen}},
        {"single, wrong, as a number", "SOROO", "2", 2, 0, {S::NotChosen, S::Right, S::WrongPick, S::NotChosen}},
        {"an empty answer marks nothing red",
         "SOROO",
         "2",
         "",
         "0",
         {S::NotChosen, S::Right, S::NotChosen, S::NotChosen}},
        {"material before the options", "MPSOROO", "2", "3", "0", {S::NotChosen, S::Right, S::NotChosen, S::WrongPick}},
        {"multiple, every wrong pick is red",
         "SOROOR",
         "3",
         "1|3",
         "0",
         {S::NotChosen, S::Right, S::NotChosen, S::WrongPick, S::Right}},
        {"isRight absent reads as wrong",
         "SOROO",
         "2",
         "0",
         fnd::Value(),
         {S::WrongPick, S::Right, S::NotChosen, S::NotChosen}},
    };
    // Several choices are joined by "|": in "SOROOR" the options O R O O R get Right at indexes 1
    // and 4 and WrongPick at 3, the only wrong pick.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded answer goes in as extra question keys, which the page reads while filling.
        fnd::Dictionary answer{{"userChoice", c.userChoice}, {"isRight", c.isRight}};
        auto page = fill(question(c.kinds, c.funcType, answer));
        EXPECT_EQ(states(*page), c.marked);
        // Whatever the marks, every row keeps a white background and keeps its egoImgBtn shown.
        for (const auto& row : page->optionRows()) {
            EXPECT_EQ(row->backgroundColor(), ui::Color::whiteColor());
            EXPECT_FALSE(row->egoImgBtn->isHidden());
        }
    }
}

TEST_F(YVDaTiNoAnswerViewTest, TheAnalysisIsThereAtOnceAndSetsTheContentSize) {
    // Text between a pair of ￥￥ names a picture under path; resolve.png is cached beforehand, so
    // it is there while the page fills.
    fnd::Dictionary answer{{"userChoice", "0"},
                           {"isRight", "0"},
                           {"note", fnd::Dictionary{{"id", 5}, {"note", "注意基期与现期"}}},
                           {"path", "http://127.0.0.1:9/bank/"},
                           {"questionResolve", "先求基期￥￥resolve.png￥￥再比较。"}};
    cachePicture("http://127.0.0.1:9/bank/resolve.png", 400, 200);
    auto page = fill(question("SORO", "2", answer));
    EXPECT_GT(page->bijiHeight, 40);
    EXPECT_GT(page->jiexiHeight, 0);
    EXPECT_GT(page->yongshiHeight, 0);
    // The scroll view's content height is exactly the page's five blocks added together.
    EXPECT_FLOAT_EQ(
        static_cast<float>(scroll->contentSize().height),
        page->timuHeight + page->xuanxiangHeight + page->bijiHeight + page->jiexiHeight + page->yongshiHeight);
    auto shown = texts(*page);
    auto has = [&](const std::string& text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
    EXPECT_TRUE(has("我的笔记"));
    EXPECT_TRUE(has("题目解析"));
    // The source line joins subjectTitle and subjectQuestionNo from the question.
    EXPECT_TRUE(has("2023年国考行测 第12题"));
    EXPECT_TRUE(has("资料分析-增长率"));
}

TEST_F(YVDaTiNoAnswerViewTest, AQuestionWithoutPartsOrNoteStillShowsItsAnalysis) {
    // With count 1, row 0 and no parts, the question block is just 10 high and the options take no
    // space.
    auto page = fill(question("", "2"), 1, 0);
    EXPECT_EQ(page->timuHeight, 10);
    EXPECT_EQ(page->xuanxiangHeight, 0);
    EXPECT_EQ(page->bijiHeight, 0);
    EXPECT_GT(page->jiexiHeight, 0);
}

TEST_F(YVDaTiNoAnswerViewTest, AnAnalysisPictureArrivingLaterMovesTheInformationBelowIt) {
    // The loopback server answers late.png with a 900 × 300 PNG and has nothing for missing.png,
    // so one picture arrives after filling and the other never does.
    qd::test::LoopbackHttpServer server;
    auto png = ui::Image::imageWithColor(ui::Color::grayColor(), {900, 300})->pngData();
    qd::test::LoopbackHttpServer::Reply reply;
    reply.contentType = "image/png";
    reply.body.assign(png.begin(), png.end());
    server.setReply("/bank/late.png", reply);
    fnd::Dictionary analysis{{"path", server.urlFor("/bank/")},
                             {"questionResolve", "先求基期￥￥late.png￥￥再比较。￥￥missing.png"}};
    auto page = fill(question("SORO", "2", analysis));
    auto pictures = analysisPictures(page);
    ASSERT_EQ(pictures.size(), 2u);
    // Until they arrive both hold the 300 × 120 box, 10 below what stands above.
    for (const auto& picture : pictures) EXPECT_EQ(picture->frame().size, (ui::Size{300, 120}));
    const double before = page->jiexiHeight;
    const double pageBefore = page->frame().size.height;

    // Waits up to 10 for the served picture, then drains the main loop so the relayout it triggers
    // has run.
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return pictures[0]->image() != nullptr; }, 10));
    while (fnd::RunLoop::main().drain()) {}
    // The arrived picture is scaled to the 300 width: 300 × 300 / 900 = 100 high, 20 less than the
    // 120 box.
    EXPECT_EQ(pictures[0]->frame().size, (ui::Size{300, 100}));
    EXPECT_EQ(pictures[1]->frame().size, (ui::Size{300, 120})) << "a picture that cannot come keeps the box";
    // The analysis block and the page both shrink by those 20.
    EXPECT_EQ(page->jiexiHeight, before - 20);
    EXPECT_EQ(page->frame().size.height, pageBefore - 20);
    EXPECT_FLOAT_EQ(
        static_cast<float>(scroll->contentSize().height),
        page->timuHeight + page->xuanxiangHeight + page->bijiHeight + page->jiexiHeight + page->yongshiHeight);
    // The information block stands right below the analysis, where it moved.
    std::function<ui::ViewPtr(const ui::ViewPtr&)> used = [&](const ui::ViewPtr& view) -> ui::ViewPtr {
        if (view->visibleText() == "用时") return view;
        for (const auto& child : view->subviews())
            if (auto found = used(child)) return found;
        return nullptr;
    };
    auto usedLabel = used(page);
    ASSERT_TRUE(usedLabel);
    // The 用时 label's top sits 15 below the end of the analysis block.
    EXPECT_EQ(onPage(*usedLabel, page).minY() - 15,
              page->timuHeight + page->xuanxiangHeight + page->bijiHeight + page->jiexiHeight);
}

}  // namespace
