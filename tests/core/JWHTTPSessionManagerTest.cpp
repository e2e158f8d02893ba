// The shared HTTP client against the sample server: headers, bodies, the
// encrypted road, the three reply roads, cache tokens and cookies.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/JWHTTPSessionManagerError.h"
#include "core/QXHttpObject.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/CredentialStore.h"
#include "platform/security/Digest.h"
#include "tests/support/ServerAccessTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::CallOutcome;
using qd::test::CallOutcomePtr;
using qd::test::SampleReply;

using qd::test::dict;

// replyWith fills the sample reply's body; jsonReply below fills its json instead. The tests use
// jsonReply where the whole reply, respCode included, is what is being tested.
SampleReply replyWith(fnd::Value body) {
    SampleReply reply;
    reply.body = std::move(body);
    return reply;
}

SampleReply jsonReply(fnd::Value json) {
    SampleReply reply;
    reply.json = std::move(json);
    return reply;
}

// ServerAccessTest supplies the sample server, the client, post(), lastRequest() and the error
// road. This fixture adds shortcuts for the standard defaults, the cache-token key for a path and
// its parameters, and a header reader.
class JWHTTPSessionManagerTest : public qd::test::ServerAccessTest {
protected:
    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
    std::string cacheKey(const std::string& path, const fnd::Value& parameters) {
        return JWHTTPSessionManager::cacheTokenKey(path, parameters);
    }
    // header() gives nullopt when the request lacks the header and the text otherwise, so a header
    // sent empty ("") stays distinct from one that was not sent.
    std::optional<std::string> header(const fnd::Value& request, const std::string& name) {
        const fnd::Value& value = request["headers"][name];
        if (value.isNil()) return std::nullopt;
        return value.stringValue();
    }
};

// ---- headers -----------------------------------------------------------------

TEST_F(JWHTTPSessionManagerTest, EveryRequestCarriesTheCommonHeadersFromTheStore) {
    fnd::Value parameters = dict({{"versionNo", "28"}, {"platform", "2"}});
    // Each header below comes from one store entry. DeviceToken is used as is, UserLoginTokenKey
    // goes out as its raw JSON text, the cache token is stored under the key for this path and
    // parameters, and the session cookie is stored archived.
    defaults().setObject("a1b2c3", "DeviceToken");
    defaults().setObject(R"({"time":"1","token":"tk","uid":"7","sign":"s","rm":"r"})", "UserLoginTokenKey");
    defaults().setObject("stored-token", cacheKey("version/update", parameters));
    defaults().setObject(*fnd::archivedDataWithRootObject("JSESSIONID=abc"), "sessionCookies");

    auto outcome = post("version/update", parameters);
    ASSERT_TRUE(outcome->succeeded);
    fnd::Value request = lastRequest("version/update");

    struct Row {
        const char* header;
        std::optional<std::string> expected;
    } rows[] = {
        {"platform", "2"},
        {"version", "2.8"},
        {"device_id", "a1b2c3"},
        {"cachetoken", "stored-token"},
        {"usertoken", R"({"time":"1","token":"tk","uid":"7","sign":"s","rm":"r"})"},
        {"cookie", "JSESSIONID=abc"},
    };
    // The version header is checked as "2.8", while the parameters carry versionNo "28".
    for (const auto& row : rows) EXPECT_EQ(header(request, row.header), row.expected) << row.header;
}

