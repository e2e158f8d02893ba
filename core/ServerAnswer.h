// What a post to the product's server answers (ServerRequest): the accepted
// reply, or why there is none. Callers read the reply's "data" or the text to
// show; they never read "respCode" themselves.
#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "platform/net/Error.h"

// An accepted reply: the whole decoded reply dictionary.
struct ServerReply {
    fnd::Value reply;

    // The reply's "data" (nothing for a JSON null or when absent).
    fnd::Value data() const { return reply.safeObjectForKey("data"); }
    // The reply's "respDesc" as text, "" when it has none.
    std::string respDesc() const;
};

// Why a post has no accepted reply.
struct ServerError {
    enum class Kind {
        // The server answered with a code other than success; `reply` holds the answer.
        Refused,
        // The code was success but "data" is not of the shape the caller asked for; `reply` holds the answer.
        Unexpected,
        // No reply the client could read: no connection, a time-out, an HTTP
        // status or body the client turns away, a missing or non-numeric
        // "respCode", a body that could not be encrypted; `error` says which.
        Failed,
        // The login session the request went out under has ended (退出登录,
        // or another login) and its reply was dropped unread: the answer
        // ends what waited on it and carries nothing, no reply and no text.
        // It is handed over with the notices muted (ui::NoticeMute), so
        // that a failure path says nothing of it to the next session.
        SessionEnded,
    };

    Kind kind = Kind::Failed;
    fnd::Value reply;
    net::ErrorPtr error;

    bool refused() const { return kind == Kind::Refused; }
    bool failed() const { return kind == Kind::Failed; }
    bool sessionEnded() const { return kind == Kind::SessionEnded; }
    // A refusal of the session itself, whatever was asked (not logged in, or
    // logged in elsewhere): the error-code handling goes on to a new login,
    // and the request tells nothing of what it asked about.
    bool refusesTheSession() const { return refused() && isSessionCode(code()); }
    static bool isSessionCode(long long code) { return code == 1 || code == 958; }
    // The reply's "respCode" as an integer (0 when unreadable); for a failure, the error's code.
    long long code() const;
    // The reply's "respDesc" as text; "" when it has none, and for a failure.
    std::string respDesc() const;
    // The server's text when it gave one, else the fallback (the caller's own
    // wording of the failure); "" for an ended session, which has nothing to say.
    std::string textOr(std::string_view fallback) const;
    // For the log: the code and the server's text or the error's, never parameters or data.
    std::string summary() const;
};

using ServerAnswer = fnd::Result<ServerReply, ServerError>;

// Whether the server's reply could be read, whatever its code (neither a
// Failed answer nor an ended session's).
inline bool hasReply(const ServerAnswer& answer) {
    return answer || answer.error().refused() || answer.error().kind == ServerError::Kind::Unexpected;
}
// Whether the answer is an ended session's (ServerError::Kind::SessionEnded).
inline bool sessionEnded(const ServerAnswer& answer) { return !answer && answer.error().sessionEnded(); }
// The reply the server gave, accepted or not; nothing for a Failed answer.
inline const fnd::Value& replyOf(const ServerAnswer& answer) { return answer ? answer->reply : answer.error().reply; }
