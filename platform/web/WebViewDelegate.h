// What a web view tells its delegate, in the platform's order: should-start
// before every navigation (the view's own loads included), then started,
// then finished or failed. The delegate is held weakly.
#pragma once

#include <memory>

#include "platform/net/Error.h"
#include "platform/web/URLRequest.h"

namespace web {

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;

    // The default lets http, https and about:blank go and refuses every
    // other scheme: a delegate that wants a command scheme opened answers
    // for it (and usually answers no after acting on it).
    virtual bool webView_shouldStartLoadWithRequest_navigationType(WebView& webView, const URLRequest& request,
                                                                   NavigationType navigationType) {
        (void)webView;
        (void)navigationType;
        return isWebAddress(request.url);
    }
    virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
    // The content height is known by now (WebView::contentHeight, and the
    // scroll view's content size).
    virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
    // A load that failed, in kURLErrorDomain; a stopped load is not a failure.
    virtual void webView_didFailLoadWithError(WebView& webView, const std::shared_ptr<net::Error>& error) {
        (void)webView;
        (void)error;
    }
};

}  // namespace web