TEST_F(JWHTTPSessionManagerTest, AbsentValuesDropTheirHeadersAgain) {
    defaults().setObject("a1b2c3", "DeviceToken");
    // An empty login object "{}" is stored here. The first request runs with every value present;
    // the second runs after the values are removed or emptied.
    defaults().setObject("{}", "UserLoginTokenKey");
    defaults().setObject(*fnd::archivedDataWithRootObject("JSESSIONID=abc"), "sessionCookies");
    // The null cacheToken in the first reply clears the stored token, so cachetoken is also absent
    // on the second request.
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", fnd::Value::null()}})));
    post("version/update");

    defaults().removeObjectForKey("DeviceToken");
    defaults().removeObjectForKey("UserLoginTokenKey");
    // What logout leaves: empty data.
    defaults().setObject(fnd::Data{}, "sessionCookies");
    post("version/update");

    fnd::Value request = lastRequest("version/update");
    // After the second request, none of these four headers may be sent, while platform always is.
    for (const char* name : {"device_id", "usertoken", "cachetoken", "cookie"}) {
        EXPECT_FALSE(header(request, name)) << name;
    }
    EXPECT_EQ(header(request, "platform"), "2");
}

TEST_F(JWHTTPSessionManagerTest, TheLiveCourseListAlwaysSendsAnEmptyCacheToken) {
    fnd::Value parameters = dict({{"page", 1}});
    // A stale token is stored for exactly these parameters, yet this path must send cachetoken as
    // an empty string, which is distinct from the header being absent.
    defaults().setObject("stale", cacheKey("api/liveCourse/list", parameters));
    server().setNextReply("api/liveCourse/list", replyWith(dict({{"data", fnd::Value::array({})}})));

    post("api/liveCourse/list", parameters);

    EXPECT_EQ(header(lastRequest("api/liveCourse/list"), "cachetoken"), "");
}

TEST_F(JWHTTPSessionManagerTest, CookiesTheServerSetsGoBackWithTheNextRequest) {
    SampleReply withCookie;
    // The cookie the server sets on the first reply is kept and sent back on the second request as
    // name=value only, without its Path attribute.
    withCookie.headers = {{"Set-Cookie", "SERVERID=s1; Path=/"}};
    server().setNextReply("version/update", withCookie);

    post("version/update");
    post("version/update");

    EXPECT_EQ(header(lastRequest("version/update"), "cookie"), "SERVERID=s1");
}

