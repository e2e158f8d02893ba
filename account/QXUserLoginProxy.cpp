/*
 * Sends both kinds of login through postLogin, and handleLoginAnswer checks the answer before
 * anything is stored. A transport or reply-code failure, a reply without user id and token, or an
 * oversize record completes without touching the store. An accepted reply is written in one
 * user-defaults batch: the cache token, the three JSON entries, the older flat keys and the
 * login-type record. ServerSession is then told that the session changed, and the completion gets
 * the envelope with the freshly parsed session record as its data. userLoginData caches its parse
 * until saveUserLoginData marks it stale.
 */
#include "account/QXUserLoginProxy.h"

#include "account/QXUserSessionStore.h"
#include "account/YVLoginManager.h"
#include "core/JWHTTPSessionManagerError.h"
#include "core/QXSimpleAPI.h"
#include "core/ServerRequest.h"
#include "core/ServerSession.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

QD_REGISTER_CLASS(QXUserLoginProxy);

namespace {

constexpr const char* kUserLoginDataKey = "UserLoginDataKey";
constexpr const char* kUserLoginTokenKey = "UserLoginTokenKey";
constexpr const char* kUserLoginUserInfoKey = "UserLoginUserInfoKey";
constexpr const char* kLoginCacheTokenKey = "up5/user/login_acheToken";

// A session record is a few kilobytes; anything far larger is a faulty
// server, and would be stored several times over and read at every start.
constexpr std::size_t kMaxSessionRecordBytes = 64 * 1024;

// Inclusive range: 994, 995 and 996 only.
bool isRefusedPassword(long long code) { return code >= 994 && code <= 996; }

fnd::Value jsonText(const fnd::Value& object) {
    // Gives nil when the object cannot be converted, so the entry written from it becomes nil.
    auto text = QXSimpleAPI::objectConvertJson(object);
    return text ? fnd::Value(*text) : fnd::Value();
}

// Accepts non-empty text or an integer. For example, a userId of 42 or "42" passes, while ""
// fails.
bool isPresentText(const fnd::Value& value) { return (value.isText() && !value.text().empty()) || value.isInteger(); }

// The login type a request stands for: "sina", "qq" or "user".
std::string loginTypeOf(const fnd::Value& request) {
    // 2 gives "sina", 1 gives "qq", and any other value gives "user", including whatever a
    // password request (which has no "thirdPartyType") reads as.
    switch (request["thirdPartyType"].integerValue()) {
    case 2: return "sina";
    case 1: return "qq";
    default: return "user";
    }
}

}  // namespace

void QXUserLoginProxy::loginWithAccount(const std::string& account, const std::string& password, Completion completed) {
    fnd::Value request(fnd::Dictionary{{"uName", account}, {"password", password}});
    // Only the password login passes true; a refused social login still gets an envelope.
    postLogin("up5/user/login", request, true, std::move(completed));
}

void QXUserLoginProxy::thirdPartyLoginWithParameters(const fnd::Value& parameters, Completion completed) {
    postLogin("up5/user/tlogin", parameters, false, std::move(completed));
}

void QXUserLoginProxy::postLogin(const std::string& path, const fnd::Value& request, bool refusalsGiveNothing,
                                 Completion completed) {
    // The request is copied into the closure, so adaptOldInterfaceAndData later sees exactly what
    // was sent.
    ServerRequest{path, request}.send(this,
                                      [this, request, refusalsGiveNothing, completed](const ServerAnswer& answer) {
                                          handleLoginAnswer(answer, request, refusalsGiveNothing, completed);
                                      });
}

void QXUserLoginProxy::handleLoginAnswer(const ServerAnswer& answer, const fnd::Value& request,
                                         bool refusalsGiveNothing, const Completion& completed) {
    // Returns before any storing, so a login sent without a completion never changes the session.
    if (!completed) return;
    if (!answer) {
        const ServerError& error = answer.error();
        // The error-code handler tells the user about a refused password.
        if (refusalsGiveNothing && error.refused() && isRefusedPassword(error.code())) completed(nullptr);
        else completed(QXHttpObject::initWithAnswer(answer));
        return;
    }
    // Built from the raw reply before the checks; its cacheToken is stored inside the batch below.
    auto envelope = QXHttpObject::initWihResponseJson(answer->reply);
    fnd::Value data = answer->data();
    // Both checks run before the batch opens, so a rejected reply leaves the previous session
    // untouched.
    if (!carriesSession(data)) {
        completed(QXHttpObject::initWihNSError(jwerror::make(jwerror::BadReply, "the login reply carries no session")));
        return;
    }
    if (!fitsTheStore(data)) {
        completed(
            QXHttpObject::initWihNSError(jwerror::make(jwerror::BadReply, "the login reply is too large to keep")));
        return;
    }
    {
        // One step: killed at any instant, the next start finds all of the session or none of it.
        fnd::UserDefaults::Batch session(fnd::UserDefaults::standard());
        updateDataWithKey(kLoginCacheTokenKey, envelope->cacheToken);
        saveUserLoginData(data);
        adaptOldInterfaceAndData(request);
        // A failed commit is only logged; the completion below still receives the envelope.
        if (!session.commit()) fnd::log("QXUserLoginProxy: the session could not be written");
    }
    // Replies still on their way belong to the session before.
    ServerSession::changed();
    // userLoginData parses again here, because saveUserLoginData marked the cache stale.
    envelope->setData(fnd::Value(userLoginData()));
    completed(envelope);
}

