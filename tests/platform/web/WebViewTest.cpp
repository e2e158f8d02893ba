// The web view on the real engine against the sample server's web pages.
// Every case waits (real time, bounded) for the engine; none sleeps.
#include "platform/web/WebView.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SignalSource.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/SessionManager.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/web/ScriptLiteral.h"
#include "platform/web/WebEngine.h"
#include "tests/support/SampleServer.h"

namespace {

constexpr double kLoadTimeout = 30;

// Records what the web view says; refuses the addresses it is told to.
class RecordingDelegate : public web::WebViewDelegate {
public:
    std::vector<std::pair<std::string, web::NavigationType>> asked;
    std::vector<std::string> refuse;
    int started = 0;
    int finished = 0;
    std::shared_ptr<net::Error> failure;
    // A script run synchronously when a load finishes (as screens read the title), and its answer.
    std::string scriptOnFinish;
    std::string answerOnFinish;

    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& view, const web::URLRequest& request,
                                                           web::NavigationType type) override {
        asked.emplace_back(request.url, type);
        for (const auto& refused : refuse)
            if (request.url.find(refused) != std::string::npos) return false;
        return WebViewDelegate::webView_shouldStartLoadWithRequest_navigationType(view, request, type);
    }
    void webViewDidStartLoad(web::WebView&) override { ++started; }
    void webViewDidFinishLoad(web::WebView& view) override {
        if (!scriptOnFinish.empty()) answerOnFinish = view.stringByEvaluatingJavaScriptFromString(scriptOnFinish);
        ++finished;
    }
    void webView_didFailLoadWithError(web::WebView&, const std::shared_ptr<net::Error>& error) override {
        failure = error;
    }
    bool wasAsked(std::string_view part) const {
        for (const auto& [url, type] : asked)
            if (url.find(part) != std::string::npos) return true;
        return false;
    }
};

// Lets go of its web view (the last reference to it) from inside the view's
// own calls, as a screen closed while it answers its page does: when asked
// about the address, or else when told the load finished.
class LettingGoDelegate : public RecordingDelegate {
public:
    std::shared_ptr<web::WebView> view;
    std::string letGoWhenAsked;
    bool letGo = false;

    bool webView_shouldStartLoadWithRequest_navigationType(web::WebView& page, const web::URLRequest& request,
                                                           web::NavigationType type) override {
        if (letGoWhenAsked.empty() || request.url.find(letGoWhenAsked) == std::string::npos)
            return RecordingDelegate::webView_shouldStartLoadWithRequest_navigationType(page, request, type);
        letGoOfView();
        return false;
    }
    void webViewDidFinishLoad(web::WebView&) override {
        if (letGoWhenAsked.empty()) letGoOfView();
    }

private:
    void letGoOfView() {
        view.reset();
        letGo = true;
    }
};

bool engineMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libWPEWebKit") != std::string::npos;
}

class WebViewTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        webView = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 480});
        window->addSubview(webView);
        delegate = std::make_shared<RecordingDelegate>();
        webView->setDelegate(delegate);
    }

    std::string pageURL(std::string_view path) const { return server().url(path); }

    bool waitFor(const std::function<bool()>& condition) {
        return fnd::RunLoop::main().runUntil(condition, kLoadTimeout);
    }
    bool loadAndWait(const web::URLRequest& request) {
        int before = delegate->finished;
        webView->loadRequest(request);
        return waitFor([&] { return delegate->finished > before || delegate->failure; });
    }
    bool waitForFinish(int count) {
        return waitFor([&] { return delegate->finished >= count || delegate->failure; });
    }
    // The next request of the page is answered late, so a test can act on the load meanwhile.
    void answerLate(const std::string& path) {
        qd::test::SampleReply slow;
        slow.raw = "<p>late</p>";
        slow.contentType = "text/html; charset=utf-8";
        slow.delay = 5;
        server().setNextReply(path, slow);
    }
    // The centre of an element of the page, in view coordinates.
    ui::Point centreOf(const std::string& id) {
        std::string script = "(function(){var r=document.getElementById(" + web::scriptStringLiteral(id) +
                             ").getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()";
        std::string answer = webView->stringByEvaluatingJavaScriptFromString(script);
        ui::Point at{-1, -1};
        std::sscanf(answer.c_str(), "%lf,%lf", &at.x, &at.y);
        return at;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(WebViewTest, TheEngineStartsWithTheFirstLoadNotBefore) {
    EXPECT_FALSE(web::WebEngine::isLoaded());
    EXPECT_FALSE(engineMapped());
    webView->loadHTMLString("<p>x</p>");
    EXPECT_TRUE(web::WebEngine::isLoaded());
    EXPECT_TRUE(engineMapped());
    ASSERT_TRUE(waitForFinish(1));
}

TEST_F(WebViewTest, AnHTMLStringLoadsAndScriptsAnswer) {
    webView->loadHTMLString(
        "<html><head><meta charset=utf-8><title>测试标题</title></head>"
        "<body style='margin:0'><div style='height:2000px'>中文</div>"
        "<script>function echo(s){return 'ok:'+s;}</script></body></html>");
    ASSERT_TRUE(waitForFinish(1));
    EXPECT_EQ(delegate->started, 1);
    EXPECT_FALSE(delegate->failure);
    EXPECT_EQ(webView->currentURL(), "about:blank");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "测试标题");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("undefined"), "");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("throw new Error('x')"), "");
    // Outside text goes in as a literal: quotes in it cannot end the string.
    std::string hostile = "a'); document.title=('pwned\"\\";
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("echo(" + web::scriptStringLiteral(hostile) + ")"),
              "ok:" + hostile);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "测试标题");
    // The content height was known when the finish was told.
    EXPECT_EQ(webView->contentHeight(), 2000);
    EXPECT_EQ(webView->scrollView()->contentSize().height, 2000);

    std::optional<web::ScriptResult> asynchronous;
    webView->evaluateJavaScript("6*7", [&](const web::ScriptResult& result) { asynchronous = result; });
    ASSERT_TRUE(waitFor([&] { return asynchronous.has_value(); }));
    EXPECT_EQ(asynchronous->value, "42");
}

TEST_F(WebViewTest, ADelegateReadsThePageSynchronouslyWhenTheLoadFinishes) {
    delegate->scriptOnFinish = "document.getElementById('intro').textContent";
    ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/second"))));
    EXPECT_EQ(delegate->answerOnFinish, "这里是第二页的内容。");
}

TEST_F(WebViewTest, AStoppedLoadIsNeitherAFailureNorAFinish) {
    answerLate("web/page");
    webView->loadRequest(web::URLRequest(pageURL("web/page")));
    ASSERT_TRUE(waitFor([&] { return delegate->started == 1; }));
    webView->stopLoading();
    // A later load runs normally: nothing of the stopped one reaches the delegate.
    webView->loadHTMLString("<p>next</p>");
    ASSERT_TRUE(waitForFinish(1));
    EXPECT_FALSE(delegate->failure);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.body.textContent"), "next");
}

// What a driver's expect-idle waits for: a load from the moment it is asked
// for until the delegate has heard how it ended.
TEST_F(WebViewTest, ContentLoadsUntilTheDelegateHeardHowTheLoadEnded) {
    webView->loadRequest(web::URLRequest(pageURL("web/page")));
    EXPECT_TRUE(webView->isLoadingContent());
    ASSERT_TRUE(waitForFinish(1));
    EXPECT_FALSE(webView->isLoadingContent());

    delegate->refuse = {"web/second"};
    webView->loadRequest(web::URLRequest(pageURL("web/second")));
    ASSERT_TRUE(waitFor([&] { return delegate->wasAsked("web/second"); }));
    EXPECT_TRUE(waitFor([&] { return !webView->isLoadingContent(); })) << "a refused load ends there";

    answerLate("web/page");
    webView->loadRequest(web::URLRequest(pageURL("web/page")));
    ASSERT_TRUE(waitFor([&] { return delegate->started == 2; }));
    EXPECT_TRUE(webView->isLoadingContent());
    webView->stopLoading();
    ASSERT_TRUE(waitFor([&] { return !webView->isLoadingContent(); }));
}