TEST_F(JWHTTPSessionManagerTest, TheSessionsHeadersGoOnlyToTheApisOrigin) {
    // "localhost" is the sample server under another name: another origin,
    // as the search service's own host is.
    const std::string port = std::to_string(server().port());
    const std::string path = "/qx-search/search/query";
    fnd::Value parameters = dict({{"page", 1}, {"size", 20}, {"word", "宪法"}});
    defaults().setObject("a1b2c3", "DeviceToken");
    defaults().setObject(R"({"token":"tk","uid":"7"})", "UserLoginTokenKey");
    defaults().setObject(*fnd::archivedDataWithRootObject("JSESSIONID=abc"), "sessionCookies");
    // platform, device_id and version go to both hosts. usertoken, cachetoken and cookie go only
    // to the API's own origin, 127.0.0.1.
    struct Row {
        std::string url;
        bool sessionHeaders;
    } rows[] = {
        {"http://localhost:" + port + path, false},
        {"http://127.0.0.1:" + port + path, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        // The token is stored under the full URL, so each row has its own cache key.
        defaults().setObject("stored-token", cacheKey(row.url, parameters));
        ASSERT_TRUE(post(row.url, parameters)->succeeded);
        fnd::Value request = lastRequest(path);
        EXPECT_EQ(header(request, "platform"), "2");
        EXPECT_EQ(header(request, "device_id"), "a1b2c3");
        EXPECT_TRUE(header(request, "version"));
        for (const char* name : {"usertoken", "cachetoken", "cookie"})
            EXPECT_EQ(header(request, name).has_value(), row.sessionHeaders) << name;
        // Another origin's reply leaves the stored token as it was.
        EXPECT_EQ(defaults().stringForKey(cacheKey(row.url, parameters)) != "stored-token", row.sessionHeaders);
    }
}

// ---- bodies ------------------------------------------------------------------

TEST_F(JWHTTPSessionManagerTest, RequestsMadeBackToBackEachCarryTheirOwnTokenAndCookie) {
    fnd::Value first = dict({{"versionNo", "1"}});
    fnd::Value second = dict({{"versionNo", "2"}});
    defaults().setObject("token-1", cacheKey("version/update", first));
    defaults().setObject("token-2", cacheKey("version/update", second));
    defaults().setObject(*fnd::archivedDataWithRootObject("JSESSIONID=one"), "sessionCookies");

    // Both POSTs are issued before either completes, and the stored cookie changes between them.
    // Each request must carry the token and cookie that were current when it was made.
    auto a = std::make_shared<CallOutcome>();
    auto b = std::make_shared<CallOutcome>();
    client()->POST("version/update", first, succeedInto(a), failInto(a));
    defaults().setObject(*fnd::archivedDataWithRootObject("JSESSIONID=two"), "sessionCookies");
    client()->POST("version/update", second, succeedInto(b), failInto(b));
    ASSERT_TRUE(waitFor([&] { return a->done() && b->done(); }));

    fnd::Value sent = server().requests("version/update");
    ASSERT_EQ(sent.count(), 2u);
    // Requests are matched by their JSON text, since the order in which they reach the server is
    // not fixed.
    std::map<std::string, std::pair<std::optional<std::string>, std::optional<std::string>>> byData;
    for (std::size_t i = 0; i < sent.count(); ++i) {
        const fnd::Value& request = sent.at(i);
        byData[request["dataText"].stringValue()] = {header(request, "cachetoken"), header(request, "cookie")};
    }
    EXPECT_EQ(byData[R"({"versionNo":"1"})"],
              std::pair(std::optional<std::string>("token-1"), std::optional<std::string>("JSESSIONID=one")));
    EXPECT_EQ(byData[R"({"versionNo":"2"})"],
              std::pair(std::optional<std::string>("token-2"), std::optional<std::string>("JSESSIONID=two")));
    // The shared serializer holds nothing of either request.
    const auto& shared = *client()->sessionManager->requestSerializer;
    // Nothing of either request may stay set on the shared serializer, or the next request would
    // carry it.
    for (const char* name : {"cacheToken", "Cookie", "userToken"})
        EXPECT_FALSE(shared.valueForHTTPHeaderField(name)) << name;
}

TEST_F(JWHTTPSessionManagerTest, ParametersTravelAsTheJsonTextOfOneDataField) {
    // Each request has one form field holding the parameters' JSON text, with keys in insertion
    // order. No parameters give "{}", and non-ASCII text such as 二 is kept as it is.
    struct Row {
        fnd::Value parameters;
        const char* dataText;
    } rows[] = {
        {dict({{"versionNo", "28"}, {"platform", "2"}, {"channelNo", "100"}}),
         R"({"versionNo":"28","platform":"2","channelNo":"100"})"},
        {fnd::Value(), "{}"},
        {dict({{"list", fnd::Value::array({1, "二"})}}), R"({"list":[1,"二"]})"},
    };
    for (const auto& row : rows) {
        post("version/update", row.parameters);
        fnd::Value request = lastRequest("version/update");
        EXPECT_EQ(request["fields"].count(), 1u);
        EXPECT_EQ(request["dataText"].stringValue(), row.dataText);
        // version/update is not an encrypted path, so the body goes as plain text.
        EXPECT_FALSE(request["encrypted"].boolValue());
    }
}

TEST_F(JWHTTPSessionManagerTest, UploadPathsSendTheirFieldsAsTheyAre) {
    fnd::Value parameters = dict({{"content", "很好用"}, {"contact", "13800138000"}});
    // suggestion sends its parameters as separate form fields and has no data field.
    server().setNextReply("suggestion", SampleReply{});
    post("suggestion", parameters);
    fnd::Value plain = lastRequest("suggestion");
    EXPECT_EQ(plain["fields"]["content"].stringValue(), "很好用");
    EXPECT_TRUE(plain["fields"]["data"].isNil());

    server().setNextReply("user/uploadUserIcon", SampleReply{});
    auto outcome = std::make_shared<CallOutcome>();
    // The upload overload's form block adds a file part next to the userId field. The sample
    // server must see both the field and the single file with its filename.
    client()->POST(
        "user/uploadUserIcon", dict({{"userId", "10001"}}),
        [](net::MultipartFormData& form) {
            form.appendPartWithFileData({1, 2, 3}, "files[]", "123.jpg", "image/jpeg");
        },
        succeedInto(outcome), failInto(outcome));
    ASSERT_TRUE(waitForEnd(outcome, 0));
    EXPECT_TRUE(outcome->succeeded);
    fnd::Value upload = lastRequest("user/uploadUserIcon");
    EXPECT_EQ(upload["fields"]["userId"].stringValue(), "10001");
    ASSERT_EQ(upload["files"].count(), 1u);
    EXPECT_EQ(upload["files"].at(0)["filename"].stringValue(), "123.jpg");
}

TEST_F(JWHTTPSessionManagerTest, EncryptedPathsSendBlocksTheServerReadsAndGetDataBackDecoded) {
    // The 300-character text makes the JSON body over 300 bytes, so it is cut into several pieces
    // unless the key's blocks hold more than that. The sample server decrypts the pieces back into
    // exactly these parameters.
    fnd::Value parameters = dict({{"text", std::string(300, '8')}, {"typ", 1}, {"func", 3}});
    server().setNextReply("up5/validateCode/obtain",
                          replyWith(dict({{"data", dict({{"code", "验证 码"}, {"ttl", 60}})}})));

    auto outcome = post("up5/validateCode/obtain", parameters);

    fnd::Value request = lastRequest("up5/validateCode/obtain");
    EXPECT_TRUE(request["encrypted"].boolValue());
    EXPECT_EQ(request["data"], parameters);
    ASSERT_TRUE(outcome->succeeded);
    // The reply's encrypted data comes back as a decoded object, with the space and the Chinese
    // text intact.
    EXPECT_EQ(outcome->reply["data"], dict({{"code", "验证 码"}, {"ttl", 60}}));
}

TEST_F(JWHTTPSessionManagerTest, EncryptedPathWithoutParametersSendsAnEmptyField) {
    // On an encrypted path, no parameters send data as an empty string. The sample server's
    // default reply for bindCheck then holds bindStatus false.
    auto outcome = post("up5/user/bindCheck");
    fnd::Value request = lastRequest("up5/user/bindCheck");
    EXPECT_EQ(request["fields"]["data"].stringValue(), "");
    ASSERT_TRUE(outcome->succeeded);
    EXPECT_EQ(outcome->reply["data"]["bindStatus"], fnd::Value(false));
}

TEST_F(JWHTTPSessionManagerTest, AnAbsoluteUrlOfAnEncryptedPathIsSentPlainly) {
    // The server's binding needs a session; the transport is what is tested here.
    server().setNextReply("up5/user/bind", qd::test::SampleReply::withBody(dict({{"data", dict({})}})));
    // The path is an encrypted one, but given as a full URL it goes as plain JSON text.
    auto outcome = post(server().url("up5/user/bind"), dict({{"telphone", "13800138000"}}));
    fnd::Value request = lastRequest("up5/user/bind");
    EXPECT_FALSE(request["encrypted"].boolValue());
    EXPECT_EQ(request["dataText"].stringValue(), R"({"telphone":"13800138000"})");
    ASSERT_TRUE(outcome->succeeded);
    EXPECT_TRUE(outcome->reply["data"].isDictionary());
}

TEST_F(JWHTTPSessionManagerTest, ABodyThatCannotBeEncryptedIsNeverSent) {
    // Pointing the server-key setting at a missing file and resetting the store makes encryption
    // fail. The log sink is silenced meanwhile and restored after the wait.
    fnd::Settings::shared().set("security.serverPublicKey", "no-such-key.der");
    sec::KeyStore::shared().reset();
    fnd::setLogSink([](std::string_view) {});

    auto outcome = std::make_shared<CallOutcome>();
    auto task =
        client()->POST("up5/user/bindPwd", dict({{"password", "secret"}}), succeedInto(outcome), failInto(outcome));
    // The failure block must run later, not inside POST. The returned task is the one the failure
    // block receives, and it is already completed, while the server never saw the request.
    EXPECT_FALSE(outcome->done()) << "the failure block ran inside the call";
    ASSERT_TRUE(waitForEnd(outcome, 0));
    fnd::setLogSink(nullptr);

    ASSERT_TRUE(outcome->failed);
    EXPECT_EQ(outcome->error->code(), jwerror::EncryptionFailed);
    EXPECT_EQ(outcome->task, task);
    EXPECT_EQ(task->state(), net::DataTask::State::Completed);
    EXPECT_EQ(server().requests("up5/user/bindPwd").count(), 0u);
}

TEST_F(JWHTTPSessionManagerTest, EncryptedRepliesThatCannotBeReadFail) {
    struct Row {
        const char* name;
        fnd::Value reply;
    } rows[] = {
        {"not blocks", dict({{"body", dict({{"data", "bm90IGJsb2Nrcw=="}})}, {"encrypt", false}})},
        {"not percent-encoded", dict({{"encryptedDataText", "100%sure"}})},
        {"not JSON", dict({{"encryptedDataText", "%7Bnot%20json"}})},
    };
    for (const auto& row : rows) {
        // Each row tells the sample server what to send back for up5/user/bind. The rows are data
        // that is not RSA blocks, encrypted text with a bad percent escape, and encrypted text
        // that is not JSON.
        server().control("POST", "reply", dict({{"path", "up5/user/bind"}, {"reply", row.reply}}));
        auto outcome = post("up5/user/bind", dict({{"telphone", "13800138000"}}));
        ASSERT_TRUE(outcome->failed) << row.name;
        EXPECT_EQ(outcome->error->code(), jwerror::DecryptionFailed) << row.name;
    }
    // Decryption failures go straight to the failure block and never reach the error road.
    EXPECT_TRUE(errorRoad->models.empty());
}

TEST_F(JWHTTPSessionManagerTest, EncryptedRepliesWhoseDataIsNoTextPassUnchanged) {
    // This plain, unencrypted reply on an encrypted path has an object rather than text as its
    // data, so it passes through. Its code 400 sends it to the error road with that data intact.
    SampleReply plain = replyWith(dict({{"respCode", "400"}, {"data", dict({{"reason", "bad"}})}}));
    plain.encrypt = false;
    server().setNextReply("up5/user/bind", plain);

    post("up5/user/bind", dict({{"telphone", "13800138000"}}));

    ASSERT_EQ(errorRoad->models.size(), 1u);
    EXPECT_EQ(errorRoad->models[0]->responsObject["data"], dict({{"reason", "bad"}}));
}

// ---- reply roads -------------------------------------------------------------

TEST_F(JWHTTPSessionManagerTest, CodeZeroTakesTheSuccessRoadOnTheUiThreadAfterTheCall) {
    // Three spellings of code zero, "000", 0 and "0", all count as success. The blocks run only
    // after POST has returned.
    for (fnd::Value code : {fnd::Value("000"), fnd::Value(0), fnd::Value("0")}) {
        server().setNextReply("version/update", jsonReply(dict({{"respCode", code}, {"data", dict({{"a", 1}})}})));
        auto outcome = std::make_shared<CallOutcome>();
        client()->POST("version/update", {}, succeedInto(outcome), failInto(outcome));
        EXPECT_FALSE(outcome->done()) << "a block ran inside the call";
        ASSERT_TRUE(waitForEnd(outcome, 0));
        EXPECT_TRUE(outcome->succeeded) << code.description();
        EXPECT_EQ(outcome->reply["data"]["a"].integerValue(), 1);
    }
    EXPECT_TRUE(errorRoad->models.empty());
}

TEST_F(JWHTTPSessionManagerTest, OtherCodesTakeTheErrorRoadWithTheCallersBlock) {
    struct Row {
        fnd::Value code;
        long long number;
    } rows[] = {{"1", 1}, {958, 958}, {"995", 995}, {"5", 5}, {"-2", -2}};
    for (const auto& row : rows) {
        fnd::Value parameters = dict({{"n", row.number}});
        server().setNextReply(
            "version/update",
            jsonReply(dict({{"respCode", row.code}, {"respDesc", "x"}, {"cacheToken", "must-not-be-kept"}})));
        std::size_t before = errorRoad->models.size();
        auto outcome = post("version/update", parameters);

        // post() finished, yet the outcome is not done, because the error road holds the caller's
        // blocks instead of calling them.
        EXPECT_FALSE(outcome->done()) << "the caller's blocks ran directly for " << row.number;
        ASSERT_EQ(errorRoad->models.size(), before + 1);
        // The error road's model records the code as a number, the reply, the POST task and the
        // caller's success block. Calling that block by hand completes the outcome, and the
        // reply's cacheToken is never stored.
        auto model = errorRoad->models.back();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->errorNumber.integerValue(), row.number);
        EXPECT_EQ(model->responsObject["respDesc"].stringValue(), "x");
        ASSERT_TRUE(model->task);
        EXPECT_EQ(model->task->originalRequest().method, "POST");
        ASSERT_TRUE(model->mCallback);
        model->mCallback(model->task, model->responsObject);
        EXPECT_TRUE(outcome->succeeded);
        EXPECT_TRUE(defaults().objectForKey(cacheKey("version/update", parameters)).isNil());
    }
}

