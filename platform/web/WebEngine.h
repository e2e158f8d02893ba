// The browser engine, loaded on first use. Nothing of the engine is mapped
// into the process until the first web view asks for a page: the engine
// lives in a module of its own (libqd_webengine.so, next to this library)
// that is opened then, so that starting the application never pays for it.
//
// Once loaded, the engine's main context is served by the main run loop
// (woken by its descriptors) and its helper processes end with the process.
#pragma once

#include <memory>
#include <string>

#include "platform/web/WebPage.h"

namespace web {

class WebEngine {
public:
    virtual ~WebEngine() = default;

    // The engine, loading it on the first call; nothing (and a log line
    // saying why) when the module or the engine cannot be loaded.
    static WebEngine* shared();
    // Whether shared() has loaded the engine (tests of the start-up cost).
    static bool isLoaded();

    // A new page with the user agent (empty: the engine's own).
    virtual std::unique_ptr<WebPage> createPage(WebPageClient& client, const std::string& userAgent) = 0;
};

}  // namespace web

// What the module exports: the engine, made once.
extern "C" web::WebEngine* qd_web_engine_create();
