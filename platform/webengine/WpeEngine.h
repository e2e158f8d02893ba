// The browser engine on WPE WebKit: frames in shared memory (no display, no
// GPU), one web context whose data and cache live in the application's
// Library, its GLib main context served by the main run loop.
//
// Internal to the engine module.
#pragma once

#include <wpe/webkit.h>

#include <memory>

#include "platform/web/WebEngine.h"

namespace web {

class GLibContextSource;

class WpeEngine : public WebEngine {
public:
    // Nothing when the engine's back end does not start.
    static WpeEngine* start();

    std::unique_ptr<WebPage> createPage(WebPageClient& client, const std::string& userAgent) override;

private:
    WpeEngine();
    // The helper processes go with the process: every page's web process is
    // ended, and the context (with its network process) let go.
    static void endAtExit();

    WebKitWebContext* context_ = nullptr;
    std::shared_ptr<GLibContextSource> source_;
};

}  // namespace web