TEST_F(JWHTTPSessionManagerTest, RepliesWithoutANumericCodeOrNotAnObjectFail) {
    struct Row {
        const char* name;
        SampleReply reply;
    } rows[] = {
        {"array", jsonReply(fnd::Value::array({1, 2}))},
        {"text", jsonReply("000")},
        {"number", jsonReply(0)},
        {"no respCode", jsonReply(dict({{"respDesc", "ok"}, {"data", dict({})}}))},
        {"non-numeric respCode", jsonReply(dict({{"respCode", "ok"}}))},
        {"partly numeric respCode", jsonReply(dict({{"respCode", "12abc"}}))},
        {"null respCode", jsonReply(dict({{"respCode", fnd::Value::null()}}))},
    };
    for (const auto& row : rows) {
        server().setNextReply("version/update", row.reply);
        auto outcome = post("version/update");
        ASSERT_TRUE(outcome->failed) << row.name;
        EXPECT_EQ(outcome->error->code(), jwerror::BadReply) << row.name;
    }
    EXPECT_TRUE(errorRoad->models.empty());
}

TEST_F(JWHTTPSessionManagerTest, TransportFailuresReachTheFailureBlockAsAnEnvelope) {
    // serverDown() makes the transfer itself fail.
    server().setNextReply("version/update", serverDown());

    auto outcome = post("version/update");

    ASSERT_TRUE(outcome->failed);
    // initWihNSError wraps the transport error: respCode is the error's code as text, negative
    // here, respDesc is not empty, and the envelope is not valid.
    auto envelope = QXHttpObject::initWihNSError(outcome->error);
    EXPECT_EQ(envelope->respCode.stringValue(), std::to_string(outcome->error->code()));
    EXPECT_LT(outcome->error->code(), 0);
    EXPECT_FALSE(envelope->respDesc.stringValue().empty());
    EXPECT_FALSE(envelope->isValid());
}

