/*
 * Drives one WPE WebKit web view on behalf of a WebPageClient. Loads, scripts, pointer and key
 * input go into the view and its shared-memory back end; signals, frames and script answers come
 * back as client calls. Engine callbacks reach the page only through a shared Link, each inside an
 * EngineCall, so the page may be destroyed in the middle of a callback while the view is let go of
 * on a later main-context round. The last load is kept as a closure so that it can be repeated
 * once after the web process ends.
 */
#include "platform/webengine/WpePage.h"

#include <wayland-server.h>
#include <wpe/unstable/fdo-shm.h>

#include <chrono>
#include <cstring>
#include <set>

#include "platform/foundation/Log.h"
#include "platform/net/Error.h"

namespace web {

// What the shared-memory back end calls with frames. It belongs to the back
// end (which may outlive the page), and forgets the page when it goes.
struct WpePage::FrameSink {
    // ~WpePage clears this pointer; after that, onSharedFrame still returns buffers but drops the
    // frames.
    WpePage* page = nullptr;
    struct wpe_view_backend_exportable_fdo* exportable = nullptr;
};

// What the engine's calls into the page and the answers still to come go
// through. It outlives the page until the view has been let go of.
struct WpePage::Link {
    WpePage* page = nullptr;  // nothing once the page has gone
    // The reference that letGoOfViewLater's idle callback drops with g_clear_object, after the
    // page itself has gone.
    WebKitWebView* view = nullptr;
    // ~WpePage cancels it, which cuts short pending cookie adds and script runs; their callbacks
    // still run, and they find page null.
    GCancellable* cancellable = g_cancellable_new();
    // The engine's calls into the page running now (nested ones included).
    int running = 0;
    // Set while the page has gone and its view waits to be let go of.
    std::shared_ptr<Link> closing;

    ~Link() { g_object_unref(cancellable); }

    // Once the engine's code around the last call has unwound: from the
    // main context, on a later round.
    void letGoOfViewLater() {
        // Moves the self-reference out of closing into heap storage owned by the idle source, so
        // the Link and its cancellable live until the callback has run and the destroy notify
        // deletes that storage.
        auto* kept = new std::shared_ptr<Link>(std::move(closing));
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                g_clear_object(&(*static_cast<std::shared_ptr<Link>*>(data))->view);
                return G_SOURCE_REMOVE;
            },
            kept, [](gpointer data) { delete static_cast<std::shared_ptr<Link>*>(data); });
    }
};

// One call of the engine into the page, for its length: the page may go
// during it, the view stays until the last such call has returned.
class WpePage::EngineCall {
public:
    // Counts nesting: a signal emitted inside another signal's handler raises running to 2.
    explicit EngineCall(Link& link) : link_(link) { ++link_.running; }
    ~EngineCall() {
        // Only the outermost call on a page already destroyed schedules the release. Going from 2
        // to 1 does nothing; going from 1 to 0 with closing set lets go of the view.
        if (--link_.running == 0 && link_.closing) link_.letGoOfViewLater();
    }
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;

    // Read again after client calls, because it turns null once the page's destructor has run.
    WpePage* page() const { return link_.page; }

private:
    Link& link_;
};

namespace {

// Never destroyed: the engine's exit handler walks it after the statics of
// this module would be gone (it was registered before the set was made).
std::set<WpePage*>& livePages() {
    static auto* pages = new std::set<WpePage*>;
    return *pages;
}

std::uint32_t eventTime() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Steady-clock milliseconds cut to 32 bits, so the value wraps after about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A copy of the shared buffer as an image (opaque formats made opaque).
ui::ImagePtr copyFrame(struct wl_shm_buffer* shm, double scale) {
    int width = wl_shm_buffer_get_width(shm);
    int height = wl_shm_buffer_get_height(shm);
    int stride = wl_shm_buffer_get_stride(shm);
    bool opaque = wl_shm_buffer_get_format(shm) == WL_SHM_FORMAT_XRGB8888;
    // One uint32 per pixel, four bytes each, width times height of them.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The reads of the client's shared memory are bracketed by begin and end access.
    wl_shm_buffer_begin_access(shm);
    const auto* source = static_cast<const std::uint8_t*>(wl_shm_buffer_get_data(shm));
    // Rows are copied one at a time because stride can be larger than width*4. For example, width
    // 100 and stride 416 copy 400 bytes from each row and skip the other 16.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)], source + y * stride,
                    static_cast<std::size_t>(width) * 4);
    wl_shm_buffer_end_access(shm);
    // In XRGB the top byte is unused, so setting it to 0xFF makes every pixel opaque.
    if (opaque)
        for (auto& pixel : pixels) pixel |= 0xFF000000u;
    return ui::Image::fromPixels(width, height, std::move(pixels), scale);
}

