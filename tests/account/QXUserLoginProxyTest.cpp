// Logging in against the sample server: what a session stores, what a
// refused or unusable reply leaves (nothing), and that every later request
// carries the session's token.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "account/QXUserLoginProxy.h"
#include "account/YVLoginManager.h"
#include "core/JWHTTPSessionManagerError.h"
#include "core/QXSimpleAPI.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/CredentialStore.h"
#include "tests/support/ServerAccessTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;

using qd::test::dict;

// The entries a login writes to the user defaults.
const char* const kSessionKeys[] = {"UserLoginDataKey",
                                    "UserLoginTokenKey",
                                    "UserLoginUserInfoKey",
                                    "up5/user/login_acheToken",
                                    "ProvinceCount",
                                    "SysMsgCount",
                                    "UserID",
                                    "UserName",
                                    "Provinces",
                                    "UserInfo",
                                    "name",
                                    "LoginTypePlist"};

// Copied out of the shared result once the completion has run. The envelope stays null when the
// proxy completes with nothing, as it does for a refused password.
struct LoginResult {
    bool completed = false;
    std::shared_ptr<QXHttpObject> envelope;
};

// Each test starts from ServerAccessTest's sample server with a login proxy registered on the
// facade. Its assertions read what that proxy wrote to the standard user defaults.
class QXUserLoginProxyTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        // After a fatal failure in the base setup, returning here leaves errorRoad and the facade
        // untouched, and the test body is skipped.
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;
        proxy = mvc::Proxy::withProxyName<QXUserLoginProxy>("QXUserLoginProxy");
        // Registering makes this instance the one the facade holds under "QXUserLoginProxy". The
        // restart tests rely on the same registration step when they register a second instance.
        WQClient::getInstance()->registerProxy(proxy);
    }

    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }

    // The result lives in a shared_ptr captured by value, so the completion can still write into
    // it if it fires after waitFor gives up and this frame is gone. EXPECT rather than ASSERT lets
    // a timeout return a default LoginResult, with completed false and a null envelope, so each
    // caller's own checks report the failure too.
    LoginResult login(const std::string& account, const std::string& password) {
        auto result = std::make_shared<LoginResult>();
        proxy->loginWithAccount(account, password, [result](const std::shared_ptr<QXHttpObject>& envelope) {
            result->completed = true;
            result->envelope = envelope;
        });
        EXPECT_TRUE(waitFor([&] { return result->completed; })) << "login of " << account << " never completed";
        return *result;
    }

    // The same pattern as login, for the third-party entry point. The parameters dictionary is
    // handed to the proxy as given.
    LoginResult socialLogin(const fnd::Value& parameters) {
        auto result = std::make_shared<LoginResult>();
        proxy->thirdPartyLoginWithParameters(parameters, [result](const std::shared_ptr<QXHttpObject>& envelope) {
            result->completed = true;
            result->envelope = envelope;
        });
        EXPECT_TRUE(waitFor([&] { return result->completed; }));
        return *result;
    }

    // Checks that each key in kSessionKeys reads nil and that no password is remembered. Any
    // refused or unusable reply must leave this state.
    void expectNothingStored() {
        for (const char* key : kSessionKeys) EXPECT_TRUE(defaults().objectForKey(key).isNil()) << key;
        EXPECT_FALSE(YVLoginManager::rememberedPassword());
    }

    std::shared_ptr<QXUserLoginProxy> proxy;
};