TEST_F(JWHTTPSessionManagerTest, ATimedOutRequestGivesANegativeCode) {
    SampleReply slow;
    // The reply is delayed 3 s against a 0.3 s time-out.
    slow.delay = 3;
    server().setNextReply("version/update", slow);
    // GET sets no time-out of its own: the shared one applies.
    client()->sessionManager->requestSerializer->timeoutInterval = 0.3;

    auto outcome = std::make_shared<CallOutcome>();
    client()->GET("version/update", {}, succeedInto(outcome), failInto(outcome));
    ASSERT_TRUE(waitForEnd(outcome, 0));

    ASSERT_TRUE(outcome->failed);
    // The GET fails with TimedOut, and its envelope's respCode reads "-1001".
    EXPECT_EQ(outcome->error->code(), net::urlerror::TimedOut);
    EXPECT_EQ(QXHttpObject::initWihNSError(outcome->error)->respCode.stringValue(), "-1001");
}

// ---- cache tokens ------------------------------------------------------------

TEST_F(JWHTTPSessionManagerTest, ASuccessfulPostStoresItsTokenAndTheNextOneSendsIt) {
    fnd::Value parameters = dict({{"versionNo", "28"}});
    // The first POST stores token t-1 under the key for this path and parameters. The second POST
    // sends it as cachetoken.
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", "t-1"}})));

    auto first = post("version/update", parameters);
    ASSERT_TRUE(first->succeeded);
    EXPECT_EQ(defaults().objectForKey(cacheKey("version/update", parameters)), fnd::Value("t-1"));

    post("version/update", parameters);
    EXPECT_EQ(header(lastRequest("version/update"), "cachetoken"), "t-1");
}