NavigationType navigationType(WebKitNavigationAction* action) {
    switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return NavigationType::LinkClicked;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return NavigationType::FormResubmitted;
    // Every other engine type, OTHER included, maps to Other.
    default: return NavigationType::Other;
    }
}

// The request as the delegate sees it: its address and headers.
URLRequest requestOf(WebKitURIRequest* request) {
    URLRequest out(webkit_uri_request_get_uri(request));
    // When the request has no header block, only the address is copied.
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&iter, &name, &value)) out.headers.add(name, value);
    }
    return out;
}

// The engine's error as a failure in the URL error codes.
LoadFailure failureOf(const char* uri, const GError* error) {
    // Starts as Unknown and not cancelled. The chain takes the first match, so order matters: a
    // cancelled network error is tested before the transport and generic I/O tests, and a
    // timed-out I/O error before other G_IO_ERRORs.
    LoadFailure failure{uri ? uri : "", error->message, net::urlerror::Unknown, false};
    // Any policy error, and a cancelled network load, is marked as a stop rather than given a
    // failure code.
    if (error->domain == WEBKIT_POLICY_ERROR ||
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
        failure.cancelled = true;
    else if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL))
        failure.code = net::urlerror::UnsupportedURL;
    else if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST))
        failure.code = net::urlerror::FileDoesNotExist;
    else if (error->domain == G_RESOLVER_ERROR) failure.code = net::urlerror::CannotFindHost;
    else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) failure.code = net::urlerror::TimedOut;
    else if (error->domain == G_TLS_ERROR) failure.code = net::urlerror::SecureConnectionFailed;
    else if (error->domain == G_IO_ERROR ||
             g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT))
        failure.code = net::urlerror::CannotConnectToHost;
    return failure;
}

// What every page gets besides its own content: the scroll view over the
// page is the one scroller, so the page draws no scroll bars of its own.
WebKitUserContentManager* pageContent() {
    // Built on the first call and shared by every page for the life of the process.
    static WebKitUserContentManager* manager = [] {
        WebKitUserContentManager* made = webkit_user_content_manager_new();
        // Injected into all frames at user level, so page styles cannot bring the scroll bars
        // back.
        WebKitUserStyleSheet* sheet =
            webkit_user_style_sheet_new("::-webkit-scrollbar { display: none; }", WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                        WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(made, sheet);
        webkit_user_style_sheet_unref(sheet);
        return made;
    }();
    return manager;
}

SoupCookie* soupCookie(const net::HTTPCookie& cookie) {
    // An empty path becomes "/". A max-age of -1 makes a session cookie unless an expiry is set
    // below.
    SoupCookie* out = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(),
                                      cookie.path.empty() ? "/" : cookie.path.c_str(), -1);
    soup_cookie_set_secure(out, cookie.secure);
    // expires is in seconds since the Unix epoch; 0 or less leaves a session cookie.
    if (cookie.expires > 0) {
        GDateTime* expires = g_date_time_new_from_unix_utc(cookie.expires);
        soup_cookie_set_expires(out, expires);
        g_date_time_unref(expires);
    }
    return out;
}

}  // namespace

WpePage::WpePage(WebKitWebContext* context, WebPageClient& client, const std::string& userAgent)
    : client_(client), link_(std::make_shared<Link>()) {
    // Only the shared-memory frame callback is set; every other slot is null.
    static const struct wpe_view_backend_exportable_fdo_client frameClient = {nullptr, nullptr, onSharedFrame, nullptr,
                                                                              nullptr};
    sink_ = new FrameSink{this, nullptr};
    // The first size in pixels, used until setSize sends the real one.
    sink_->exportable = wpe_view_backend_exportable_fdo_create(&frameClient, sink_, 320, 568);
    backend_ = wpe_view_backend_exportable_fdo_get_view_backend(sink_->exportable);
    // This destroy notify, not ~WpePage, frees the sink and its exportable once the back end lets
    // go of them.
    WebKitWebViewBackend* viewBackend = webkit_web_view_backend_new(
        backend_,
        [](gpointer data) {
            auto* sink = static_cast<FrameSink*>(data);
            wpe_view_backend_exportable_fdo_destroy(sink->exportable);
            delete sink;
        },
        sink_);
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_javascript(settings, TRUE);
    // An empty agent keeps the engine's own.
    if (!userAgent.empty()) webkit_settings_set_user_agent(settings, userAgent.c_str());
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", viewBackend, "web-context", context,
                                         "settings", settings, "user-content-manager", pageContent(), nullptr));
    g_object_unref(settings);
    // Filled in before the signals are connected, so the first handler finds both the page and the
    // view.
    link_->page = this;
    link_->view = view_;
    // Marked visible, focused and in a window from the start, since no real window exists to
    // report these states.
    wpe_view_backend_add_activity_state(backend_, wpe_view_activity_state_visible | wpe_view_activity_state_focused |
                                                      wpe_view_activity_state_in_window);
    connectSignals();
    // Kept so that endAllWebProcesses can reach every live view at exit.
    livePages().insert(this);
}

