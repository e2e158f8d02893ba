// The in-app browser on the real engine against the sample server's site
// pages at HomeUrl: the start request's headers and the marked user agent,
// a browser gone before its agent was known, the page's title, the back and close buttons through the history, the
// client information answered to the product's pages only, command links
// opening a course's lesson list, and an empty start address.
#include "home/QXWebViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "home/QXWebUserAgent.h"
#include "live/QXLive_LessonListViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/InstallationIdentifier.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"
#include "tests/account/LoginFlowTest.h"

namespace {

constexpr double kPageTimeout = 90;

// Records the addresses the browser was asked to let go.
class ObservedBrowser : public QXWebViewController {
public:
    int clientInfoAsks = 0;
    std::vector<std::string> asked;
    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& page, const web::URLRequest& request,
                                                           web::NavigationType type) override {
        if (request.url.starts_with("http://client_info")) ++clientInfoAsks;
        asked.push_back(request.url);
        return QXWebViewController::webView_shouldStartLoadWithRequest_navigationType(page, request, type);
    }
    bool wasAsked(const std::string& part) const {
        return std::any_of(asked.begin(), asked.end(),
                           [&](const auto& url) { return url.find(part) != std::string::npos; });
    }
};

class QXWebViewControllerTest : public qd::test::LoginFlowTest {
protected:
    std::string site(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "http://" + host + ":" + std::to_string(server().port()) + path;
    }
    std::shared_ptr<ObservedBrowser> open(const std::string& url, const std::string& courseTitle = {}) {
        auto browser = std::make_shared<ObservedBrowser>();
        browser->setStartTitle("备考资料");
        browser->setStartURL(url);
        browser->setCourseTitle(courseTitle);
        navigation()->pushViewController(browser, false);
        driver.step(1);
        return browser;
    }
    // Waits for the page at the address to have loaded and given its title.
    bool shows(const std::shared_ptr<ObservedBrowser>& browser, const std::string& url, const std::string& title) {
        return runUntil(
            [&] {
                return browser->webView->currentURL() == url && !browser->webView->isLoading() &&
                       browser->navigationItem()->title == title;
            },
            kPageTimeout);
    }
    std::string script(const std::shared_ptr<ObservedBrowser>& browser, const std::string& text) {
        return browser->webView->stringByEvaluatingJavaScriptFromString(text);
    }
    static std::size_t leftItems(const std::shared_ptr<ObservedBrowser>& browser) {
        return browser->navigationItem()->leftBarButtonItems.size();
    }
    static std::string expectedInfo(const std::string& cookie) {
        return cookie + "|" + fnd::installationIdentifier() + "|100|" +
               fnd::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
    }
    static void storeCookie(const std::string& cookie) {
        defaults().setObject(*fnd::archivedDataWithRootObject(cookie), "sessionCookies");
    }
};

TEST_F(QXWebViewControllerTest, StartRequestHeadersAndTheMarkedUserAgent) {
    struct Case {
        std::string host;
        bool storedCookie;
        bool cookieSent;
    };
    // The cookie goes to the product's own host only.
    for (const Case& c :
         {Case{"127.0.0.1", false, false}, Case{"127.0.0.1", true, true}, Case{"localhost", true, false}}) {
        SCOPED_TRACE(c.host + (c.storedCookie ? " with a cookie" : " without"));
        server().reset();
        if (c.storedCookie) storeCookie("JSESSIONID=abc");
        auto browser = open(site("/guide", c.host));
        ASSERT_TRUE(shows(browser, site("/guide", c.host), "2027国考备考指南"));
        fnd::Value requests = server().requests("/guide");
        ASSERT_EQ(requests.count(), 1u);
        const fnd::Value headers = requests.array().front()["headers"];
        EXPECT_EQ(headers["webviewtype"], fnd::Value("ios-webview"));
        EXPECT_EQ(headers["cookie"].isText() && headers["cookie"].text().find("JSESSIONID=abc") != std::string::npos,
                  c.cookieSent);
        const std::string agent = headers["user-agent"].stringValue();
        // A header value loses its trailing blank.
        EXPECT_TRUE(agent.ends_with(" qx_ios")) << agent;
        EXPECT_EQ(agent.find(" qx_ios"), agent.size() - 7) << "marked once: " << agent;
        EXPECT_FALSE(browser->activityView->isAnimating());
        navigation()->popViewControllerAnimated(false);
        defaults().removeObjectForKey("sessionCookies");
    }
}

TEST_F(QXWebViewControllerTest, ABrowserGoneBeforeItsAgentIsKnownLoadsNothing) {
    ASSERT_FALSE(webuseragent::isRegistered()) << "each case starts without a registered agent";
    auto browser = std::make_shared<ObservedBrowser>();
    // An address no other case opens: a page of an earlier case still
    // loading on a loaded machine cannot count here.
    browser->setStartURL(site("/guide?gone"));
    browser->loadViewIfNeeded();
    const std::weak_ptr<ObservedBrowser> gone = browser;
    browser.reset();
    ASSERT_TRUE(gone.expired());
    // The blank view's answer still registers the agent, and starts no page.
    ASSERT_TRUE(runUntil(webuseragent::isRegistered, kPageTimeout));
    driver.step(1);
    const fnd::Value requests = server().requests();
    for (const auto& request : requests.array())
        EXPECT_EQ(request.description().find("gone"), std::string::npos) << request.description();
}