// One device, two accounts: a token the server issued to one is never sent
// for the other, stays for its owner's return, and a logout forgets them all.
TEST_F(JWHTTPSessionManagerTest, ATokenIssuedToOneAccountIsSentOnlyForThatAccount) {
    fnd::Value parameters = dict({{"versionNo", "28"}});
    // Tokens are kept per account. Under UserID "10001" the token is stored; under 10002 none is
    // sent; back under 10001, now stored as a number, the token is found again, so the id's type
    // does not change the key.
    defaults().setObject("10001", "UserID");
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", "token-of-a"}})));
    ASSERT_TRUE(post("version/update", parameters)->succeeded);

    defaults().setObject(10002, "UserID");
    post("version/update", parameters);
    EXPECT_EQ(header(lastRequest("version/update"), "cachetoken"), std::nullopt) << "B gets none of A's tokens";

    defaults().setObject(10001, "UserID");  // the same id, stored as a number this time
    post("version/update", parameters);
    EXPECT_EQ(header(lastRequest("version/update"), "cachetoken"), "token-of-a");

    // forgetCacheTokens removes every stored token but leaves this key, which only has cacheToken
    // in its middle.
    defaults().setObject("unrelated", "a_cacheToken_note");
    JWHTTPSessionManager::forgetCacheTokens();
    post("version/update", parameters);
    EXPECT_EQ(header(lastRequest("version/update"), "cachetoken"), std::nullopt) << "forgotten";
    EXPECT_EQ(defaults().objectForKey("a_cacheToken_note"), fnd::Value("unrelated")) << "only tokens go";
}

