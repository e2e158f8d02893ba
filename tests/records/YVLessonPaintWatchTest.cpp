// The watch behind "讲解加载中...": the text stays while the engine's frame
// has no ink at the lesson's top (a page painted lower down first), goes
// once the heading is painted, and goes after its last look in any case.
#include "records/YVLessonPaintWatch.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr double kLoadTimeout = 30;

class Finished : public web::WebViewDelegate {
public:
    bool finished = false;
    void webViewDidFinishLoad(web::WebView&) override { finished = true; }
};

class LessonPaintWatchTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window->makeVisible();
        web->setDelegate(delegate);
        window->addSubview(web);
        window->addSubview(loading);
    }
    // Loads the body and waits (on real time: the engine's) until it is painted at the view's size.
    void loadPainted(const std::string& body) {
        delegate->finished = false;
        web->loadHTMLString("<html><body style='margin:0'>" + body + "</body></html>");
        auto& loop = fnd::RunLoop::main();
        ASSERT_TRUE(loop.runUntil([&] { return delegate->finished; }, kLoadTimeout));
        ASSERT_TRUE(loop.runUntil([&] { return web->hasDrawnAtItsSize(); }, kLoadTimeout));
    }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<web::WebView> web = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 400});
    std::shared_ptr<ui::Label> loading = std::make_shared<ui::Label>(ui::Rect{0, 140, 320, 20});
    std::shared_ptr<Finished> delegate = std::make_shared<Finished>();
    std::shared_ptr<YVLessonPaintWatch> watch = std::make_shared<YVLessonPaintWatch>();
};

TEST_F(LessonPaintWatchTest, TheTextStaysUntilTheLessonsTopHasInk) {
    loadPainted("<div style='height:300px'></div><p>第二段：先找转折，再看总结句。</p>");
    ASSERT_TRUE(web->hasDrawnAtItsSize()) << "painted at its size, but only lower down";
    watch->watch(web, loading);
    advance(1);
    EXPECT_FALSE(loading->isHidden()) << "a frame without the heading is no lesson yet";
    EXPECT_TRUE(watch->isWatching());

    loadPainted("<h1>主旨概括</h1><p>先找转折，再看总结句。</p>");
    auto& loop = fnd::RunLoop::main();
    ASSERT_TRUE(loop.runUntil([&] { return YVLessonPaintWatch::lessonTopIsPainted(*web); }, kLoadTimeout));
    advance(YVLessonPaintWatch::kLookSeconds);
    EXPECT_TRUE(loading->isHidden());
    EXPECT_FALSE(watch->isWatching());
}

TEST_F(LessonPaintWatchTest, AfterItsLastLookTheTextGoesAnyway) {
    loadPainted("<div style='height:300px'></div><p>（图）</p>");
    watch->watch(web, loading);
    advance(YVLessonPaintWatch::kLookSeconds * (YVLessonPaintWatch::kLooks - 2));
    EXPECT_FALSE(loading->isHidden());
    // A second watch (the page laid out again) counts its looks from the start.
    watch->watch(web, loading);
    advance(YVLessonPaintWatch::kLookSeconds * (YVLessonPaintWatch::kLooks - 2));
    EXPECT_FALSE(loading->isHidden());
    advance(YVLessonPaintWatch::kLookSeconds * 3);
    EXPECT_TRUE(loading->isHidden());
    EXPECT_FALSE(watch->isWatching());
}

}  // namespace
