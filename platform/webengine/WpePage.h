// One page of the engine: a WebKit web view on a shared-memory back end.
// Frames are copied out of each shared buffer as it arrives, and the engine
// is told the frame is done at once, so it draws the next one when the page
// changes.
//
// Going away. The page may go from inside one of the engine's calls into it
// (a delegate that lets its screen go while it answers a navigation, or a
// nested run of the loop in which the screen closes), and the engine's own
// code still runs around that call once it returns. So the page never ends
// or closes its view there: it stops listening, cancels what it asked for
// (script answers and cookie stores then hear an error), and lets go of the
// view from the main context once no call of the engine into this page is
// running. The engine closes the page then, and ends its web process itself
// when no page uses it.
//
// A web process that crashes (or is ended for its memory) takes its page's
// content with it and never finishes the load under way: the page loads
// what it last loaded once more in a fresh process, and when that one ends
// too, it reports the load as failed, so no screen waits on it for ever.
//
// Internal to the engine module.
#pragma once

#include <wpe/fdo.h>
#include <wpe/webkit.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/web/WebPage.h"

namespace web {

class WpePage : public WebPage {
public:
    WpePage(WebKitWebContext* context, WebPageClient& client, const std::string& userAgent);
    ~WpePage() override;

    // Ends the web process of every live page (at exit).
    static void endAllWebProcesses();

    void loadHTML(const std::string& html, const std::string& baseURL) override;
    void loadRequest(const URLRequest& request, const std::vector<net::HTTPCookie>& cookies) override;
    void stopLoading() override;
    void reload() override;
    void goBack() override;
    void goForward() override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    bool isLoading() const override;
    std::string url() const override;
    void evaluateScript(const std::string& script, ScriptCompletion completion) override;
    void setSize(ui::Size size, double scale) override;
    void pointer(PointerAction action, ui::Point at) override;
    void typeText(const std::string& text) override;
    void pressBackspace() override;

private:
    struct FrameSink;
    struct Link;
    class EngineCall;

    void connectSignals();
    void sendRequest(const URLRequest& request, const std::vector<net::HTTPCookie>& cookies);
    void startRequest(const URLRequest& request);
    void key(std::uint32_t keysym);
    void frameArrived(struct wpe_fdo_shm_exported_buffer* buffer);

    static void onSharedFrame(void* sink, struct wpe_fdo_shm_exported_buffer* buffer);
    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer link);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer link);
    static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer link);
    static gboolean onTlsFailed(WebKitWebView* view, gchar* uri, GTlsCertificate* certificate,
                                GTlsCertificateFlags errors, gpointer link);
    static void onWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer link);
    // A new load from a caller: remembered, to be repeated once if its process ends.
    void remember(std::function<void()> load);
    void webProcessEnded(const char* why);

    WebPageClient& client_;
    WebKitWebView* view_ = nullptr;
    struct wpe_view_backend* backend_ = nullptr;
    FrameSink* sink_ = nullptr;
    // Shared with the engine's calls into the page and the answers to come.
    std::shared_ptr<Link> link_;
    double scale_ = 1;
    bool buttonDown_ = false;
    bool loadFailed_ = false;
    std::function<void()> lastLoad_;
    bool repeatedAfterItsProcessEnded_ = false;
};

}  // namespace web