TEST_F(WebViewTest, TypingGoesIntoTheFocusedField) {
    webView->loadHTMLString("<body style='margin:0'><input id='field' style='width:200px;height:40px'></body>");
    ASSERT_TRUE(waitForFinish(1));
    ui::Point field = centreOf("field");
    webView->pointerDown(field);
    webView->pointerUp(field);
    ASSERT_TRUE(waitFor(
        [&] { return webView->stringByEvaluatingJavaScriptFromString("document.activeElement.id") == "field"; }));
    EXPECT_TRUE(webView->isFirstResponder());
    webView->insertText("abx");
    webView->deleteBackward();
    webView->insertText("c");
    ASSERT_TRUE(waitFor([&] {
        return webView->stringByEvaluatingJavaScriptFromString("document.getElementById('field').value") == "abc";
    }));
}

TEST_F(WebViewTest, TheFirstRequestCarriesTheExtraHeadersAndTheSessionCookie) {
    qd::test::SampleReply session = qd::test::SampleReply::withBody(fnd::Value());
    session.headers = {{"Set-Cookie", "JSESSIONID=web42; Path=/"}};
    server().setNextReply("web/session", session);
    net::SessionManager manager(server().baseUrl());
    bool done = false;
    manager.GET(
        "web/session", {}, [&](auto&, auto&) { done = true; }, [&](auto&, auto&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_EQ(net::HTTPCookieStorage::shared().cookies().size(), 1u);

    // Trailing blanks of the agent go: no header value ends in one.
    fnd::UserDefaults::standard().registerDefaults(fnd::Dictionary{{"UserAgent", "QuorexDurelTest/1.0 "}});
    web::URLRequest request(pageURL("web/page"));
    request.headers.set("WebViewType", "exam");
    request.headers.set("Cookie", "token=t1; lang=zh");
    ASSERT_TRUE(loadAndWait(request));
    ASSERT_FALSE(delegate->failure);

    auto pages = server().requests("web/page");
    ASSERT_EQ(pages.count(), 1u);
    auto headers = pages.at(0)["headers"];
    EXPECT_EQ(headers["webviewtype"].stringValue(), "exam");
    EXPECT_NE(headers["cookie"].stringValue().find("JSESSIONID=web42"), std::string::npos);
    EXPECT_NE(headers["cookie"].stringValue().find("token=t1"), std::string::npos) << "the request's own Cookie";
    EXPECT_NE(headers["cookie"].stringValue().find("lang=zh"), std::string::npos);
    EXPECT_EQ(headers["user-agent"].stringValue(), "QuorexDurelTest/1.0");

    auto pictures = server().requests("web/picture");
    ASSERT_EQ(pictures.count(), 1u);
    EXPECT_TRUE(pictures.at(0)["headers"]["webviewtype"].isNil());
}

TEST_F(WebViewTest, ALinkTappedNavigatesAndHistoryGoesBack) {
    ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/page"))));
    ui::Point link = centreOf("next");
    ASSERT_GT(link.y, 0);
    auto touch = window->touchDown(webView->convertPointToView(link, window));
    window->touchUp(touch, webView->convertPointToView(link, window));
    ASSERT_TRUE(waitForFinish(2));
    EXPECT_EQ(webView->currentURL(), pageURL("web/second"));
    ASSERT_FALSE(delegate->asked.empty());
    EXPECT_EQ(delegate->asked.back().second, web::NavigationType::LinkClicked);
    EXPECT_TRUE(server().requests("web/second").at(0)["headers"]["webviewtype"].isNil());

    ASSERT_TRUE(webView->canGoBack());
    webView->goBack();
    ASSERT_TRUE(waitForFinish(3));
    EXPECT_EQ(webView->currentURL(), pageURL("web/page"));
    EXPECT_TRUE(webView->canGoForward());
}

TEST_F(WebViewTest, ShouldStartRefusesAChosenAddressAndOtherSchemes) {
    delegate->refuse = {"web/second"};
    ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/page"))));
    webView->stringByEvaluatingJavaScriptFromString("document.getElementById('next').click()");
    webView->stringByEvaluatingJavaScriptFromString("document.getElementById('command').click()");
    ASSERT_TRUE(waitFor([&] { return delegate->wasAsked("qxapp://command?id=42"); }));
    EXPECT_TRUE(delegate->wasAsked("web/second"));
    EXPECT_TRUE(server().requests("web/second").count() == 0);
    EXPECT_EQ(webView->currentURL(), pageURL("web/page"));
    EXPECT_FALSE(delegate->failure) << "a refused navigation is not a failure";
}

TEST_F(WebViewTest, APageCallingBackReachesTheDelegateWithoutLeavingThePage) {
    ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/callback"))));
    ASSERT_TRUE(waitFor([&] { return delegate->wasAsked("qxapp://callback?result=ok"); }));
    EXPECT_EQ(webView->currentURL(), pageURL("web/callback"));
    EXPECT_FALSE(delegate->failure);
}

// The engine's own code still runs around its calls into a page: a view
// that goes during one must leave the engine whole for the pages after it.
TEST_F(WebViewTest, AViewLetGoFromInsideItsOwnCallsLeavesTheEngineWhole) {
    struct Case {
        const char* when;
        const char* path;
        const char* letGoWhenAsked;
    };
    for (const Case& c : {Case{"asked about its page's navigation", "web/callback", "qxapp://callback"},
                          Case{"told its load finished", "web/page", ""}}) {
        SCOPED_TRACE(c.when);
        auto letting = std::make_shared<LettingGoDelegate>();
        letting->letGoWhenAsked = c.letGoWhenAsked;
        letting->view = std::make_shared<web::WebView>(ui::Rect{0, 0, 320, 480});
        letting->view->setDelegate(letting);
        letting->view->loadRequest(web::URLRequest(pageURL(c.path)));
        ASSERT_TRUE(waitFor([&] { return letting->letGo; }));

        ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/second"))));
        EXPECT_FALSE(delegate->failure);
        EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.getElementById('intro').textContent"),
                  "这里是第二页的内容。");
    }
}

TEST_F(WebViewTest, AFailedLoadReachesTheDelegate) {
    // A port nobody listens on: bound, then closed.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    webView->loadRequest(web::URLRequest(url));
    ASSERT_TRUE(waitFor([&] { return delegate->failure != nullptr; }));
    EXPECT_EQ(delegate->failure->code(), net::urlerror::CannotConnectToHost);
    EXPECT_EQ(delegate->failure->userInfo()["failingURL"].stringValue(), url);
    EXPECT_EQ(delegate->finished, 0);
}

// The heading is drawn in its red: some pixel of the frame's top band is red.
bool showsTheRedHeading(const ui::ImagePtr& frame) {
    if (!frame) return false;
    for (int y = 0; y < frame->pixelHeight() / 6; ++y)
        for (int x = 0; x < frame->pixelWidth(); ++x) {
            ui::Color c = frame->colorAtPixel(x, y);
            if (c.red > 0.6 && c.green < 0.4 && c.blue < 0.4) return true;
        }
    return false;
}

TEST_F(WebViewTest, ASnapshotShowsThePage) {
    ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/page"))));
    // Frames follow the load: wait for the one that shows the page.
    ASSERT_TRUE(waitFor([&] { return showsTheRedHeading(webView->currentFrame()); }));
    auto path = home() / "web.png";
    ASSERT_TRUE(render::Snapshot::writeView(*webView, path));
    // The renderer drew the frame into the view's rectangle.
    EXPECT_TRUE(showsTheRedHeading(ui::Image::imageWithContentsOfFile(path)));
    if (const char* keep = std::getenv("QD_KEEP_SNAPSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(WebViewTest, TheScrollViewScrollsThePage) {
    ASSERT_TRUE(loadAndWait(web::URLRequest(pageURL("web/page"))));
    ASSERT_GT(webView->contentHeight(), 900);
    webView->scrollView()->setContentOffset({0, 300});
    ASSERT_TRUE(waitFor([&] { return webView->stringByEvaluatingJavaScriptFromString("window.scrollY") == "300"; }));
}

// The application's background signal (SIGUSR1) stays its own once the
// engine is loaded: the engine's collector, which would take it over, has a
// signal of its own, and still collects with it.
TEST_F(WebViewTest, TheBackgroundSignalStaysTheApplicationsOnceTheEngineIsLoaded) {
    int heard = 0;
    fnd::SignalSource::install(SIGUSR1, [&] { ++heard; });
    struct sigaction ours {};
    ASSERT_EQ(::sigaction(SIGUSR1, nullptr, &ours), 0);
    webView->loadHTMLString("<p>x</p>");
    ASSERT_TRUE(waitForFinish(1));
    ASSERT_TRUE(engineMapped());
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGUSR1, nullptr, &now), 0);
    // Checked before raising: with the engine's handler in place the signal would end the process.
    ASSERT_EQ(reinterpret_cast<void*>(now.sa_handler), reinterpret_cast<void*>(ours.sa_handler))
        << "the engine took the background signal over";
    ::raise(SIGUSR1);
    ASSERT_TRUE(waitFor([&] { return heard == 1; }));
    // Garbage made and collected on the engine's side: its collector stops threads with its own signal.
    std::optional<web::ScriptResult> collected;
    webView->evaluateJavaScript(
        "(function(){var kept=0;for(var r=0;r<40;r++){var a=[];for(var i=0;i<20000;i++)a.push({i:i,s:'x'+i});"
        "kept+=a.length;}return kept;})()",
        [&](const web::ScriptResult& result) { collected = result; });
    ASSERT_TRUE(waitFor([&] { return collected.has_value(); }));
    EXPECT_EQ(collected->value, "800000");
    ::raise(SIGUSR1);
    ASSERT_TRUE(waitFor([&] { return heard == 2; }));
}

// The web processes this process started (WebKit names them so).
std::vector<pid_t> ownWebProcesses() {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && line.substr(open + 1, close - open - 1) == "WPEWebProcess")
            found.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    }
    return found;
}

