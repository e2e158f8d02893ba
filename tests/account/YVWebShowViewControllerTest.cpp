// The page screen of "Main" on the real engine against the sample server:
// the site's user agreement, a system message's HTML, and a refused
// message, whose reason shows and whose page stays empty.
#include "account/YVWebShowViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/StatusHUD.h"
#include "platform/web/WebView.h"
#include "tests/account/LoginFlowTest.h"

namespace {

// Seconds allowed for a page load or a page-script condition to come true; passed to runUntil.
constexpr double kPageTimeout = 30;

class YVWebShowViewControllerTest : public qd::test::LoginFlowTest {
protected:
    // Builds the screen from the "Main" storyboard and lets the case set its inputs through give
    // before the push, so they are in place when the screen appears. One driver step then lets it
    // start its request or page load. Returns null, after a failed expectation, when the scene is
    // not this class.
    std::shared_ptr<YVWebShowViewController> open(const std::function<void(YVWebShowViewController&)>& give) {
        // The launch's own requests end first: their replies touch the status display.
        EXPECT_TRUE(waitFor(networkIdle, 30));
        auto page = std::dynamic_pointer_cast<YVWebShowViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVWebShowViewController"));
        EXPECT_TRUE(page);
        if (!page) return nullptr;
        give(*page);
        navigation()->pushViewController(page, false);
        driver.step(1);
        return page;
    }
    static std::string script(const std::shared_ptr<YVWebShowViewController>& page, const std::string& text) {
        // Runs text as JavaScript in the page's web view and returns the result as a string, e.g.
        // "10" for a count of cells.
        return page->webView->stringByEvaluatingJavaScriptFromString(text);
    }
    bool loaded(const std::shared_ptr<YVWebShowViewController>& page, const std::string& url) {
        // Both conditions are needed: a matching URL alone may still be mid-load. Polls until
        // kPageTimeout runs out.
        return runUntil([&] { return page->webView->currentURL() == url && !page->webView->isLoading(); },
                        kPageTimeout);
    }
};

TEST_F(YVWebShowViewControllerTest, TheUserAgreementIsTheSitesPage) {
    // setIsFromYonghuxieyi(true) picks the agreement page, fetched from the sample server's
    // /beforereg path on whatever port it listens on.
    auto page = open([](YVWebShowViewController& screen) { screen.setIsFromYonghuxieyi(true); });
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "QuorexDurel用户协议");
    const std::string address = "http://127.0.0.1:" + std::to_string(server().port()) + "/beforereg";
    ASSERT_TRUE(loaded(page, address)) << page->webView->currentURL();
    EXPECT_EQ(script(page, "document.title"), "QuorexDurel用户协议");
    EXPECT_EQ(script(page, "document.querySelector('h2').textContent"), "一、协议的范围");
}

TEST_F(YVWebShowViewControllerTest, AMessageShowsItsHTML) {
    auto page = open([](YVWebShowViewController& screen) { screen.setId1("12"); });
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, "系统消息");
    // The message body is loaded as an HTML string with no address to wait for, so the wait is on
    // the page's own content: ten table cells.
    ASSERT_TRUE(runUntil(
        [&] { return !page->webView->isLoading() && script(page, "document.querySelectorAll('td').length") == "10"; },
        kPageTimeout));
    // The id given through setId1 goes out unchanged, as the string "12", in the request's data.
    EXPECT_EQ(lastRequest("sysmsg/getMsg")["data"]["id"], fnd::Value("12"));
    EXPECT_EQ(script(page, "document.querySelector('td').textContent"), "网上报名");
    EXPECT_EQ(page->webView->currentURL(), "about:blank") << "no base address";
}

TEST_F(YVWebShowViewControllerTest, ARefusedMessageShowsWhyAndNoPage) {
    // The sample server refuses id "404"; the error status then carries the server's reason.
    auto page = open([](YVWebShowViewController& screen) { screen.setId1("404"); });
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([] { return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Error; }));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "消息不存在");
    EXPECT_FALSE(page->webView->isLoading());
    // Loading HTML leaves the URL at about:blank, as in the previous case, so a different URL here
    // shows no HTML was loaded.
    EXPECT_NE(page->webView->currentURL(), "about:blank");
}

}  // namespace