WpePage::~WpePage() {
    // Order matters: the page leaves the exit list and the frame sink first, its handlers are
    // disconnected (they share link_ as data), pending async work is cancelled, and only then is
    // the Link marked closing.
    livePages().erase(this);
    sink_->page = nullptr;
    g_signal_handlers_disconnect_by_data(view_, link_.get());
    g_cancellable_cancel(link_->cancellable);
    link_->page = nullptr;
    // The Link keeps itself alive through closing, so it outlives this page's link_ until the view
    // has been let go of.
    link_->closing = link_;
    // When the page is destroyed from inside an engine call, the outermost EngineCall's destructor
    // schedules the release instead.
    if (link_->running == 0) link_->letGoOfViewLater();
}

void WpePage::endAllWebProcesses() {
    // Ending by API makes onWebProcessTerminated return early, so none of these pages reloads.
    for (WpePage* page : livePages()) webkit_web_view_terminate_web_process(page->view_);
}

void WpePage::connectSignals() {
    // Each handler gets the Link, not the page, as its data, so it can tell whether the page is
    // still alive.
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), link_.get());
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), link_.get());
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), link_.get());
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(onTlsFailed), link_.get());
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onWebProcessTerminated), link_.get());
}

void WpePage::remember(std::function<void()> load) {
    lastLoad_ = std::move(load);
    // A new load resets the retry flag, so each load is repeated at most once after its process
    // ends.
    repeatedAfterItsProcessEnded_ = false;
}

// --- loading

void WpePage::loadHTML(const std::string& html, const std::string& baseURL) {
    // html and baseURL are captured by value, so a repeat after a crash doesn't depend on the
    // caller's strings.
    remember([this, html, baseURL] {
        webkit_web_view_load_html(view_, html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
    });
    // The first load and any repeat go through the same stored closure.
    lastLoad_();
}

void WpePage::loadRequest(const URLRequest& request, const std::vector<net::HTTPCookie>& cookies) {
    // A repeat after a crash re-adds the cookies before it sends the request again.
    remember([this, request, cookies] { sendRequest(request, cookies); });
    sendRequest(request, cookies);
}

void WpePage::sendRequest(const URLRequest& request, const std::vector<net::HTTPCookie>& cookies) {
    // With no cookies the load starts at once.
    if (cookies.empty()) return startRequest(request);
    // The jar takes the cookies one by one; the request leaves after the last.
    struct Pending {
        std::shared_ptr<Link> link;
        URLRequest request;
        std::size_t left;
    };
    // Pending holds its own shared Link, so the callbacks can run after the page is gone. With
    // three cookies, left counts 3, 2, 1, 0, and only the callback that reaches 0 starts the
    // request.
    auto* pending = new Pending{link_, request, cookies.size()};
    WebKitCookieManager* jar = webkit_web_context_get_cookie_manager(webkit_web_view_get_context(view_));
    for (const auto& cookie : cookies) {
        SoupCookie* soup = soupCookie(cookie);
        webkit_cookie_manager_add_cookie(
            jar, soup, link_->cancellable,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // Errors, cancellation included, are discarded, and the count still goes down.
                webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
                auto* pending = static_cast<Pending*>(data);
                if (--pending->left > 0) return;
                {
                    // A page that has already gone gets no request.
                    EngineCall call(*pending->link);
                    if (WpePage* page = call.page()) page->startRequest(pending->request);
                }
                // The scoped block ends the EngineCall, which refers to the Link, before Pending
                // and its shared Link are freed.
                delete pending;
            },
            pending);
        soup_cookie_free(soup);
    }
}

void WpePage::startRequest(const URLRequest& request) {
    WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest);
    for (const auto& [name, value] : request.headers.fields())
        if (headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_web_view_load_request(view_, uriRequest);
    g_object_unref(uriRequest);
}