void QXUserLoginProxy::onRegister() { QXUserSessionStore::dropIncompleteSession(); }

bool QXUserLoginProxy::fitsTheStore(const fnd::Value& data) {
    auto text = QXSimpleAPI::objectConvertJson(data);
    // Measured on the JSON text of the whole data, before the password is removed. For example,
    // 70,000 bytes of JSON is refused.
    return text && text->size() <= kMaxSessionRecordBytes;
}

bool QXUserLoginProxy::carriesSession(const fnd::Value& data) {
    return isPresentText(data["userInfo"]["userId"]) && isPresentText(data["userToken"]["token"]);
}

std::shared_ptr<QXUserLoginDataModel> QXUserLoginProxy::userLoginData() {
    // The cached record is reused until saveUserLoginData sets mIsNeedUpdate.
    if (mUserDataModel && !mIsNeedUpdate) return mUserDataModel;
    fnd::Value stored = QXSimpleAPI::jsonConvertObject(fnd::UserDefaults::standard().stringForKey(kUserLoginDataKey));
    mUserDataModel = QXJsonModel::modelWithDictionary<QXUserLoginDataModel>(stored);
    mIsNeedUpdate = false;
    return mUserDataModel;
}

fnd::Value QXUserLoginProxy::fecthUserInfoMap() const {
    return QXSimpleAPI::jsonConvertObject(fnd::UserDefaults::standard().stringForKey(kUserLoginUserInfoKey));
}

void QXUserLoginProxy::saveUserLoginData(const fnd::Value& reply) {
    if (reply.isNil()) return;
    // A password the server may send along in the user record is never stored.
    fnd::Value data = reply;
    if (fnd::Value userInfo = data["userInfo"]; userInfo.isDictionary() && userInfo.dictionary().contains("password")) {
        userInfo.mutableDictionary().remove("password");
        // The edited userInfo is set back into data, so all three entries below are written
        // without the password.
        data.mutableDictionary().set("userInfo", userInfo);
    }
    // Set before the writes, so the next userLoginData reads the new entries.
    mIsNeedUpdate = true;
    updateDataWithKey(kUserLoginDataKey, jsonText(data));
    updateDataWithKey(kUserLoginTokenKey, jsonText(data["userToken"]));
    updateDataWithKey(kUserLoginUserInfoKey, jsonText(data["userInfo"]));
}

void QXUserLoginProxy::adaptOldInterfaceAndData(const fnd::Value& request) {
    auto session = userLoginData();
    auto info = session ? session->userInfo : nullptr;
    auto& defaults = fnd::UserDefaults::standard();
    // Read from the session just saved. Without a parsed session, each of these keys gets nil.
    defaults.setObject(session ? session->provinceCount : fnd::Value(), "ProvinceCount");
    defaults.setObject(session ? session->sysMsgCount : fnd::Value(), "SysMsgCount");
    defaults.setObject(info ? info->userId : fnd::Value(), "UserID");
    // A social request has no "uName", so "name" is then set from a missing entry.
    defaults.setObject(request["uName"], "name");
    const fnd::Value& password = request["password"];
    // A social login, which has no password, passes nullopt.
    YVLoginManager::setRememberedPassword(password.isNil() ? std::nullopt
                                                           : std::optional<std::string>(password.stringValue()));
    defaults.setObject(info ? info->userName : fnd::Value(), "UserName");
    defaults.setObject(info ? info->provinces : fnd::Value(), "Provinces");
    defaults.synchronize();

    // The record persists across logins, keeping each type's last request under its own key. For
    // example, a password login followed by a QQ login leaves {"loginType": "qq", "user": {...},
    // "qq": {...}}.
    fnd::Value record = YVLoginManager::loginRead();
    if (!record.isDictionary()) record = fnd::Value(fnd::Dictionary{});
    std::string type = loginTypeOf(request);
    record.mutableDictionary().set("loginType", type);
    record.mutableDictionary().set(type, request);
    YVLoginManager::loginWrite(record);

    fnd::Value userInfo = fecthUserInfoMap();
    if (!userInfo.isDictionary()) userInfo = fnd::Value(fnd::Dictionary{});
    // Unlike the JSON-text keys, "UserInfo" holds the dictionary itself; it is an empty dictionary
    // when no record is stored.
    updateDataWithKey("UserInfo", userInfo);
}

void QXUserLoginProxy::updateDataWithKey(std::string_view key, const fnd::Value& value) {
    auto& defaults = fnd::UserDefaults::standard();
    // Each write is followed by its own synchronise.
    defaults.setObject(value, key);
    defaults.synchronize();
}

fnd::Value QXUserLoginProxy::fetchDatawWithKey(std::string_view key) const {
    return fnd::UserDefaults::standard().objectForKey(key);
}
