#include "platform/webengine/WpeEngine.h"

#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>

#include <cstdlib>

#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/webengine/GLibContextSource.h"
#include "platform/webengine/WpePage.h"

namespace web {

namespace {

constexpr const char* kBackendLibrary = "libWPEBackend-fdo-1.0.so.1";
constexpr int kFinalRounds = 100;

WpeEngine*& instance() {
    static WpeEngine* engine = nullptr;
    return engine;
}

}  // namespace

WpeEngine* WpeEngine::start() {
    if (!wpe_loader_init(kBackendLibrary) || !wpe_fdo_initialize_shm()) {
        fnd::log("web: the engine's back end %s did not start", kBackendLibrary);
        return nullptr;
    }
    instance() = new WpeEngine();
    std::atexit(endAtExit);
    return instance();
}

WpeEngine::WpeEngine() {
    // No accessibility bus here (no desktop session): without an address
    // the engine would look for one on D-Bus and complain on every start.
    g_setenv("WEBKIT_A11Y_BUS_ADDRESS", "", FALSE);
    std::string data = (fnd::sandbox::library() / "WebKit").string();
    std::string cache = (fnd::sandbox::caches() / "WebKit").string();
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new("base-data-directory", data.c_str(),
                                                                        "base-cache-directory", cache.c_str(), nullptr);
    context_ = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    source_ = std::make_shared<GLibContextSource>(g_main_context_default());
}

std::unique_ptr<WebPage> WpeEngine::createPage(WebPageClient& client, const std::string& userAgent) {
    // Served from the first page on; again after a reset of the loop
    // forgot its sources (between tests in one process).
    fnd::RunLoop::main().removePollSource(source_);
    fnd::RunLoop::main().addPollSource(source_);
    return std::make_unique<WpePage>(context_, client, userAgent);
}

void WpeEngine::endAtExit() {
    WpePage::endAllWebProcesses();
    if (WpeEngine* engine = instance()) {
        g_clear_object(&engine->context_);
        // Let the context's last messages go out before the process ends
        // (a bounded number of rounds: something may always be ready).
        for (int round = 0; round < kFinalRounds && g_main_context_iteration(g_main_context_default(), FALSE);
             ++round) {}
    }
}

}  // namespace web

extern "C" web::WebEngine* qd_web_engine_create() { return web::WpeEngine::start(); }