void WpePage::stopLoading() { webkit_web_view_stop_loading(view_); }
void WpePage::reload() { webkit_web_view_reload(view_); }
void WpePage::goBack() { webkit_web_view_go_back(view_); }
void WpePage::goForward() { webkit_web_view_go_forward(view_); }
bool WpePage::canGoBack() const { return webkit_web_view_can_go_back(view_); }
bool WpePage::canGoForward() const { return webkit_web_view_can_go_forward(view_); }
bool WpePage::isLoading() const { return webkit_web_view_is_loading(view_); }

std::string WpePage::url() const {
    const char* uri = webkit_web_view_get_uri(view_);
    // Before anything has loaded the engine has no URI, which gives "".
    return uri ? uri : "";
}

// --- scripts

void WpePage::evaluateScript(const std::string& script, ScriptCompletion completion) {
    struct Pending {
        std::shared_ptr<Link> link;
        ScriptCompletion completion;
    };
    // Same pattern as the cookie adds: the shared Link in Pending keeps the callback usable after
    // the page has gone.
    auto* pending = new Pending{link_, std::move(completion)};
    webkit_web_view_run_javascript(
        view_, script.c_str(), link_->cancellable,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // call is declared after pending, so it is destroyed first, while the Link is still
            // held.
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            EngineCall call(*pending->link);
            GError* error = nullptr;
            WebKitJavascriptResult* answer =
                webkit_web_view_run_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
            ScriptResult out;
            if (!answer) {
                // With no answer, the error text is used, or "no answer" when the engine gave no
                // error; value stays empty.
                out.error = error ? error->message : "no answer";
                g_clear_error(&error);
            } else {
                JSCValue* value = webkit_javascript_result_get_js_value(answer);
                // undefined and null leave value empty, as errors do; anything else takes its
                // JavaScript string form, so 42 gives "42".
                if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                    char* text = jsc_value_to_string(value);
                    out.value = text ? text : "";
                    g_free(text);
                }
                webkit_javascript_result_unref(answer);
            }
            // An empty completion is allowed; the result is then dropped.
            if (pending->completion) pending->completion(out);
        },
        pending);
}

// --- size and input

void WpePage::setSize(ui::Size size, double scale) {
    // A scale of 0 or less becomes 1. It is kept for pointer coordinates and for frame images.
    scale_ = scale > 0 ? scale : 1;
    wpe_view_backend_dispatch_set_device_scale_factor(backend_, static_cast<float>(scale_));
    // The scale factor goes to the back end before the size.
    wpe_view_backend_dispatch_set_size(backend_, static_cast<std::uint32_t>(size.width),
                                       static_cast<std::uint32_t>(size.height));
}

void WpePage::pointer(PointerAction action, ui::Point at) {
    struct wpe_input_pointer_event event {};
    event.time = eventTime();
    // The back end takes device pixels.
    event.x = static_cast<int>(at.x * scale_);
    event.y = static_cast<int>(at.y * scale_);
    if (action == PointerAction::Move) {
        event.type = wpe_input_pointer_event_type_motion;
    } else {
        event.type = wpe_input_pointer_event_type_button;
        event.button = 1;
        event.state = action == PointerAction::Press ? 1 : 0;
        // A press sets buttonDown_ so that later moves carry button1 and act as a drag; a release
        // clears it.
        buttonDown_ = action == PointerAction::Press;
    }
    event.modifiers = buttonDown_ ? wpe_input_pointer_modifier_button1 : 0;
    wpe_view_backend_dispatch_pointer_event(backend_, &event);
}

void WpePage::key(std::uint32_t keysym) {
    // Each key is sent as a press followed by a release.
    for (bool pressed : {true, false}) {
        struct wpe_input_keyboard_event event {
            // The fields are time, keysym, hardware key code 0, pressed, and no modifiers.
            eventTime(), keysym, 0, pressed, 0
        };
        wpe_view_backend_dispatch_keyboard_event(backend_, &event);
    }
}

void WpePage::typeText(const std::string& text) {
    // Text that is not valid UTF-8 is dropped whole, because g_utf8_next_char assumes valid input.
    if (!g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr)) return;
    // One key per code point, so "hé" sends two keys; the loop stops at the first NUL.
    for (const char* at = text.c_str(); *at; at = g_utf8_next_char(at))
        key(wpe_unicode_to_key_code(g_utf8_get_char(at)));
}

void WpePage::pressBackspace() { key(WPE_KEY_BackSpace); }

