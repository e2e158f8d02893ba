/*
 * Reads the code and text out of a ServerError, choosing the source by kind: the error for Failed
 * and SessionEnded, the reply dictionary for Refused and Unexpected.
 */
#include "core/ServerAnswer.h"

#include "platform/foundation/Format.h"

namespace {

std::string respDescOf(const fnd::Value& reply) {
    fnd::Value desc = reply.safeObjectForKey("respDesc");
    // An absent respDesc gives an empty string without reading the nil's stringValue.
    return desc.isNil() ? std::string() : desc.stringValue();
}

}  // namespace

std::string ServerReply::respDesc() const { return respDescOf(reply); }

long long ServerError::code() const {
    if (kind == Kind::Failed || kind == Kind::SessionEnded) return error ? error->code() : 0;
    return reply.safeObjectForKey("respCode").integerValue();
}

std::string ServerError::respDesc() const {
    return kind == Kind::Refused || kind == Kind::Unexpected ? respDescOf(reply) : std::string();
}

std::string ServerError::textOr(std::string_view fallback) const {
    // An ended session gives "" even when a fallback is passed, so its muted failure path shows no
    // text.
    if (sessionEnded()) return {};
    std::string text = respDesc();
    return text.empty() ? std::string(fallback) : text;
}

std::string ServerError::summary() const {
    if (kind == Kind::Failed) return fnd::format("failed %lld %@", code(), error ? error->localizedDescription() : "");
    if (kind == Kind::SessionEnded) return "dropped: the session it was sent under has ended";
    const char* what = kind == Kind::Refused ? "refused" : "unexpected data";
    return fnd::format("%s %@ %@", what, reply.safeObjectForKey("respCode"), respDesc());
}
