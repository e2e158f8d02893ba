#include "core/ServerSession.h"

#include <atomic>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Counts the logins stored and the sessions removed in this process. The
// token alone would not tell a logout and a login of the same account
// apart where a server hands the same token out again.
std::atomic<std::uint64_t> sessionNumber{1};

std::string storedToken() {
    const fnd::Value token = fnd::UserDefaults::standard().objectForKey("UserLoginTokenKey");
    return token.isText() ? token.text() : std::string();
}

}  // namespace

ServerSession::Mark ServerSession::now() {
    std::string token = storedToken();
    if (token.empty()) return {};
    return {sessionNumber.load(), std::move(token)};
}

void ServerSession::changed() {
    ++sessionNumber;
    fnd::NotificationCenter::defaultCenter().post(kChangedNotification);
}

bool ServerSession::hasEnded(const Mark& sentUnder) { return !sentUnder.isNone() && now() != sentUnder; }
