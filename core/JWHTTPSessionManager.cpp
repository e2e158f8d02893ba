/*
 * Sends every request of the server's API and routes its reply, with the singleton client built
 * once over a transport session manager and two exchangeable serializers. A request first gets its
 * headers from requestOptions, then its body from encodeTheParameters, and is stamped with the
 * login session it leaves under. The reply handler then checks in this order: the session is still
 * live, the reply has a numeric respCode, and the reply can be decoded. A reply that passes goes
 * to the success block on the UI thread, to the error-code notification, or to the failure block.
 * Cache tokens are read and written in the user defaults under keys made by cacheTokenKey.
 */
#include "core/JWHTTPSessionManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

#include "core/JWHTTPSessionManagerError.h"
#include "core/JWHTTPSessionManagerRequestSerializer.h"
#include "core/JWHTTPSessionManagerResponseSerializer.h"
#include "core/QXSimpleAPI.h"
#include "core/QXSysytemParameters.h"
#include "core/QXSystemConfig.h"
#include "core/QXUserErrorCodeHandleModel.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/JSONResponseSerializer.h"
#include "platform/net/URL.h"
#include "platform/security/CredentialStore.h"
#include "platform/security/Digest.h"

namespace {

// The live course list always asks the server for a fresh list.
constexpr std::string_view kUncachedPath = "api/liveCourse/list";
constexpr const char* kErrorCodeNotification = "kForRequestErrorCodeHandleNotification";
// The credential-store entry of the random key that names cache tokens.
constexpr const char* kCacheTokenKeyName = "cacheTokenKey";

std::mutex sharedMutex;
std::shared_ptr<JWHTTPSessionManager> sharedClient;

// Exact match only, so a path with a query or an absolute URL to the same path is not listed.
bool listed(const std::vector<std::string>& paths, std::string_view url) {
    return std::find(paths.begin(), paths.end(), url) != paths.end();
}

// A stored value as a header: texts and numbers go, anything else drops the header.
fnd::Value headerValue(const fnd::Value& stored) {
    return stored.isText() || stored.isInteger() || stored.isReal() ? stored : fnd::Value();
}

// A text that is a whole integer: blanks, an optional sign, then only digits.
bool isIntegerText(std::string_view text) {
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Whether the reply of a request sent under `sentUnder` is dropped: its
// session has ended. The reply is not read; the failure block hears only
// that the session ended, so that whatever waits on the request ends.
bool droppedForEndedSession(const ServerSession::Mark& sentUnder, const net::DataTaskPtr& task,
                            const JWHTTPSessionManager::Failure& failure) {
    // Nothing is dropped while the session the request left under is still live; the reply then
    // goes on normally.
    if (!ServerSession::hasEnded(sentUnder)) return false;
    std::string path = task ? task->originalRequest().url : std::string();
    fnd::log("a reply of a session that has ended is dropped: %@", path);
    // The SessionEnded error replaces whatever error or reply the transfer produced.
    if (failure) failure(task, jwerror::make(jwerror::SessionEnded));
    return true;
}

// Runs the check on the UI thread's turn rather than now, because the session can end between the
// reply arriving and that turn.
void deliverFailure(const JWHTTPSessionManager::Failure& failure, const ServerSession::Mark& sentUnder,
                    const net::DataTaskPtr& task, const net::ErrorPtr& error) {
    // With no failure block, nothing is scheduled at all.
    if (!failure) return;
    fnd::dispatchAsyncMain([failure, sentUnder, task, error] {
        if (!droppedForEndedSession(sentUnder, task, failure)) failure(task, error);
    });
}

}  // namespace

std::shared_ptr<JWHTTPSessionManager> JWHTTPSessionManager::sharedManager() {
    // The lock covers both the test and the creation, so two threads calling at once get the same
    // client.
    std::lock_guard lock(sharedMutex);
    if (!sharedClient) sharedClient = std::make_shared<JWHTTPSessionManager>();
    return sharedClient;
}

void JWHTTPSessionManager::resetSharedManager() {
    std::lock_guard lock(sharedMutex);
    // Holders of the old client keep it alive; only the next sharedManager builds a new one.
    sharedClient.reset();
}

JWHTTPSessionManager::JWHTTPSessionManager()
    : mEncryptURLArray{"up5/validateCode/obtain", "up5/user/bindCheck", "up5/user/bind", "up5/user/bindPwd"},
      mNonDataUrlArray{"suggestion", "user/uploadUserIcon"} {
    // The base URL is read once here; a changed configuration needs resetSharedManager to take
    // effect.
    setupCarrierApiConfiguration();
}

void JWHTTPSessionManager::setupCarrierApiConfiguration() {
    baseURL = QXSystemConfig::sharedQXSystemConfig()->APIUrl();
    // Cookies the server sets go back through the transport's shared jar;
    // https is verified by the transport's default policy.
    sessionManager = std::make_shared<net::SessionManager>(baseURL);
    sessionManager->requestSerializer = std::make_shared<net::RequestSerializer>();
    auto json = std::make_shared<net::JSONResponseSerializer>();
    // Null-valued keys are stripped at parse time, so a "respCode": null reads later as a missing
    // code.
    json->removesKeysWithNullValues = true;
    sessionManager->responseSerializer = json;
    // Two layers: the transport's serializers handle the wire form and JSON parsing, and these two
    // turn parameters into "data" and read encrypted replies.
    requestSerializer = std::make_shared<JWHTTPSessionManagerRequestSerializer>();
    responseSerializer = std::make_shared<JWHTTPSessionManagerResponseSerializer>();
}

std::string JWHTTPSessionManager::cacheTokenKey(std::string_view url, const fnd::Value& parameters) {
    // Parameters with no JSON form are all keyed as the text "(null)".
    std::string json = QXSimpleAPI::objectConvertJson(parameters).value_or("(null)");
    // Keyed, so that the name cannot be turned back into the parameters
    // (passwords among them) by trying values.
    auto key = sec::CredentialStore::shared().installationKey(kCacheTokenKeyName);
    // Without an installation key, every parameter set of a path shares one key, e.g.
    // "a/b_uncached_cacheToken".
    if (!key) return fnd::format("%@_uncached_cacheToken", url);
    std::string user = YVAppInfo::appInfo()->userId().stringValue();
    // The newline separates the user id from the JSON, so user "42" with {"x":1} digests
    // "42\n{\"x\":1}"; signed out, the JSON alone is digested.
    std::string owned = user.empty() ? json : user + "\n" + json;
    return fnd::format("%@_%@_cacheToken", url, sec::hmacSha256Hex(*key, owned));
}

void JWHTTPSessionManager::forgetCacheTokens() {
    constexpr std::string_view suffix = "_cacheToken";
    auto& defaults = fnd::UserDefaults::standard();
    std::vector<std::string> tokens;
    // Key names are gathered before any removal, so nothing is removed while the entries are
    // walked.
    for (const auto& entry : defaults.dictionaryRepresentation()) {
        if (entry.first.ends_with(suffix)) tokens.push_back(entry.first);
    }
    for (const auto& name : tokens) defaults.removeObjectForKey(name);
}

std::optional<long long> JWHTTPSessionManager::respCodeOfReply(const fnd::Value& reply) {
    if (!reply.isDictionary()) return std::nullopt;
    const fnd::Value& code = reply["respCode"];
    // Worked cases: 2010 gives 2010; 2010.0 gives 2010; 1.5, NaN and infinity give nothing; "000"
    // and " -7 " pass isIntegerText and give 0 and -7; "1e3" and "" give nothing.
    if (code.isInteger()) return code.integerValue();
    if (code.isReal()) {
        double value = code.doubleValue();
        if (std::isfinite(value) && value == std::trunc(value)) return static_cast<long long>(value);
        return std::nullopt;
    }
    if (code.isText() && isIntegerText(code.text())) return code.integerValue();
    return std::nullopt;
}

bool JWHTTPSessionManager::goesToApi(std::string_view url) const {
    // A relative path resolves against the base URL; a URL that does not resolve counts as another
    // origin and gets no session headers.
    auto resolved = sessionManager->URLForPath(url);
    return resolved && net::isSameOrigin(*resolved, baseURL);
}

net::RequestOptions JWHTTPSessionManager::requestOptions(std::string_view url, const fnd::Value& parameters) const {
    auto& defaults = fnd::UserDefaults::standard();
    net::RequestOptions options;
    // The common headers are set before the origin check, so every request carries them.
    options.setValue("2", "platform")
        .setValue(QXSysytemParameters::curClientVersion(), "version")
        .setValue(headerValue(defaults.objectForKey("DeviceToken")), "device_id");
    // The login token and the session cookie would let another host act as
    // the candidate: they stay with the API.
    if (!goesToApi(url)) return options;
    // The live course list sends an empty cacheToken instead of the stored one, which forces a
    // fresh list.
    fnd::Value cacheToken =
        url == kUncachedPath ? fnd::Value("") : headerValue(defaults.objectForKey(cacheTokenKey(url, parameters)));
    options.setValue(cacheToken, "cacheToken")
        .setValue(headerValue(defaults.objectForKey("UserLoginTokenKey")), "userToken")
        .setValue(sessionCookie(), "Cookie");
    return options;
}

fnd::Value JWHTTPSessionManager::sessionCookie() {
    fnd::Data archived = fnd::UserDefaults::standard().dataForKey("sessionCookies");
    // An empty archive short-cuts to nil without unarchiving.
    fnd::Value cookie = archived.empty() ? fnd::Value() : fnd::unarchiveObjectWithData(archived);
    // An emptied session cookie (as logout leaves it) stops the header too.
    bool present = cookie.isText() && !cookie.text().empty();
    return present ? cookie : fnd::Value();
}

JWHTTPSessionManager::Encoded JWHTTPSessionManager::checked(fnd::Value value, const net::ErrorPtr& error) {
    // A set error wins even when the serializer also returned a value.
    if (error) return fnd::failure(error);
    return value;
}

bool JWHTTPSessionManager::isEncryptedPath(std::string_view url) const { return listed(mEncryptURLArray, url); }

JWHTTPSessionManager::Encoded JWHTTPSessionManager::encodeTheParameters(const fnd::Value& parameters,
                                                                        std::string_view url) const {
    // The plain-field paths and a client without a request serializer send the caller's parameters
    // untouched.
    if (listed(mNonDataUrlArray, url) || !requestSerializer) return parameters;
    net::ErrorPtr error;
    fnd::Value fields = isEncryptedPath(url)
                            ? requestSerializer->encodeParametersByDecodedParameters(parameters, url, error)
                            : requestSerializer->encodeParametersByDecodedParameters(parameters, error);
    return checked(std::move(fields), error);
}

// This overload ignores both path lists, so it never encrypts and always wraps in "data" when a
// serializer is set.
JWHTTPSessionManager::Encoded JWHTTPSessionManager::encodeTheParameters(const fnd::Value& parameters) const {
    if (!requestSerializer) return parameters;
    net::ErrorPtr error;
    fnd::Value fields = requestSerializer->encodeParametersByDecodedParameters(parameters, error);
    return checked(std::move(fields), error);
}

JWHTTPSessionManager::Encoded JWHTTPSessionManager::decodeTheParameters(const fnd::Value& reply,
                                                                        std::string_view url) const {
    if (!responseSerializer) return reply;
    net::ErrorPtr error;
    // Only the listed paths go through the decrypting overload; every other reply goes through the
    // overload that takes no URL.
    fnd::Value decoded = isEncryptedPath(url)
                             ? responseSerializer->decodeParametersByEncodedParameters(reply, url, error)
                             : responseSerializer->decodeParametersByEncodedParameters(reply, error);
    return checked(std::move(decoded), error);
}

JWHTTPSessionManager::Encoded JWHTTPSessionManager::decodeTheParameters(const fnd::Value& reply) const {
    if (!responseSerializer) return reply;
    net::ErrorPtr error;
    fnd::Value decoded = responseSerializer->decodeParametersByEncodedParameters(reply, error);
    return checked(std::move(decoded), error);
}

net::DataTaskPtr JWHTTPSessionManager::POST(std::string_view url, const fnd::Value& parameters, Success success,
                                            Failure failure) {
    auto options = requestOptions(url, parameters);
    // Only the form POST gets this 60-second time-out; the multipart POST and the GET keep the
    // transport's default.
    options.timeoutInterval = 60.0;
    auto fields = encodeTheParameters(parameters, url);
    // An encoding failure sends nothing; the caller still gets a task, and its failure block runs
    // later.
    if (!fields) return failLocally("POST", url, fields.error(), std::move(failure));
    Road road = goesToApi(url) ? Road::Post : Road::Other;
    // The key is built from the caller's unencoded parameters, the same input requestOptions used,
    // so the next identical request finds the token stored here.
    std::string cacheKey = road == Road::Post ? cacheTokenKey(url, parameters) : std::string();
    // The session mark is taken before sending, so a logout during the transfer is detected when
    // the reply arrives.
    auto sentUnder = sessionFor(url);
    return sessionManager->POST(
        url, *fields, replyHandler(std::string(url), std::move(cacheKey), road, sentUnder, std::move(success), failure),
        failureHandler(sentUnder, failure), options);
}

net::DataTaskPtr JWHTTPSessionManager::POST(std::string_view url, const fnd::Value& parameters, const BodyBuilder& body,
                                            Success success, Failure failure) {
    auto fields = encodeTheParameters(parameters, url);
    if (!fields) return failLocally("POST", url, fields.error(), std::move(failure));
    auto sentUnder = sessionFor(url);
    // Road::Other with an empty cache key: a multipart reply never writes a token.
    return sessionManager->POST(url, *fields, body,
                                replyHandler(std::string(url), {}, Road::Other, sentUnder, std::move(success), failure),
                                failureHandler(sentUnder, failure), requestOptions(url, parameters));
}

net::DataTaskPtr JWHTTPSessionManager::GET(std::string_view url, const fnd::Value& parameters, Success success,
                                           Failure failure) {
    auto fields = encodeTheParameters(parameters, url);
    if (!fields) return failLocally("GET", url, fields.error(), std::move(failure));
    auto sentUnder = sessionFor(url);
    return sessionManager->GET(url, *fields,
                               replyHandler(std::string(url), {}, Road::Other, sentUnder, std::move(success), failure),
                               failureHandler(sentUnder, failure), requestOptions(url, parameters));
}

net::DataTaskPtr JWHTTPSessionManager::failLocally(std::string_view method, std::string_view url,
                                                   const net::ErrorPtr& error, Failure failure) const {
    net::HTTPRequest request;
    request.method = std::string(method);
    // The task's URL is the resolved one when the path resolves, else the text as given.
    request.url = sessionManager->URLForPath(url).value_or(std::string(url));
    // Identifier 0 marks a task that the transport never started.
    auto task = std::make_shared<net::DataTask>(0, std::move(request));
    // Ends like every task: later, on the UI thread, never inside the call.
    fnd::dispatchAsyncMain([task, error, failure = std::move(failure)] {
        // The task is finished before the failure block runs, so the block sees a completed task.
        task->finishWithResult(std::nullopt, {}, error);
        if (failure) failure(task, error);
    });
    return task;
}

ServerSession::Mark JWHTTPSessionManager::sessionFor(std::string_view url) const {
    return goesToApi(url) ? ServerSession::now() : ServerSession::Mark{};
}

net::SessionManager::Success JWHTTPSessionManager::replyHandler(std::string url, std::string cacheKey, Road road,
                                                                ServerSession::Mark sentUnder, Success success,
                                                                Failure failure) {
    // The shared client lives as long as the process.
    return [self = self<JWHTTPSessionManager>(), url = std::move(url), cacheKey = std::move(cacheKey), road,
            sentUnder = std::move(sentUnder), success = std::move(success),
            failure = std::move(failure)](const net::DataTaskPtr& task, const fnd::Value& reply) {
        // deliverFailure checks the session again on the UI thread, where the SessionEnded error
        // replaces the null error passed here.
        if (ServerSession::hasEnded(sentUnder)) {
            // Ended on the UI thread's next turn, as every answer is.
            deliverFailure(failure, sentUnder, task, nullptr);
            return;
        }
        auto code = respCodeOfReply(reply);
        if (!code) {
            deliverFailure(failure, sentUnder, task,
                           jwerror::make(jwerror::BadReply, "the reply has no numeric respCode"));
            return;
        }
        // A success code with no success block ends here: nothing is decoded and no token is
        // stored.
        if (*code == 0 && !success) return;
        // Decoding happens only after the code check, so a reply without a numeric code is never
        // decrypted.
        auto read = self->decodeTheParameters(reply, url);
        if (!read) {
            deliverFailure(failure, sentUnder, task, read.error());
            return;
        }
        fnd::Value decoded = std::move(read).value();
        // A refused request stores no cache token, and its failure block is not called here; the
        // notification goes out on the reply's own thread.
        if (*code != 0) {
            // Handed to the error-code handling now: what it does (a forced
            // login that ends the session) must not drop the refusal it hands back.
            auto model = std::make_shared<QXUserErrorCodeHandleModel>();
            model->errorNumber = *code;
            model->responsObject = decoded;
            model->task = task;
            model->mCallback = success;
            WQClient::getInstance()->sendNotification(kErrorCodeNotification, fnd::Value(model));
            return;
        }
        // The token comes from the raw reply, not the decoded one, so decryption of "data" does
        // not affect it.
        fnd::Value token = reply["cacheToken"];
        fnd::dispatchAsyncMain([road, cacheKey, token, sentUnder, success, failure, task, decoded] {
            // The session is checked once more on the UI thread, so a logout queued before this
            // turn suppresses both the token write and the success block.
            if (droppedForEndedSession(sentUnder, task, failure)) return;
            if (road == Road::Post) fnd::UserDefaults::standard().setObject(token, cacheKey);
            success(task, decoded);
        });
    };
}

net::SessionManager::Failure JWHTTPSessionManager::failureHandler(ServerSession::Mark sentUnder, Failure failure) {
    // Static and capturing no client, so a failure can be delivered with no client involved.
    return [sentUnder = std::move(sentUnder), failure = std::move(failure)](const net::DataTaskPtr& task,
                                                                            const net::ErrorPtr& error) {
        deliverFailure(failure, sentUnder, task, error);
    };
}