// The sample server accepts this pair and answers with user 10001. The rest of the test checks
// each place that session is mirrored.
TEST_F(QXUserLoginProxyTest, APasswordLoginStoresTheWholeSession) {
    LoginResult result = login("13800138000", "123456");
    ASSERT_TRUE(result.envelope);
    EXPECT_TRUE(result.envelope->isValid());
    auto session = result.envelope->data.objectAs<QXUserLoginDataModel>();
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->userInfo);
    EXPECT_EQ(session->userInfo->userId, fnd::Value("10001"));

    // The stored entries are JSON text, parsed back so they compare as values. The separately
    // stored token must equal the userToken inside the stored data.
    fnd::Value data = QXSimpleAPI::jsonConvertObject(defaults().stringForKey("UserLoginDataKey"));
    fnd::Value token = QXSimpleAPI::jsonConvertObject(defaults().stringForKey("UserLoginTokenKey"));
    EXPECT_EQ(token, data["userToken"]);
    EXPECT_FALSE(token["token"].stringValue().empty());
    EXPECT_EQ(QXSimpleAPI::jsonConvertObject(defaults().stringForKey("UserLoginUserInfoKey")), data["userInfo"]);
    // The cache token must match the envelope's own and must be non-empty, so the equality cannot
    // pass as nil against nil.
    EXPECT_EQ(defaults().objectForKey("up5/user/login_acheToken"), result.envelope->cacheToken);
    EXPECT_FALSE(result.envelope->cacheToken.stringValue().empty());

    // Flat keys hold text such as "1" and "10001", Provinces stays a list, and UserInfo mirrors
    // the parsed userInfo object.
    struct Row {
        const char* key;
        fnd::Value value;
    } flat[] = {
        {"ProvinceCount", "1"},
        {"SysMsgCount", "2"},
        {"UserID", "10001"},
        {"UserName", "13800138000"},
        {"Provinces", fnd::Value::array({"11"})},
        {"name", "13800138000"},
        {"UserInfo", data["userInfo"]},
    };
    for (const auto& row : flat) EXPECT_EQ(defaults().objectForKey(row.key), row.value) << row.key;

    // After a password login the record's loginType is "user", and its user entry keeps both the
    // account and the password.
    fnd::Value record = YVLoginManager::loginRead();
    EXPECT_EQ(record["loginType"], fnd::Value("user"));
    EXPECT_EQ(record["user"], dict({{"uName", "13800138000"}, {"password", "123456"}}));
}