TEST_F(QXWebViewControllerTest, CloseShowsOnlyWhileThereIsHistory) {
    auto browser = open(site("/clientinfo"));
    ASSERT_TRUE(runUntil(
        [&] { return browser->webView->currentURL() == site("/clientinfo") && !browser->webView->isLoading(); },
        kPageTimeout));
    EXPECT_EQ(leftItems(browser), 1u) << "back only at the first page";
    script(browser, "location.href = '/guide'");
    ASSERT_TRUE(shows(browser, site("/guide"), "2027国考备考指南"));
    EXPECT_EQ(leftItems(browser), 2u);
    EXPECT_EQ(browser->navigationItem()->leftBarButtonItems.back()->title, "关闭");

    browser->onBack();
    ASSERT_TRUE(
        runUntil([&] { return browser->webView->currentURL() == site("/clientinfo") && leftItems(browser) == 1; },
                 kPageTimeout));
    browser->onBack();
    ASSERT_TRUE(runUntil([&] { return top() != browser; }));
}

TEST_F(QXWebViewControllerTest, TheClientInformationGoesToTheProductsPagesOnly) {
    auto browser = open(site("/clientinfo"));
    const std::string info = expectedInfo("(null)");
    ASSERT_TRUE(shows(browser, site("/clientinfo"), info)) << browser->navigationItem()->title;
    EXPECT_EQ(script(browser, "document.getElementById('device').textContent"), fnd::installationIdentifier());
    EXPECT_EQ(browser->clientInfoAsks, 1);

    // The same page under another host name asks in vain and stays put.
    auto other = open(site("/clientinfo", "localhost"));
    ASSERT_TRUE(runUntil(
        [&] {
            return other->clientInfoAsks == 1 && !other->webView->isLoading() &&
                   other->navigationItem()->title == "客户端信息";
        },
        kPageTimeout))
        << other->navigationItem()->title;
    EXPECT_EQ(other->webView->currentURL(), site("/clientinfo", "localhost"));
    EXPECT_EQ(script(other, "document.getElementById('raw').textContent"), "");
}

// A page may ask after its load finished, when the bar already took its
// title: the title it gives itself with the answer still reaches the bar,
// however long the page takes over the answer (here longer than two of the
// synchronous script form's time limits, as a busy machine's page may).
TEST_F(QXWebViewControllerTest, APageAskingAfterItsLoadRetitlesTheBar) {
    auto browser = open(site("/guide"));
    ASSERT_TRUE(shows(browser, site("/guide"), "2027国考备考指南"));
    const int busyMs = static_cast<int>(2 * web::WebView::kScriptTimeout * 1000) + 1000;
    script(browser,
           "window.notify_client_info = function (info) {"
           "  var end = Date.now() + " +
               std::to_string(busyMs) +
               "; while (Date.now() < end) {}"
               "  document.title = info;"
               "};"
               "location.href = 'http://client_info?from=later'");
    const std::string info = expectedInfo("(null)");
    ASSERT_TRUE(runUntil([&] { return browser->navigationItem()->title == info; }, kPageTimeout))
        << browser->navigationItem()->title;
}

TEST_F(QXWebViewControllerTest, CommandLinksOpenACoursesLessonList) {
    auto browser = open(site("/guide"), "行测数量关系系统精讲班");
    ASSERT_TRUE(shows(browser, site("/guide"), "2027国考备考指南"));
    struct Case {
        std::string link;
        std::optional<std::string> course;
    };
    const std::vector<Case> cases = {
        {"_cmdhttp://live_personal_lessons%7C123_cmd", "123"},
        {"_cmdhttp://live_personal_lessons_cmd", std::nullopt},  // names no course
        {"_cmdhttp://share%7C5_cmd", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::size_t depth = navigation()->viewControllers().size();
        script(browser, "location.href = '" + c.link + "'");
        ASSERT_TRUE(runUntil([&] { return browser->wasAsked(c.link); }, kPageTimeout));
        auto list = std::dynamic_pointer_cast<QXLive_LessonListViewController>(top());
        EXPECT_EQ(static_cast<bool>(list), c.course.has_value());
        if (list) {
            EXPECT_EQ(list->courseId, *c.course);
            EXPECT_EQ(list->title, "行测数量关系系统精讲班");
            EXPECT_TRUE(list->isFromWebView);
            navigation()->popViewControllerAnimated(false);
            driver.step(1);
        }
        EXPECT_EQ(navigation()->viewControllers().size(), depth);
        EXPECT_EQ(browser->webView->currentURL(), site("/guide")) << "the page stays";
    }
}

TEST_F(QXWebViewControllerTest, AnEmptyStartAddressShowsAnEmptyBrowser) {
    auto browser = open("");
    EXPECT_EQ(browser->navigationItem()->title, "备考资料");
    EXPECT_FALSE(browser->activityView->isAnimating());
    EXPECT_EQ(leftItems(browser), 1u);
    EXPECT_FALSE(browser->webView->isLoading());
    EXPECT_TRUE(browser->webView->currentURL().empty() || browser->webView->currentURL() == "about:blank");
}

}  // namespace
