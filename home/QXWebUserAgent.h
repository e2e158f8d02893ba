// The mark " qx_ios " at the end of the user agent of the application's web
// views, which tells the product's site that a page runs inside the
// application. It is registered in the user defaults' registration domain
// ("UserAgent", read by every web view as it starts), so it lasts for the
// process and is never stored.
//
// A web view tells its agent through a script, and the engine answers when
// it can: on a loaded machine its first start alone takes seconds. So the
// registration is answered later, never waited for.
#pragma once

#include <functional>
#include <string>

namespace web {
class WebView;
}

namespace webuseragent {

inline constexpr const char* kMark = " qx_ios ";

// Whether the registered agent already ends with the mark.
bool isRegistered();

// Registers the marked agent, then runs `done`: at once while it is
// registered already; otherwise once a blank web view made for the purpose
// has told its own agent (or could not). Call it before the web views that
// should carry the mark start; bind `done` to its owner (fnd::bindToOwner).
void ensureRegistered(std::function<void()> done);

// `configUserAgent:` on one web view: asks the view for its agent and, unless
// it already ends with the mark (or the view could not say, as without an
// engine), registers it followed by the mark. `done` runs once the answer
// was handled, whatever it was; bind it to its owner (fnd::bindToOwner).
void configUserAgent(web::WebView& webView, std::function<void()> done = {});

}  // namespace webuseragent
