#include "core/ServerAnswer.h"

#include "platform/foundation/Format.h"

namespace {

std::string respDescOf(const fnd::Value& reply) {
    fnd::Value desc = reply.safeObjectForKey("respDesc");
    return desc.isNil() ? std::string() : desc.stringValue();
}

}  // namespace

std::string ServerReply::respDesc() const { return respDescOf(reply); }

long long ServerError::code() const {
    if (kind == Kind::Failed) return error ? error->code() : 0;
    return reply.safeObjectForKey("respCode").integerValue();
}

std::string ServerError::respDesc() const { return kind == Kind::Failed ? std::string() : respDescOf(reply); }

std::string ServerError::textOr(std::string_view fallback) const {
    std::string text = respDesc();
    return text.empty() ? std::string(fallback) : text;
}

std::string ServerError::summary() const {
    if (kind == Kind::Failed) return fnd::format("failed %lld %@", code(), error ? error->localizedDescription() : "");
    const char* what = kind == Kind::Refused ? "refused" : "unexpected data";
    return fnd::format("%s %@ %@", what, reply.safeObjectForKey("respCode"), respDesc());
}