// A web process that dies (a crash, the memory killer) takes the page with
// it: the page loads again in a fresh one, and when that one dies too, the
// load is reported failed, so no screen shows "加载中" for ever.
TEST_F(WebViewTest, APageWhoseProcessDiesLoadsAgainOnceThenFails) {
    webView->loadHTMLString("<body style='margin:0'><div id=lesson style='height:900px'>讲解</div></body>");
    ASSERT_TRUE(waitForFinish(1));
    auto text = [&] { return webView->stringByEvaluatingJavaScriptFromString("document.body.innerText"); };
    ASSERT_EQ(text(), "讲解");

    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        auto processes = ownWebProcesses();
        ASSERT_EQ(processes.size(), 1u);
        ::kill(processes.front(), SIGKILL);
        if (death == 1) {
            ASSERT_TRUE(waitForFinish(2));
            EXPECT_FALSE(delegate->failure);
            EXPECT_EQ(text(), "讲解") << "loaded again in a fresh process";
        } else {
            ASSERT_TRUE(waitFor([&] { return delegate->failure != nullptr; }));
            EXPECT_EQ(delegate->failure->code(), net::urlerror::NetworkConnectionLost);
            EXPECT_EQ(delegate->finished, 2);
        }
    }

    // A new load is a new page: it may be loaded again after its own process dies.
    delegate->failure = nullptr;
    webView->loadHTMLString("<p>第二页</p>");
    ASSERT_TRUE(waitForFinish(3));
    auto processes = ownWebProcesses();
    ASSERT_EQ(processes.size(), 1u);
    ::kill(processes.front(), SIGKILL);
    ASSERT_TRUE(waitForFinish(4));
    EXPECT_FALSE(delegate->failure);
}

}  // namespace
