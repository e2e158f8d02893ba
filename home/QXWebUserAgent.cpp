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

bool isRegistered() {
    auto registered = fnd::UserDefaults::standard().stringForKey(web::WebView::kUserAgentKey);
    return registered && endsWithMark(*registered);
}

void ensureRegistered(std::function<void()> done) {
    if (isRegistered()) {
        if (done) done();
        return;
    }
    auto blank = std::make_shared<web::WebView>();
    // The answer holds the blank view: it lives until it has answered.
    configUserAgent(*blank, [blank, done = std::move(done)] {
        if (done) done();
    });
}

void configUserAgent(web::WebView& webView, std::function<void()> done) {
    webView.evaluateJavaScript("navigator.userAgent", [done = std::move(done)](const web::ScriptResult& answer) {
        const std::string agent = answer.value.value_or("");
        if (!agent.empty() && !endsWithMark(agent))
            fnd::UserDefaults::standard().registerDefaults(
                fnd::Dictionary{{web::WebView::kUserAgentKey, agent + kMark}});
        if (done) done();
    });
}

}  // namespace webuseragent
