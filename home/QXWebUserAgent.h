// The mark " qx_ios " at the end of the user agent of the application's web
// views, which tells the product's site that a page runs inside the
// application. It is registered in the user defaults' registration domain
// ("UserAgent", read by every web view as it starts), so it lasts for the
// process and is never stored.
#pragma once

#include <string>

namespace web {
class WebView;
}

namespace webuseragent {

inline constexpr const char* kMark = " qx_ios ";

// Registers the marked agent once: while the registered agent already ends
// with the mark, nothing happens; otherwise a throw-away web view is asked
// for its own agent. Call it before the web views that should carry it are
// made.
void ensureRegistered();

// `configUserAgent:` on one web view: registers that view's agent followed
// by the mark, unless it already ends with the mark (or the view could not
// say, as without an engine).
void configUserAgent(web::WebView& webView);

}  // namespace webuseragent