TEST_F(JWHTTPSessionManagerTest, TheTokenIsStoredBeforeTheSuccessBlockRuns) {
    fnd::Value parameters = dict({{"versionNo", "28"}});
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", "t-2"}})));
    fnd::Value seen;
    bool done = false;
    // The success block reads the store and must already find t-2 there. The failure block is
    // null.
    client()->POST(
        "version/update", parameters,
        [&](const net::DataTaskPtr&, const fnd::Value&) {
            seen = defaults().objectForKey(cacheKey("version/update", parameters));
            done = true;
        },
        nullptr);
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(seen, fnd::Value("t-2"));
}

TEST_F(JWHTTPSessionManagerTest, TokenRulesOfTheOtherCases) {
    fnd::Value parameters = dict({{"page", 1}});
    std::string key = cacheKey("version/update", parameters);

    // A success without a token removes the stored one.
    defaults().setObject("old", key);
    // A success whose cacheToken is null removes the "old" token.
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", fnd::Value::null()}})));
    post("version/update", parameters);
    EXPECT_TRUE(defaults().objectForKey(key).isNil());

    // A POST without a success block stores nothing.
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", "unseen"}})));
    auto outcome = std::make_shared<CallOutcome>();
    // Without a success block nothing is stored, even though the reply has a token. Waiting until
    // the server has seen the second request, then draining the main queue, lets any storing run
    // before the check.
    client()->POST("version/update", parameters, nullptr, failInto(outcome));
    waitFor([&] { return server().requests("version/update").count() == 2; });
    drainMainQueue();
    EXPECT_TRUE(defaults().objectForKey(key).isNil());

    // Multipart and GET store nothing.
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", "multipart"}})));
    auto multipart = std::make_shared<CallOutcome>();
    client()->POST(
        "version/update", parameters, [](net::MultipartFormData&) {}, succeedInto(multipart), failInto(multipart));
    ASSERT_TRUE(waitForEnd(multipart, 0));
    EXPECT_TRUE(multipart->succeeded);
    server().setNextReply("version/update", replyWith(dict({{"cacheToken", "get"}})));
    auto get = std::make_shared<CallOutcome>();
    client()->GET("version/update", parameters, succeedInto(get), failInto(get));
    ASSERT_TRUE(waitForEnd(get, 0));
    EXPECT_TRUE(get->succeeded);
    EXPECT_TRUE(defaults().objectForKey(key).isNil());
}

