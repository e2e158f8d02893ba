// One page of the engine: a WebKit web view on a shared-memory back end.
// Frames are copied out of each shared buffer as it arrives, and the engine
// is told the frame is done at once, so it draws the next one when the page
// changes. Script answers and cookie stores that arrive after the page went
// away are dropped (their completions hear an error).
//
// Internal to the engine module.
#pragma once

#include <wpe/fdo.h>
#include <wpe/webkit.h>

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
    // A weak way back to the page for answers that come later.
    using Handle = std::shared_ptr<WpePage*>;

    void connectSignals();
    void startRequest(const URLRequest& request);
    void key(std::uint32_t keysym);
    void frameArrived(struct wpe_fdo_shm_exported_buffer* buffer);

    static void onSharedFrame(void* sink, struct wpe_fdo_shm_exported_buffer* buffer);
    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
    static gboolean onTlsFailed(WebKitWebView* view, gchar* uri, GTlsCertificate* certificate,
                                GTlsCertificateFlags errors, gpointer self);

    WebPageClient& client_;
    WebKitWebView* view_ = nullptr;
    struct wpe_view_backend* backend_ = nullptr;
    FrameSink* sink_ = nullptr;
    Handle handle_;
    double scale_ = 1;
    bool buttonDown_ = false;
    bool loadFailed_ = false;
};

}  // namespace web
