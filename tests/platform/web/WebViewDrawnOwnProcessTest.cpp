// Whether a web view's engine has painted it at its size: not before the
// first frame, not while the last frame has another height, not while it is
// a blank background; yes once the page is painted at the new height.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr double kLoadTimeout = 30;

class Finished : public web::WebViewDelegate {
public:
    bool finished = false;
    void webViewDidFinishLoad(web::WebView&) override { finished = true; }
};

// Its own process: the engine it starts stays for the process, and the web
// view suite checks that nothing started it before its first load.
class WebViewDrawnOwnProcess : public qd::test::PlatformTest {};

TEST_F(WebViewDrawnOwnProcess, APageSizedToItsContentCountsOnceItIsPaintedAtThatHeight) {
    auto window = std::make_shared<ui::Window>();
    window->makeKeyAndVisible();
    auto page = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 300});
    auto delegate = std::make_shared<Finished>();
    page->setDelegate(delegate);
    window->addSubview(page);
    EXPECT_FALSE(page->hasDrawnAtItsSize()) << "nothing painted yet";

    std::string body;
    for (int n = 1; n <= 40; ++n) body += "<p>第" + std::to_string(n) + "段：先找转折，再看总结句。</p>";
    page->loadHTMLString("<html><body>" + body + "</body></html>");
    auto& loop = fnd::RunLoop::main();
    ASSERT_TRUE(loop.runUntil([&] { return delegate->finished; }, kLoadTimeout));
    ASSERT_GT(page->contentHeight(), 300);

    page->setFrame({0, 0, 320, page->contentHeight()});
    EXPECT_FALSE(page->hasDrawnAtItsSize()) << "the last frame still has the old height";
    EXPECT_TRUE(loop.runUntil([&] { return page->hasDrawnAtItsSize(); }, kLoadTimeout));
    EXPECT_NEAR(page->currentFrame()->pixelHeight(), page->contentHeight() * ui::Screen::mainScreen().scale(), 2);
}

}  // namespace