TEST_F(JWHTTPSessionManagerTest, CacheKeysHashTheParametersAndKeepNoSecretInTheStore) {
    fnd::Value login = dict({{"uName", "13800138000"}, {"password", "123456"}});
    std::string key = cacheKey("up5/user/login", login);
    std::string json = R"({"uName":"13800138000","password":"123456"})";
    // Same shape and length as a SHA-256 name, stable within the installation…
    ASSERT_EQ(key.size(), std::string("up5/user/login__cacheToken").size() + 64);
    EXPECT_EQ(key, cacheKey("up5/user/login", login));
    // …but keyed by the installation's random key, so trying the 10^6
    // six-digit passwords through SHA-256 finds nothing.
    EXPECT_NE(key, "up5/user/login_" + sec::sha256Hex(json) + "_cacheToken");
    // The installation key is kept in the credential store as 64 characters, and it is the HMAC
    // key over the parameters' JSON text.
    auto installationKey = sec::CredentialStore::shared().get("cacheTokenKey");
    ASSERT_TRUE(installationKey);
    EXPECT_EQ(installationKey->size(), 64u);
    EXPECT_EQ(key, "up5/user/login_" + sec::hmacSha256Hex(*installationKey, json) + "_cacheToken");
    // Key order matters, as the JSON text differs.
    EXPECT_NE(cacheKey("p", dict({{"a", 1}, {"b", 2}})), cacheKey("p", dict({{"b", 2}, {"a", 1}})));

    // After a real login POST and a sync, the token sits under the hashed key, and no key in the
    // store contains the password text.
    server().setNextReply("up5/user/login", replyWith(dict({{"respCode", "000"}, {"cacheToken", "lt"}})));
    post("up5/user/login", login);
    defaults().synchronize();
    EXPECT_EQ(defaults().objectForKey(key), fnd::Value("lt"));
    for (const auto& entry : defaults().dictionaryRepresentation()) {
        EXPECT_EQ(entry.first.find("123456"), std::string::npos) << entry.first;
    }
}

}  // namespace