void WpePage::onSharedFrame(void* data, struct wpe_fdo_shm_exported_buffer* buffer) {
    auto* sink = static_cast<FrameSink*>(data);
    if (sink->page) sink->page->frameArrived(buffer);
    // The buffer is released and the frame completed even when the page has gone.
    wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(sink->exportable, buffer);
    wpe_view_backend_exportable_fdo_dispatch_frame_complete(sink->exportable);
}

void WpePage::frameArrived(struct wpe_fdo_shm_exported_buffer* buffer) {
    // The copy is made before onSharedFrame releases the buffer, so the image doesn't depend on
    // shared memory.
    client_.pageDidDrawFrame(copyFrame(wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer), scale_));
}

// --- what the engine says

gboolean WpePage::onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer link) {
    EngineCall call(*static_cast<Link*>(link));
    WpePage* page = call.page();
    // Response decisions, and any decision after the page has gone, return FALSE and get the
    // engine's own handling.
    if (!page || (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                  type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION))
        return FALSE;  // replies: the engine's own handling
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    URLRequest request = requestOf(webkit_navigation_action_get_request(action));
    // The client may destroy the page during this call.
    bool allowed = page->client_.pageShouldNavigate(request, navigationType(action));
    // The page may have gone meanwhile: nothing of it is used from here on.
    bool stays = call.page() != nullptr;
    // Only a same-view navigation is used; a new-window action is always ignored here.
    if (allowed && stays && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    // There is one view: a page asking for a new window gets the address here.
    if (allowed && stays) webkit_web_view_load_uri(view, request.url.c_str());
    return TRUE;
}

void WpePage::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer link) {
    EngineCall call(*static_cast<Link*>(link));
    WpePage* page = call.page();
    if (!page) return;
    // A start clears the failure flag, and a finish after load-failed is not reported, so the
    // client hears either finished or failed for a load.
    if (event == WEBKIT_LOAD_STARTED) {
        page->loadFailed_ = false;
        page->client_.pageDidStartLoad();
    } else if (event == WEBKIT_LOAD_FINISHED && !page->loadFailed_) {
        page->client_.pageDidFinishLoad();
    }
}

gboolean WpePage::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer link) {
    EngineCall call(*static_cast<Link*>(link));
    WpePage* page = call.page();
    if (!page) return TRUE;
    page->loadFailed_ = true;
    page->client_.pageDidFailLoad(failureOf(uri, error));
    return TRUE;  // no error page
}

void WpePage::onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer link) {
    // Ended on purpose (at exit): nothing to mend.
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    EngineCall call(*static_cast<Link*>(link));
    WpePage* page = call.page();
    if (!page) return;
    // The memory limit is reported as running out of memory, and every other reason as a crash.
    page->webProcessEnded(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "ran out of memory" : "crashed");
}

void WpePage::webProcessEnded(const char* why) {
    // A repeat happens only when something was loaded and it has not been repeated since the last
    // remember. A second end while the repeat is running is reported as a failure.
    const bool repeat = lastLoad_ && !repeatedAfterItsProcessEnded_;
    fnd::logWarning("web page: its process %s%s", why, repeat ? "; loading the page again" : "");
    if (repeat) {
        repeatedAfterItsProcessEnded_ = true;
        // From the main context, once the engine has finished telling of the end.
        auto* kept = new std::weak_ptr<Link>(link_);
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                if (auto link = static_cast<std::weak_ptr<Link>*>(data)->lock()) {
                    EngineCall call(*link);
                    // Calling lastLoad_ directly skips remember, so the repeat flag stays set.
                    if (WpePage* page = call.page(); page && page->lastLoad_) page->lastLoad_();
                }
                return G_SOURCE_REMOVE;
            },
            kept, [](gpointer data) { delete static_cast<std::weak_ptr<Link>*>(data); });
        return;
    }
    // With nothing loaded there is no load to report as failed.
    if (!lastLoad_) return;
    loadFailed_ = true;
    // Reported against the current URL as a lost network connection.
    client_.pageDidFailLoad({url(), std::string("the page's process ") + why, net::urlerror::NetworkConnectionLost});
}

gboolean WpePage::onTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer link) {
    EngineCall call(*static_cast<Link*>(link));
    WpePage* page = call.page();
    if (!page) return TRUE;
    // Setting the flag keeps a later finish event from being reported as a finished load.
    page->loadFailed_ = true;
    page->client_.pageDidFailLoad(
        {uri ? uri : "", "certificate not trusted", net::urlerror::ServerCertificateUntrusted});
    return TRUE;
}

}  // namespace web
