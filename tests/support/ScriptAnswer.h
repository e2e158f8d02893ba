// A web view's answer to a script, waited for on the main run loop for as
// long as a loaded machine needs. The synchronous form gives up after
// web::WebView::kScriptTimeout and then reads as a page that said nothing,
// which a test would take for a wrong answer.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/web/WebView.h"

namespace qd::test {

// The answer's text ("" for undefined, null and errors), or nothing when the
// engine had not answered within the bound.
inline std::optional<std::string> scriptAnswer(web::WebView& view, const std::string& script, double seconds = 60) {
    // Shared with the completion: an answer after the bound lands here harmlessly.
    auto answer = std::make_shared<std::optional<web::ScriptResult>>();
    view.evaluateJavaScript(script, [answer](const web::ScriptResult& result) { *answer = result; });
    if (!fnd::RunLoop::main().runUntil([&] { return answer->has_value(); }, seconds)) return std::nullopt;
    return (*answer)->value.value_or("");
}

}  // namespace qd::test
