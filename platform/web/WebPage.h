// One page of the browser engine, as a web view drives it, and what the page
// tells its view. The engine module implements WebPage; WebView implements
// WebPageClient. Everything runs on the UI thread, called from the run loop
// while it serves the engine's main context.
//
// Coordinates are in points of the view; the page renders at the scale it
// was given, into frames of (size × scale) pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HTTPCookieStorage.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/web/URLRequest.h"

namespace web {

// The outcome of a script: its value as text (nothing for undefined and
// null), or the engine's message when it threw or the page went away.
struct ScriptResult {
    std::optional<std::string> value;
    std::optional<std::string> error;
};
using ScriptCompletion = std::function<void(const ScriptResult& result)>;

// A load that did not end: the engine's message, the kURLErrorDomain code
// it amounts to (net/Error.h), and whether it was only cancelled (a stop, a
// new load replacing it, a navigation refused before it started).
struct LoadFailure {
    std::string url;
    std::string message;
    long code = -1;
    bool cancelled = false;
};

class WebPageClient {
public:
    virtual ~WebPageClient() = default;
    // Before a navigation starts (a page's own, or one asked for by code): true lets it go.
    virtual bool pageShouldNavigate(const URLRequest& request, NavigationType type) = 0;
    virtual void pageDidStartLoad() = 0;
    virtual void pageDidFinishLoad() = 0;
    virtual void pageDidFailLoad(const LoadFailure& failure) = 0;
    // A new frame: device pixels, premultiplied ARGB.
    virtual void pageDidDrawFrame(ui::ImagePtr frame) = 0;
};

enum class PointerAction { Move, Press, Release };

class WebPage {
public:
    virtual ~WebPage() = default;

    virtual void loadHTML(const std::string& html, const std::string& baseURL) = 0;
    // The cookies go into the engine's jar before the request leaves.
    virtual void loadRequest(const URLRequest& request, const std::vector<net::HTTPCookie>& cookies) = 0;
    virtual void stopLoading() = 0;
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual bool isLoading() const = 0;
    virtual std::string url() const = 0;

    // The completion runs once, later, from the run loop.
    virtual void evaluateScript(const std::string& script, ScriptCompletion completion) = 0;

    virtual void setSize(ui::Size size, double scale) = 0;
    // The primary button, as a finger's touch arrives (view coordinates).
    virtual void pointer(PointerAction action, ui::Point at) = 0;
    // Text typed into the focused field, and the erase key.
    virtual void typeText(const std::string& text) = 0;
    virtual void pressBackspace() = 0;
};

}  // namespace web
