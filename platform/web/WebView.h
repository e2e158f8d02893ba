// A view that shows a web page: an HTML text or an address loaded by the
// browser engine, drawn into the view's rectangle, with a scroll view over
// it whose offset scrolls the page.
//
// Loading. `loadHTMLString` shows a text (its links resolve against the base
// address; none: about:blank). `loadRequest` sends the request's extra
// headers with its first request only, and hands the shared cookie jar's
// cookies to the engine's jar first; a "Cookie" header among the extra
// headers goes into the engine's jar too, as session cookies of the
// request's host (the engine writes that header from its jar alone). Every navigation, the view's own loads
// included, is put to the delegate before it starts; a page can open only
// http, https and about:blank unless the delegate says yes to the address.
//
// Scripts. `evaluateJavaScript` answers later through its completion;
// `stringByEvaluatingJavaScriptFromString` runs the main run loop until the
// engine answers (or the time-out passes) and gives the value as text, ""
// for undefined, null, errors and time-outs. Text from outside built into a
// script goes in as a literal made by `scriptStringLiteral` (ScriptLiteral.h).
//
// Size. After a load the view asks the page for its content height before
// it tells the delegate the load finished; the scroll view's content size
// follows it. With the scroll view's scrolling switched off the page does not
// scroll either: a screen then sizes the view to `contentHeight`.
//
// User agent. The registration domain's "UserAgent" (registered once for the
// process) names the agent every web view starts with, less trailing blanks
// (no header value ends in one); empty or missing: the engine's own.
//
// The engine starts with the first web view that loads something; a view
// made but never loaded costs nothing. Without an engine (the module is
// missing) loads fail through the delegate.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebViewDelegate.h"

namespace web {

class WebScrollView;

class WebView : public ui::View, private WebPageClient {
public:
    static constexpr const char* kUserAgentKey = "UserAgent";
    // How long the synchronous script form waits for the engine.
    static constexpr double kScriptTimeout = 5;

    WebView();
    explicit WebView(const ui::Rect& frame);
    ~WebView() override;

    // --- loading
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    void loadRequest(const URLRequest& request);
    void stopLoading();
    void reload();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;
    // The address shown (about:blank for a text without a base address).
    std::string currentURL() const;

    // --- scripts
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    void evaluateJavaScript(const std::string& script, ScriptCompletion completion);

    // --- size and scrolling
    std::shared_ptr<ui::ScrollView> scrollView();
    // The page's height in points after the last finished load (0 before).
    double contentHeight() const { return contentHeight_; }

    // --- input: taps and drags as pointer events (view coordinates), typing
    // into the page's focused field.
    void pointerDown(ui::Point at);
    void pointerMove(ui::Point at);
    void pointerUp(ui::Point at);
    void insertText(const std::string& text);
    void deleteBackward();
    bool canBecomeFirstResponder() const override { return true; }
    bool usesKeyboard() const override { return true; }

    // The last frame the engine drew (device pixels), nothing before the first.
    ui::ImagePtr currentFrame() const { return frame_; }
    // Whether that frame has the view's height and shows more than a blank
    // background: a view sized anew (to its content, say) is painted at its
    // new size a moment later, the text after the background.
    bool hasDrawnAtItsSize() const;
    // The engine's last frame copied into the view's rectangle (it already
    // shows the page scrolled to the scroll view's offset).
    bool drawsContent() const override { return true; }
    void drawRect(const ui::Rect& rect) override;

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { delegate_ = delegate; }

    void boundsSizeDidChange(ui::Size oldSize) override;
    void didMoveToSuperview() override;

    // Called by the scroll view when its offset changed.
    void scrollViewDidMove();

private:
    // The scroll view joins the web view once it lives in a shared pointer.
    void ensureScrollView();
    // The page, starting the engine on first use; nothing without an engine.
    WebPage* page();
    void updatePageSize();
    void fetchContentHeight();
    void failWithoutEngine(const std::string& url);

    // WebPageClient
    bool pageShouldNavigate(const URLRequest& request, NavigationType type) override;
    void pageDidStartLoad() override;
    void pageDidFinishLoad() override;
    void pageDidFailLoad(const LoadFailure& failure) override;
    void pageDidDrawFrame(ui::ImagePtr frame) override;

    std::unique_ptr<WebPage> page_;
    std::shared_ptr<WebScrollView> scrollView_;
    std::weak_ptr<WebViewDelegate> delegate_;
    ui::ImagePtr frame_;
    bool scrollViewAttached_ = false;
    double contentHeight_ = 0;
    // Counts loads, so a height answer of an earlier load is dropped.
    unsigned loadGeneration_ = 0;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace web
