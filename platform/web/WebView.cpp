/*
 * Shows an engine page inside a view. The page is made on first need through WebEngine::shared and
 * sized to the view at the screen's scale, and each frame it draws is drawn to fill the bounds. A
 * WebScrollView subview turns touches into pointer events, and its offset scrolls the page by
 * script. Loads go out with the shared cookie jar, and the page reports back through the
 * WebPageClient methods. A finished load reaches the delegate only after a script has read the
 * content height, which then sizes the scroll view; loadAsked_, heightPending_ and loadGeneration_
 * follow a load through these steps.
 */
#include "platform/web/WebView.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/URL.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebScrollView.h"

namespace web {

namespace {

// Takes the larger of the root's and the body's scroll heights, counting either as 0 when that
// element does not exist.
constexpr const char* kContentHeightScript =
    "Math.max(document.documentElement ? document.documentElement.scrollHeight : 0,"
    " document.body ? document.body.scrollHeight : 0)";

// An HTTP header value cannot end in blanks (the engine refuses such an
// agent outright), so a registered agent's trailing blanks are left off.
std::string registeredUserAgent() {
    // An unset key gives an empty agent, which createPage takes as the engine's own.
    std::string agent = fnd::UserDefaults::standard().stringForKey(WebView::kUserAgentKey).value_or("");
    while (!agent.empty() && (agent.back() == ' ' || agent.back() == '\t')) agent.pop_back();
    return agent;
}

std::string trimmed(std::string_view text) {
    // Trims only spaces and tabs and keeps case. A string of blanks only gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The engine writes the Cookie header from its own jar and drops one set by
// hand, so the pairs of a request's Cookie header go into its jar as session
// cookies of the request's host instead.
std::vector<net::HTTPCookie> cookiesOfHeader(const URLRequest& request) {
    // For example, a request to host h with "a=1; b = 2; =x; c" gives a=1 and b=2 on domain h with
    // path "/". "=x" has no name and "c" has no '=', so both are skipped. A missing header or an
    // unparsable URL gives no cookies.
    std::vector<net::HTTPCookie> cookies;
    auto header = request.headers.get("Cookie");
    auto parts = net::parseURL(request.url);
    if (!header || !parts) return cookies;
    std::string host = parts->host;
    std::string_view rest = *header;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string pair = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto equals = pair.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        // Made whole rather than assigned field by field: "/" assigned to a
        // string in place makes GCC 12 warn falsely (-Wrestrict) when optimising.
        cookies.push_back(net::HTTPCookie{.domain = host,
                                          .path = "/",
                                          .name = trimmed(std::string_view(pair).substr(0, equals)),
                                          .value = trimmed(std::string_view(pair).substr(equals + 1))});
    }
    return cookies;
}

}  // namespace

QD_REGISTER_CLASS_AS(web::WebView, "WebView");

WebView::WebView() : WebView(ui::Rect{}) {}

WebView::WebView(const ui::Rect& frame) : View(frame), scrollView_(std::make_shared<WebScrollView>(this)) {
    setClipsToBounds(true);
    scrollView_->setFrame(bounds());
    scrollView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
}

WebView::~WebView() {
    if (scrollView_) scrollView_->detach();
}

void WebView::ensureScrollView() {
    // During construction there is no shared owner yet, so weak_from_this is expired and attaching
    // waits. scrollView(), didMoveToSuperview and page() each try again, and scrollViewAttached_
    // keeps the adding to once.
    if (scrollViewAttached_ || weak_from_this().expired()) return;
    scrollViewAttached_ = true;
    scrollView_->setFrame(bounds());
    addSubview(scrollView_);
}

std::shared_ptr<ui::ScrollView> WebView::scrollView() {
    ensureScrollView();
    return scrollView_;
}

void WebView::didMoveToSuperview() {
    View::didMoveToSuperview();
    ensureScrollView();
}

WebPage* WebView::page() {
    if (page_) return page_.get();
    ensureScrollView();
    WebEngine* engine = WebEngine::shared();
    // Without an engine every later call asks again and gets nullptr again, since shared() keeps
    // its first result.
    if (!engine) return nullptr;
    page_ = engine->createPage(*this, registeredUserAgent());
    updatePageSize();
    return page_.get();
}

void WebView::updatePageSize() {
    if (!page_) return;
    ui::Size size = bounds().size;
    // A view under one point in either direction, such as one not yet laid out, gives the page the
    // screen's size instead.
    if (size.width < 1 || size.height < 1) size = ui::Screen::mainScreen().bounds().size;
    page_->setSize(size, ui::Screen::mainScreen().scale());
}

void WebView::boundsSizeDidChange(ui::Size) { updatePageSize(); }

// --- loading

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // Set before the page exists, so isLoadingContent is true from this call on, until the page
    // asks to navigate or the load fails.
    loadAsked_ = true;
    if (auto* p = page()) p->loadHTML(html, baseURL);
    else failWithoutEngine(baseURL);
}

