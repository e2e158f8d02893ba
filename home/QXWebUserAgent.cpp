#include "home/QXWebUserAgent.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/web/WebView.h"

namespace webuseragent {

namespace {

// A web view reports its agent without the mark's trailing blank (no header
// value ends in one), so the mark counts with or without it.
bool endsWithMark(const std::string& agent) {
    const std::string_view mark(kMark);
    return agent.ends_with(mark) || agent.ends_with(mark.substr(0, mark.size() - 1));
}

}  // namespace

void ensureRegistered() {
    auto registered = fnd::UserDefaults::standard().stringForKey(web::WebView::kUserAgentKey);
    if (registered && endsWithMark(*registered)) return;
    auto blank = std::make_shared<web::WebView>();
    configUserAgent(*blank);
}

void configUserAgent(web::WebView& webView) {
    const std::string agent = webView.stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    if (agent.empty() || endsWithMark(agent)) return;
    fnd::UserDefaults::standard().registerDefaults(fnd::Dictionary{{web::WebView::kUserAgentKey, agent + kMark}});
}

}  // namespace webuseragent