// The refused password "pw-123456-x" contains "123456", so the byte search below would also catch
// it had the refused attempt written anything.
TEST_F(QXUserLoginProxyTest, ThePasswordLivesInTheCredentialStoreNotTheUserDefaults) {
    login("13800138000", "pw-123456-x");  // refused (995), nothing kept
    login("13800138000", "123456");

    EXPECT_EQ(YVLoginManager::rememberedPassword(), "123456");
    EXPECT_TRUE(defaults().objectForKey("PassWord").isNil());
    // Unarchived, the user entry of LoginTypePlist holds only uName, while rememberedPassword
    // still yields the password.
    fnd::Value archived = fnd::unarchiveObjectWithData(defaults().dataForKey("LoginTypePlist"));
    EXPECT_EQ(archived["user"], dict({{"uName", "13800138000"}}));

    // synchronize must succeed so the file holds everything written so far. Otherwise the byte
    // search could miss a password that was only in memory.
    ASSERT_TRUE(defaults().synchronize());
    // Every byte the store keeps on disk: its file and its write-ahead log.
    std::string bytes;
    // A missing "-wal" file opens a failed stream, whose iterators are equal at once, so nothing
    // is appended.
    for (std::string suffix : {"", "-wal"}) {
        std::ifstream file(defaults().file().string() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Finding the account proves the search read real data, so the missing password below is not
    // just an empty read.
    EXPECT_NE(bytes.find("13800138000"), std::string::npos) << "the account should be there as text";
    EXPECT_EQ(bytes.find("123456"), std::string::npos) << "a password in the user defaults";
}

// Three accounts the sample server refuses, each with its own code. The model count is taken
// before each login, so exactly one new error model is required per refusal. The stored state is
// checked after every row.
TEST_F(QXUserLoginProxyTest, ARefusedPasswordCompletesWithNothingAndStoresNothing) {
    struct Row {
        const char* account;
        const char* password;
        long long code;
    } rows[] = {{"nobody", "123456", 994}, {"13800138000", "wrong", 995}, {"disabled", "123456", 996}};
    for (const auto& row : rows) {
        std::size_t before = errorRoad->models.size();
        LoginResult result = login(row.account, row.password);
        EXPECT_TRUE(result.completed) << row.code;
        // A refusal completes with no envelope at all. Its code is read from the error road's
        // newest model instead.
        EXPECT_FALSE(result.envelope) << row.code;
        ASSERT_EQ(errorRoad->models.size(), before + 1);
        EXPECT_EQ(errorRoad->models.back()->errorNumber.integerValue(), row.code);
        expectNothingStored();
    }
}

// Each body replaces the next login reply. An explicit 958 comes back as its own code. Replies
// carrying no error but no usable session (no data, no token, no user id, or a record far too
// large) are all reported with respCode -3003.
TEST_F(QXUserLoginProxyTest, RepliesThatAreNoSessionStoreNothingAndCompleteAsFailures) {
    struct Row {
        const char* name;
        fnd::Value body;
        const char* respCode;
    } rows[] = {
        {"other error code", dict({{"respCode", "958"}, {"respDesc", "已在其他设备登录"}}), "958"},
        {"code 0 without data", dict({{"respCode", "000"}}), "-3003"},
        {"code 0 without token",
         dict({{"data", dict({{"userInfo", dict({{"userId", "10001"}})}, {"userToken", dict({})}})}}), "-3003"},
        {"code 0 without user id",
         dict({{"data", dict({{"userInfo", dict({})}, {"userToken", dict({{"token", "t"}})}})}}), "-3003"},
        // A 1 MB nickname: a session record this large is a faulty server, not a user.
        {"oversize record",
         dict({{"data", dict({{"userInfo", dict({{"userId", "10001"}, {"nickName", std::string(1 << 20, 'n')}})},
                              {"userToken", dict({{"token", "t"}})}})}}),
         "-3003"},
    };
    for (const auto& row : rows) {
        SampleReply reply;
        reply.body = row.body;
        server().setNextReply("up5/user/login", reply);
        LoginResult result = login("13800138000", "123456");
        // Unlike a refusal, these complete with an envelope whose isValid is false, so callers can
        // still read respCode.
        ASSERT_TRUE(result.envelope) << row.name;
        EXPECT_FALSE(result.envelope->isValid()) << row.name;
        EXPECT_EQ(result.envelope->respCode.stringValue(), row.respCode) << row.name;
        expectNothingStored();
    }
}

// serverDown makes the transport fail. The completion receives an envelope whose respCode is the
// URL error code and whose success is false.
TEST_F(QXUserLoginProxyTest, ATransportFailureCompletesWithTheErrorEnvelope) {
    server().setNextReply("up5/user/login", serverDown());

    LoginResult result = login("13800138000", "123456");

    ASSERT_TRUE(result.envelope);
    EXPECT_EQ(result.envelope->respCode.integerValue(), net::urlerror::BadServerResponse);
    EXPECT_FALSE(result.envelope->success);
    expectNothingStored();
}

// With a null completion the reply must still be handled but leave nothing stored. The request
// count confirms the login really went out, so the empty defaults do not come from a login never
// sent.
TEST_F(QXUserLoginProxyTest, WithoutACompletionAReplyStoresNothing) {
    proxy->loginWithAccount("13800138000", "123456", nullptr);
    // A later request answered later still: the login's reply has been handled by then.
    SampleReply later;
    later.delay = 0.3;
    server().setNextReply("version/update", later);
    ASSERT_TRUE(post("version/update")->succeeded);
    EXPECT_EQ(server().requests("up5/user/login").count(), 1u);
    expectNothingStored();
}

// A password login fills the flat keys and the cached record. A third-party login for user 20001
// then must replace the record and drop name and the remembered password. The earlier user entry
// of the login record must stay beside the new one.
TEST_F(QXUserLoginProxyTest, ASocialLoginReplacesTheFlatAccountAndKeepsTheEarlierRecord) {
    login("13800138000", "123456");
    // Reading userLoginData here primes the cached record whose replacement is checked below.
    EXPECT_EQ(proxy->userLoginData()->userInfo->userId, fnd::Value("10001"));

    LoginResult result = socialLogin(dict(
        {{"thirdPartyType", "2"}, {"thirdPartyId", "wb-1"}, {"nickname", "微博用户"}, {"sex", "1"}, {"iconName", ""}}));
    ASSERT_TRUE(result.envelope);
    EXPECT_TRUE(result.envelope->isValid());

    // The save made the cached record stale: the new user answers.
    auto session = proxy->userLoginData();
    ASSERT_TRUE(session && session->userInfo);
    EXPECT_EQ(session->userInfo->userId, fnd::Value("20001"));
    EXPECT_TRUE(defaults().objectForKey("name").isNil());
    EXPECT_FALSE(YVLoginManager::rememberedPassword());
    fnd::Value record = YVLoginManager::loginRead();
    EXPECT_EQ(record["loginType"], fnd::Value("sina"));
    EXPECT_EQ(record["sina"]["thirdPartyId"], fnd::Value("wb-1"));
    EXPECT_EQ(record["user"], dict({{"uName", "13800138000"}, {"password", "123456"}}));
}

// The token is read from what the login stored, then confirmed to be a session the sample server
// knows before logout.
TEST_F(QXUserLoginProxyTest, AfterALoginTheNextRequestCarriesTheSessionsToken) {
    LoginResult result = login("13800138000", "123456");
    ASSERT_TRUE(result.envelope && result.envelope->isValid());
    std::string stored = defaults().stringForKey("UserLoginTokenKey").value_or("");
    std::string token = QXSimpleAPI::jsonConvertObject(stored)["token"].stringValue();
    ASSERT_FALSE(token.empty());
    EXPECT_FALSE(server().state()["sessions"][token].isNil());

    // The logout handler ends the session its userToken header names.
    post("up5/user/logout");

    // The header carries the whole stored JSON text, not just its token field, so it is compared
    // against stored.
    EXPECT_EQ(lastRequest("up5/user/logout")["headers"]["usertoken"].stringValue(), stored);
    // The session vanishing on the server proves the header was read and matched, not merely sent.
    EXPECT_TRUE(server().state()["sessions"][token].isNil()) << "the server did not recognise the session";
}

}  // namespace

namespace {

// Simulates a restart: entries are written and flushed, the standard defaults are reset so they
// reload from disk, and a new proxy is registered. UserLoginDataKey is left unset, which is the
// condition under test. Registration must clear the token, cache token and counter but keep name.
TEST_F(QXUserLoginProxyTest, ATokenWithoutItsUserRecordStartsLoggedOut) {
    // What a process killed between the separate writes of older builds left.
    defaults().setObject(R"({"token":"t"})", "UserLoginTokenKey");
    defaults().setObject("cache", "up5/user/login_acheToken");
    defaults().setObject("3", "SysMsgCount");
    defaults().setObject("13800138000", "name");
    ASSERT_TRUE(defaults().synchronize());
    fnd::UserDefaults::resetStandard();

    auto restarted = mvc::Proxy::withProxyName<QXUserLoginProxy>("QXUserLoginProxy");
    WQClient::getInstance()->registerProxy(restarted);

    for (const char* key : {"UserLoginTokenKey", "up5/user/login_acheToken", "SysMsgCount"})
        EXPECT_TRUE(defaults().objectForKey(key).isNil()) << key;
    EXPECT_EQ(defaults().stringForKey("name"), "13800138000");
    // Resetting again reloads from disk, so this checks the persisted file rather than memory.
    fnd::UserDefaults::resetStandard();
    EXPECT_TRUE(defaults().objectForKey("UserLoginTokenKey").isNil()) << "the clearing was not written";
}

// The counterpart case: a complete session written by a real login stays intact when a new proxy
// registers after a reload.
TEST_F(QXUserLoginProxyTest, AWholeSessionSurvivesARestart) {
    ASSERT_TRUE(login("13800138000", "123456").envelope);
    fnd::UserDefaults::resetStandard();
    auto restarted = mvc::Proxy::withProxyName<QXUserLoginProxy>("QXUserLoginProxy");
    WQClient::getInstance()->registerProxy(restarted);
    // value_or turns an absent key into "", which empty() then reports.
    EXPECT_FALSE(defaults().stringForKey("UserLoginTokenKey").value_or("").empty());
    EXPECT_EQ(defaults().stringForKey("UserID"), "10001");
}

}  // namespace