void WebView::loadRequest(const URLRequest& request) {
    loadAsked_ = true;
    auto* p = page();
    if (!p) return failWithoutEngine(request.url);
    // The shared jar always goes along. Cookies from the header are appended after it, and the
    // header itself is removed from a copy of the request.
    std::vector<net::HTTPCookie> cookies = net::HTTPCookieStorage::shared().cookies();
    if (!request.headers.contains("Cookie")) return p->loadRequest(request, cookies);
    std::vector<net::HTTPCookie> fromHeader = cookiesOfHeader(request);
    cookies.insert(cookies.end(), fromHeader.begin(), fromHeader.end());
    URLRequest withoutHeader = request;
    withoutHeader.headers.remove("Cookie");
    p->loadRequest(withoutHeader, cookies);
}

void WebView::stopLoading() {
    if (page_) page_->stopLoading();
}

void WebView::reload() {
    if (page_) page_->reload();
}

void WebView::goBack() {
    if (page_) page_->goBack();
}

void WebView::goForward() {
    if (page_) page_->goForward();
}

bool WebView::canGoBack() const { return page_ && page_->canGoBack(); }

bool WebView::canGoForward() const { return page_ && page_->canGoForward(); }

bool WebView::isLoading() const { return page_ && page_->isLoading(); }

// The engine counts a load from its request until it ends, and a refused or
// stopped one as ended; the view adds what comes before (the cookies going
// into the jar) and after it (the height the delegate waits for).
bool WebView::isLoadingContent() const { return loadAsked_ || heightPending_ || isLoading(); }

std::string WebView::currentURL() const { return page_ ? page_->url() : std::string(); }

void WebView::failWithoutEngine(const std::string& url) {
    // Reported at once, inside the load call, as an unknown URL error that carries the failing
    // address.
    loadAsked_ = false;
    auto error = net::Error::url(net::urlerror::Unknown, {{"failingURL", url}});
    if (auto d = delegate()) d->webView_didFailLoadWithError(*this, error);
}

// --- scripts

void WebView::evaluateJavaScript(const std::string& script, ScriptCompletion completion) {
    if (auto* p = page()) {
        p->evaluateScript(script, std::move(completion));
    } else if (completion) {
        // Without an engine the completion runs at once, with no value and an error message.
        completion({std::nullopt, std::string("no browser engine")});
    }
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    // The result lives in a shared pointer that the completion also holds, so an answer arriving
    // after the timeout writes into storage that still exists. A timeout, undefined or null, and a
    // thrown script all give an empty string.
    auto result = std::make_shared<std::optional<ScriptResult>>();
    evaluateJavaScript(script, [result](const ScriptResult& answer) { *result = answer; });
    fnd::RunLoop::main().runUntil([&] { return result->has_value(); }, kScriptTimeout);
    if (!result->has_value()) return {};
    return (*result)->value.value_or("");
}

// --- scrolling and size

void WebView::scrollViewDidMove() {
    if (!page_) return;
    ui::Point offset = scrollView_->contentOffset();
    // Negative offsets are clamped to 0, and both coordinates are rounded to whole points. No
    // completion is passed.
    page_->evaluateScript(fnd::format("window.scrollTo(%.0f, %.0f)", std::max(0.0, offset.x), std::max(0.0, offset.y)),
                          nullptr);
}

