// The one HTTP client of the server's API. Every request carries the common
// headers (platform, version, device_id, cacheToken, userToken, and Cookie
// when one is stored), its parameters go as the one form field "data" with
// their JSON text (encrypted for the account binding paths, left as plain
// fields for the two upload paths), and every reply comes back on the UI
// thread, never inside the call:
//   - a JSON object whose "respCode" is 0 ("000", 0) reaches the success block
//     (after the path's cache token has been stored, for a POST);
//   - another numeric code goes to the facade as
//     "kForRequestErrorCodeHandleNotification" with a
//     QXUserErrorCodeHandleModel carrying the success block, whose handler
//     gives the reply back and tells the user;
//   - a transport error, a reply that is no JSON object or has no numeric
//     "respCode", an encrypted reply that cannot be read, or a body that
//     cannot be encrypted reaches the failure block.
//
// Cache tokens: the server hands out a token per path and parameters; the
// client keeps the last one under
//   "<path>_<SHA-256 hex of the parameters' JSON text, or of "(null)">_cacheToken"
// so that no parameter (a password) ever lands in the user defaults as key text.
//
// The common headers, the Cookie and a POST's time-out belong to the request
// they were read for: they travel with it (net::RequestOptions), and the
// shared request serializer keeps only what every request shares.
//
// The session's headers (userToken, cacheToken, Cookie) are the API's: a
// request to an absolute URL of another origin (the question search's
// service) carries only platform, version and device_id, and its reply
// stores no cache token.
//
// A reply to a request sent to the API under a login session that has ended
// since (ServerSession: 退出登录, or another login) is dropped before all of
// the above: it is not read, the success block never runs, no cache token
// is stored, no error code reaches the facade. The failure block hears
// only that the session ended (jwerror::SessionEnded, no text), so that
// whatever waits on the request ends.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JWHTTPSessionManagerRequestSerialization.h"
#include "core/JWHTTPSessionManagerResponseSerialization.h"
#include "core/ServerSession.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"
#include "platform/net/RequestOptions.h"
#include "platform/net/SessionManager.h"

class JWHTTPSessionManager : public fnd::Object {
public:
    using Success = std::function<void(const net::DataTaskPtr& task, const fnd::Value& reply)>;
    using Failure = std::function<void(const net::DataTaskPtr& task, const net::ErrorPtr& error)>;
    using BodyBuilder = net::SessionManager::BodyBuilder;

    // The shared client, made on first use with the configuration's API base URL.
    static std::shared_ptr<JWHTTPSessionManager> sharedManager();
    // Forgets the shared client, so that the next sharedManager reads the
    // configuration again (tests).
    static void resetSharedManager();

    JWHTTPSessionManager();

    std::shared_ptr<net::SessionManager> sessionManager;
    std::string baseURL;
    std::shared_ptr<JWHTTPSessionManagerRequestSerialization> requestSerializer;
    std::shared_ptr<JWHTTPSessionManagerResponseSerialization> responseSerializer;
    // Paths whose body is encrypted and whose reply "data" is decrypted.
    std::vector<std::string> mEncryptURLArray;
    // Paths whose parameters go as plain fields, without "data".
    std::vector<std::string> mNonDataUrlArray;

    // A form POST to a path (relative to the base URL) or an absolute URL.
    net::DataTaskPtr POST(std::string_view url, const fnd::Value& parameters, Success success, Failure failure);
    // A multipart POST: the encoded fields, then the parts `body` appends. Stores no cache token.
    net::DataTaskPtr POST(std::string_view url, const fnd::Value& parameters, const BodyBuilder& body, Success success,
                          Failure failure);
    // The encoded fields as the query. Stores no cache token.
    net::DataTaskPtr GET(std::string_view url, const fnd::Value& parameters, Success success, Failure failure);

    using Encoded = fnd::Result<fnd::Value, net::ErrorPtr>;
    // The body fields for the path (encrypted on the encrypted paths), or why they cannot be made.
    Encoded encodeTheParameters(const fnd::Value& parameters, std::string_view url) const;
    Encoded encodeTheParameters(const fnd::Value& parameters) const;
    // The reply as the caller gets it (decrypted on the encrypted paths), or why it cannot be read.
    Encoded decodeTheParameters(const fnd::Value& reply, std::string_view url) const;
    Encoded decodeTheParameters(const fnd::Value& reply) const;

    void invalidateAndCancelAllSession() {}

    // The user-defaults key of a request's cache token. The signed-in user
    // is part of the keyed digest: a token the server gave one account is
    // never sent for another.
    static std::string cacheTokenKey(std::string_view url, const fnd::Value& parameters);
    // Removes every stored cache token (a logout), without synchronising.
    static void forgetCacheTokens();
    // The integer value of a reply's "respCode"; nothing when the reply is no
    // dictionary or its code is missing or not a number (or a text of one).
    static std::optional<long long> respCodeOfReply(const fnd::Value& reply);
    // The stored session cookie ("sessionCookies", unarchived) as a text,
    // read now; nothing when none is stored or logout emptied it. The in-app
    // browser sends it to the product's site too.
    static fnd::Value sessionCookie();

private:
    enum class Road { Post, Other };

    void setupCarrierApiConfiguration();
    // The common headers and, to the API's origin, the session's headers and
    // the Cookie from "sessionCookies", read now for one request.
    net::RequestOptions requestOptions(std::string_view url, const fnd::Value& parameters) const;
    // Whether the path or absolute URL goes to the origin of the base URL.
    bool goesToApi(std::string_view url) const;
    // An out-parameter result of a serializer as a checked one.
    static Encoded checked(fnd::Value value, const net::ErrorPtr& error);
    bool isEncryptedPath(std::string_view url) const;
    net::DataTaskPtr failLocally(std::string_view method, std::string_view url, const net::ErrorPtr& error,
                                 Failure failure) const;
    // The session a request to the URL goes out under: none for another origin.
    ServerSession::Mark sessionFor(std::string_view url) const;
    net::SessionManager::Success replyHandler(std::string url, std::string cacheKey, Road road,
                                              ServerSession::Mark sentUnder, Success success, Failure failure);
    static net::SessionManager::Failure failureHandler(ServerSession::Mark sentUnder, Failure failure);
};