void WebView::fetchContentHeight() {
    // Called only from pageDidFinishLoad, which the page itself sends, so page_ is set. The
    // generation taken here is compared when the answer comes.
    unsigned generation = loadGeneration_;
    page_->evaluateScript(kContentHeightScript,
                          fnd::bindToOwner<const ScriptResult&>(this, [this, generation](const ScriptResult& result) {
                              // A later load's answer is the one that counts.
                              if (generation != loadGeneration_) return;
                              heightPending_ = false;
                              // A missing or non-numeric value gives 0, and a negative one is
                              // clamped to 0. The content size keeps the view's width, so only the
                              // height scrolls.
                              contentHeight_ = result.value ? std::max(0.0, std::atof(result.value->c_str())) : 0;
                              scrollView_->setContentSize({bounds().size.width, contentHeight_});
                              if (auto d = delegate()) d->webViewDidFinishLoad(*this);
                          }));
}

// --- input

void WebView::pointerDown(ui::Point at) {
    if (!page_) return;
    becomeFirstResponder();
    // Each press makes the view first responder. The Move comes first so the page sees the pointer
    // at the spot before the button goes down.
    page_->pointer(PointerAction::Move, at);
    page_->pointer(PointerAction::Press, at);
}

void WebView::pointerMove(ui::Point at) {
    if (page_) page_->pointer(PointerAction::Move, at);
}

void WebView::pointerUp(ui::Point at) {
    if (page_) page_->pointer(PointerAction::Release, at);
}

void WebView::insertText(const std::string& text) {
    if (page_) page_->typeText(text);
}

void WebView::deleteBackward() {
    if (page_) page_->pressBackspace();
}

// --- what the page says

bool WebView::pageShouldNavigate(const URLRequest& request, NavigationType type) {
    // From here on the engine counts the load: loading when let go, ended when refused.
    loadAsked_ = false;
    auto d = delegate();
    // Without a delegate, only http, https and about:blank are let through.
    return d ? d->webView_shouldStartLoadWithRequest_navigationType(*this, request, type) : isWebAddress(request.url);
}

void WebView::pageDidStartLoad() {
    // The new generation makes any content-height answer still due from an earlier load be
    // ignored.
    ++loadGeneration_;
    loadAsked_ = false;
    heightPending_ = false;
    contentHeight_ = 0;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
}

void WebView::pageDidFinishLoad() {
    // The delegate hears of the finish once the height is known.
    heightPending_ = true;
    fetchContentHeight();
}

void WebView::pageDidFailLoad(const LoadFailure& failure) {
    loadAsked_ = false;
    // A cancelled load is not reported to the delegate, but loadAsked_ is still cleared.
    if (failure.cancelled) return;
    auto error = net::Error::url(failure.code, {{"failingURL", failure.url}, {"transportMessage", failure.message}});
    if (auto d = delegate()) d->webView_didFailLoadWithError(*this, error);
}

void WebView::pageDidDrawFrame(ui::ImagePtr frame) {
    frame_ = std::move(frame);
    setNeedsDisplay();
}

bool WebView::hasDrawnAtItsSize() const {
    if (!frame_) return false;
    // For example, a 300-point view at scale 2 wants 600 pixels: a frame 599 or 602 pixels high
    // passes, and one 597 high does not. A frame of a single colour counts as not drawn.
    const double wanted = bounds().height() * ui::Screen::mainScreen().scale();
    if (std::abs(frame_->pixelHeight() - wanted) > 2) return false;
    const auto& pixels = frame_->pixels();
    return std::any_of(pixels.begin(), pixels.end(), [&](std::uint32_t pixel) { return pixel != pixels.front(); });
}

void WebView::drawRect(const ui::Rect&) {
    // The frame, in device pixels, is drawn scaled into the bounds. Nothing is drawn before the
    // first frame arrives.
    if (auto* context = ui::currentGraphicsContext(); context && frame_) context->drawImage(*frame_, bounds());
}

}  // namespace web
