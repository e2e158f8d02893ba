/*
 * Tests the session manager against the loopback server. It covers how requests are built
 * (persistent and per-request headers, form, query and multipart bodies, URL resolution) and how
 * replies are judged (JSON content types, null stripping, rejections, raw bytes). It also covers
 * transport behaviour: timeouts, cancelling, cookies, the plain-HTTP host list and an option
 * libcurl refuses. Most cases post through the fixture, wait for one callback, then compare what
 * the server recorded with what the callbacks and the task saw. The form encoder is checked on its
 * own at the end.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/security/PercentEncoding.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/URL.h"
#include "tests/platform/net/NetTestFixture.h"

namespace qd::test {
namespace {

using Reply = LoopbackHttpServer::Reply;

// Only the body is set. The defaults give the 200 and application/json the first test checks on
// the task's response.
Reply jsonReply(std::string body) {
    Reply reply;
    reply.body = std::move(body);
    return reply;
}

TEST_F(NetTest, PostCarriesPersistentHeadersAndAnEncodedFormBody) {
    server->setReply("/qxapp_server/user/login", jsonReply(R"({"respCode":"000"})"));
    // setValue takes the value first and the header name second.
    auto& headers = *manager->requestSerializer;
    headers.setValue("2", "platform");
    headers.setValue("", "cacheToken");  // an empty value is still sent
    headers.setValue("stale", "userToken");
    headers.setValue(fnd::Value(), "userToken");  // nothing removes it
    // A value holding CR LF is not sent at all, so neither device_id nor the injected line reaches
    // the server.
    headers.setValue("a\r\nX-Injected: 1", "device_id");
    // The data holds characters form encoding must escape: space, &, =, +, % and non-ASCII text.
    const std::string data = R"({"uName":"考生 a&b=c+d%","n":1})";

    auto outcome = std::make_shared<Outcome>();
    auto task = manager->POST("user/login", fnd::Dictionary{{"data", data}}, success(outcome), failure(outcome));
    EXPECT_FALSE(outcome->ended()) << "callbacks never run inside the request call";
    // The activity count is 1 while the request is in flight and back to 0 once it ends.
    EXPECT_EQ(net::NetworkActivityIndicator::shared().activityCount(), 1);
    ASSERT_TRUE(waitFor(outcome));

    EXPECT_EQ(outcome->successes, 1);
    EXPECT_TRUE(outcome->allOnMainThread);
    EXPECT_EQ(outcome->reply["respCode"].text(), "000");
    EXPECT_EQ(net::NetworkActivityIndicator::shared().activityCount(), 0);
    ASSERT_EQ(server->requestCount(), 1u);
    auto request = server->requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/qxapp_server/user/login");
    EXPECT_EQ(request.header("platform"), "2");
    EXPECT_EQ(request.header("cacheToken"), "");
    EXPECT_FALSE(request.header("userToken"));
    EXPECT_FALSE(request.header("device_id"));
    EXPECT_FALSE(request.header("X-Injected"));
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request.body.find('+'), std::string::npos) << "blanks and plus signs are escaped: " << request.body;
    // Decoding the body must give back exactly the original data string.
    EXPECT_EQ(request.formFields(), (std::map<std::string, std::string>{{"data", data}}));

    // The task keeps the request as sent and the reply's status and headers.
    EXPECT_EQ(outcome->task, task);
    EXPECT_EQ(task->originalRequest().url, server->urlFor("qxapp_server/user/login"));
    EXPECT_EQ(task->originalRequest().headers.get("platform"), "2");
    // The body is "data=" followed by the same percent-encoding the security module exposes.
    EXPECT_EQ(task->originalRequest().body, "data=" + sec::percentEncode(data));
    ASSERT_TRUE(task->response());
    EXPECT_EQ(task->response()->statusCode, 200);
    EXPECT_EQ(task->response()->MIMEType(), "application/json");
}

TEST_F(NetTest, GetSendsTheParametersAsTheQuery) {
    server->setReply("/qxapp_server/search", jsonReply(R"([1,2])"));
    auto outcome = std::make_shared<Outcome>();
    // Array values repeat the key with "[]", and the query uses %20 for a space, %2F for a slash
    // and UTF-8 bytes for ü.
    manager->GET("search", fnd::Dictionary{{"q", "a b/ü"}, {"tags", fnd::Value::array({"x", "y"})}}, success(outcome),
                 failure(outcome));
    ASSERT_TRUE(waitFor(outcome));
    ASSERT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->reply.count(), 2u);
    auto request = server->requests().at(0);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.query, "q=a%20b%2F%C3%BC&tags%5B%5D=x&tags%5B%5D=y");
    // A GET sends its parameters only in the query, never in a body.
    EXPECT_TRUE(request.body.empty());
}

TEST(URLResolution, RelativePathsGoBelowTheBaseAndAbsoluteOnesStay) {
    // The trailing slash makes relative references go below qxapp_server instead of replacing it.
    std::string base = net::normalizedBaseURL("https://h.example/qxapp_server");
    EXPECT_EQ(base, "https://h.example/qxapp_server/");
    struct Case {
        const char* reference;
        const char* expected;
    };
    // "/root" replaces the whole path, "../up" climbs above the base folder, and "?q=1" keeps the
    // base path. Spaces and non-ASCII become escapes with lowercase hex, and absolute URLs pass
    // unchanged.
    const Case cases[] = {
        {"user/login", "https://h.example/qxapp_server/user/login"},
        {"/root", "https://h.example/root"},
        {"../up", "https://h.example/up"},
        {"?q=1", "https://h.example/qxapp_server/?q=1"},
        {"a b/考", "https://h.example/qxapp_server/a%20b/%e8%80%83"},
        {"https://other.example/ad/info?x=1", "https://other.example/ad/info?x=1"},
        {"http://127.0.0.1:8080/qxapp_server/up5/user/bind", "http://127.0.0.1:8080/qxapp_server/up5/user/bind"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(net::resolveURL(base, c.reference), std::string(c.expected)) << c.reference;
    }
}

TEST_F(NetTest, RelativeAndAbsolutePathsReachTheirResources) {
    post("version/update");
    // An absolute URL ignores the base, so this request lands outside qxapp_server.
    post(server->urlFor("elsewhere/ad/info"));
    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/qxapp_server/version/update");
    EXPECT_EQ(requests[1].path, "/elsewhere/ad/info");
}

TEST_F(NetTest, RejectedRepliesGoToFailureWithCodeDomainAndText) {
    struct Case {
        const char* name;
        int status;
        const char* contentType;
        const char* body;
        long code;
    };
    // An HTML type is rejected even with valid JSON, a 500 is rejected whatever its body, and a
    // JSON type with a non-JSON body fails to parse.
    const Case cases[] = {
        {"html", 200, "text/html", R"({"respCode":"000"})", net::urlerror::CannotDecodeContentData},
        {"server_error", 500, "application/json", R"({"respCode":"000"})", net::urlerror::BadServerResponse},
        {"not_json", 200, "application/json", "<html>oops</html>", net::urlerror::CannotParseResponse},
    };
    for (const auto& c : cases) {
        server->setReply(std::string("/qxapp_server/") + c.name, Reply{c.status, c.contentType, c.body, {}, 0});
        auto outcome = post(c.name);
        EXPECT_EQ(outcome->successes, 0) << c.name;
        ASSERT_EQ(outcome->failures, 1) << c.name;
        EXPECT_TRUE(outcome->allOnMainThread);
        EXPECT_EQ(outcome->error->domain(), net::kResponseSerializationErrorDomain) << c.name;
        EXPECT_EQ(outcome->error->code(), c.code) << c.name;
        EXPECT_FALSE(outcome->error->localizedDescription().empty());
        ASSERT_TRUE(outcome->task->response()) << "a rejected reply is still the task's response";
        EXPECT_EQ(outcome->task->response()->statusCode, c.status);
    }
}

TEST_F(NetTest, EveryJsonContentTypeIsAccepted) {
    // The type check ignores letter case and parameters such as charset.
    for (const char* type : {"application/json", "text/json", "text/javascript", "Application/JSON; charset=UTF-8"}) {
        server->setReply("/qxapp_server/typed", Reply{200, type, R"({"ok":1})", {}, 0});
        auto outcome = post("typed");
        EXPECT_EQ(outcome->successes, 1) << type;
        EXPECT_EQ(outcome->reply["ok"].integerValue(), 1) << type;
    }
}

TEST_F(NetTest, NullValuedKeysVanishAtEveryDepthWhileArrayElementsStay) {
    // Null-valued object keys are removed at every depth, but null array elements stay, and an
    // object emptied this way stays as {}.
    server->setReply("/qxapp_server/nulls",
                     jsonReply(R"({"a":null,"b":{"c":null,"d":[{"e":null,"f":1},null,[{"g":null}]]},"h":"x"})"));
    auto outcome = post("nulls");
    ASSERT_EQ(outcome->successes, 1);
    EXPECT_EQ(fnd::json::write(outcome->reply), R"({"b":{"d":[{"f":1},null,[{}]]},"h":"x"})");
}

TEST_F(NetTest, RawDataSerializerHandsOverTheBytes) {
    // The raw serializer replaces the JSON one: an HTML type is accepted, and the bytes, control
    // bytes included, come through unchanged.
    manager->responseSerializer = std::make_shared<net::HTTPResponseSerializer>();
    server->setReply("/qxapp_server/raw", Reply{200, "text/html", "<b>\x01\x02</b>", {}, 0});
    auto outcome = post("raw");
    ASSERT_EQ(outcome->successes, 1);
    const auto& data = outcome->reply.data();
    EXPECT_EQ(std::string(data.begin(), data.end()), "<b>\x01\x02</b>");
}

TEST_F(NetTest, ASlowReplyTimesOut) {
    // The reply is held back 30 s against a 0.3 s timeout, so the transport gives up long before
    // it.
    server->setReply("/qxapp_server/slow", Reply{200, "application/json", "{}", {}, 30.0});
    manager->requestSerializer->timeoutInterval = 0.3;
    auto outcome = post("slow");
    ASSERT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error->domain(), net::kURLErrorDomain);
    EXPECT_EQ(outcome->error->code(), net::urlerror::TimedOut);
    EXPECT_EQ(outcome->error->localizedDescription(), "请求超时。");
    // A timed-out task has no response, unlike a rejected reply.
    EXPECT_FALSE(outcome->task->response());
}

TEST_F(NetTest, MultipartCarriesFieldsAndFilePartsWithTheirContentTypes) {
    auto picture = home() / "Documents" / "123.jpg";
    // The length 12 is given explicitly so the embedded NUL byte stays in the file.
    ASSERT_TRUE(fnd::writeFileAtomically(picture, std::string("\xFF\xD8jpeg\0bytes", 12)));
    server->setReply("/qxapp_server/user/uploadUserIcon", jsonReply(R"({"respCode":"000"})"));

    net::ErrorPtr missingFileError;
    auto outcome = std::make_shared<Outcome>();
    manager->POST(
        "user/uploadUserIcon", fnd::Dictionary{{"userId", 12}, {"note", "头像"}},
        [&](net::MultipartFormData& form) {
            // Returns null on success. The part takes its file name from the path and its type,
            // image/jpeg, from the extension.
            EXPECT_FALSE(form.appendPartWithFileURL(picture, "file"));
            form.appendPartWithFileData({'P', 'N', 'G'}, "extra", "shot.png", "image/png");
            // A missing file yields FileDoesNotExist and adds no part, so the count below is two
            // fields plus two files.
            missingFileError = form.appendPartWithFileURL(home() / "missing.gif", "gone");
        },
        success(outcome), failure(outcome));
    ASSERT_TRUE(waitFor(outcome));
    ASSERT_EQ(outcome->successes, 1);
    ASSERT_TRUE(missingFileError);
    EXPECT_EQ(missingFileError->code(), net::urlerror::FileDoesNotExist);

    auto parts = server->requests().at(0).multipartParts();
    // The dictionary's fields come before the parts the block adds.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "userId");
    EXPECT_EQ(parts[0].body, "12");
    EXPECT_TRUE(parts[0].fileName.empty());
    EXPECT_EQ(parts[1].name, "note");
    EXPECT_EQ(parts[1].body, "头像");
    EXPECT_EQ(parts[2].name, "file");
    EXPECT_EQ(parts[2].fileName, "123.jpg");
    EXPECT_EQ(parts[2].contentType, "image/jpeg");
    EXPECT_EQ(parts[2].body, std::string("\xFF\xD8jpeg\0bytes", 12));
    EXPECT_EQ(parts[3].fileName, "shot.png");
    EXPECT_EQ(parts[3].contentType, "image/png");
    EXPECT_EQ(parts[3].body, "PNG");
}

TEST_F(NetTest, CookiesSetByAReplyGoBackUntilTheJarIsCleared) {
    Reply login = jsonReply("{}");
    // The session cookie the login reply sets must be sent back on the next request.
    login.headers = {{"Set-Cookie", "JSESSIONID=abc123; Path=/; HttpOnly"}};
    server->setReply("/qxapp_server/up5/user/login", login);

    post("up5/user/login");
    post("userInfo/info");
    auto cookies = net::HTTPCookieStorage::shared().cookies();
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0].name, "JSESSIONID");
    EXPECT_EQ(cookies[0].value, "abc123");

    net::HTTPCookieStorage::shared().deleteAllCookies();
    EXPECT_TRUE(net::HTTPCookieStorage::shared().cookies().empty());
    post("userInfo/info");

    auto requests = server->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].header("Cookie"));
    EXPECT_EQ(requests[1].header("Cookie"), "JSESSIONID=abc123");
    // After deleteAllCookies the jar is empty, so the third request carries no Cookie header.
    EXPECT_FALSE(requests[2].header("Cookie"));
}

TEST_F(NetTest, ACancelledTaskFailsOnceWithTheCancelCode) {
    server->setReply("/qxapp_server/slow", Reply{200, "application/json", "{}", {}, 0.3});
    auto outcome = std::make_shared<Outcome>();
    auto task = manager->POST("slow", {}, success(outcome), failure(outcome));
    // The task is listed by the manager while it is in flight.
    ASSERT_EQ(manager->tasks().size(), 1u);
    task->cancel();
    // A second cancel must not cause a second failure.
    task->cancel();
    EXPECT_FALSE(outcome->ended()) << "the failure runs later, not inside cancel";
    ASSERT_TRUE(waitFor(outcome));
    settle(0.8);  // past the moment the reply would have come

    EXPECT_EQ(outcome->successes, 0);
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error->code(), net::urlerror::Cancelled);
    // When cancelled, the task ends as Completed and leaves the manager's task list.
    EXPECT_EQ(task->state(), net::DataTask::State::Completed);
    EXPECT_TRUE(manager->tasks().empty());
    EXPECT_EQ(net::NetworkActivityIndicator::shared().activityCount(), 0);

    task->cancel();  // an ended task stays ended
    settle(0.1);
    EXPECT_EQ(outcome->failures, 1);
}

TEST_F(NetTest, PlainHttpIsRefusedForHostsNotListed) {
    fnd::Settings::shared().set("net.plainHttpHosts", fnd::Value::array({"localhost"}));
    auto outcome = post("version/update");
    ASSERT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error->domain(), net::kURLErrorDomain);
    EXPECT_EQ(outcome->error->code(), net::urlerror::SecureConnectionRequired);
    EXPECT_EQ(server->requestCount(), 0u);

    // A scheme other than HTTP(S) fails with UnsupportedURL.
    auto other = post("ftp://127.0.0.1/file");
    ASSERT_EQ(other->failures, 1);
    EXPECT_EQ(other->error->code(), net::urlerror::UnsupportedURL);
}

// Per-request options lay over the persistent headers for that request alone. A null value leaves
// a persistent field out of that request. The timeout defaults to 60 unless the options set one.
TEST_F(NetTest, RequestsMadeBackToBackEachCarryTheirOwnHeadersAndTimeOut) {
    server->setReply("/qxapp_server/a", jsonReply("{}"));
    server->setReply("/qxapp_server/b", jsonReply("{}"));
    manager->requestSerializer->setValue("shared", "platform");
    manager->requestSerializer->setValue("persistent", "userToken");
    net::RequestOptions first;
    first.setValue("token-a", "cacheToken").setValue("session=a", "Cookie");
    first.timeoutInterval = 5;
    net::RequestOptions second;
    second.setValue("token-b", "cacheToken").setValue(fnd::Value(), "userToken");

    auto a = std::make_shared<Outcome>();
    auto b = std::make_shared<Outcome>();
    auto taskA = manager->POST("a", {}, success(a), failure(a), first);
    auto taskB = manager->GET("b", {}, success(b), failure(b), second);
    ASSERT_TRUE(waitFor([&] { return a->ended() && b->ended(); }));
    ASSERT_EQ(server->requestCount(), 2u);

    std::map<std::string, LoopbackHttpServer::Request> byPath;
    // Requests are keyed by path without the query, because a GET may carry one.
    for (const auto& request : server->requests())
        byPath.emplace(request.path.substr(0, request.path.find('?')), request);
    const auto& sentA = byPath.at("/qxapp_server/a");
    const auto& sentB = byPath.at("/qxapp_server/b");
    EXPECT_EQ(sentA.header("cacheToken"), "token-a");
    EXPECT_EQ(sentA.header("Cookie"), "session=a");
    EXPECT_EQ(sentA.header("userToken"), "persistent");
    EXPECT_EQ(sentB.header("cacheToken"), "token-b");
    EXPECT_FALSE(sentB.header("Cookie"));
    EXPECT_FALSE(sentB.header("userToken")) << "nil leaves a persistent field out of this request only";
    EXPECT_EQ(sentA.header("platform"), "shared");
    EXPECT_EQ(sentB.header("platform"), "shared");
    EXPECT_EQ(taskA->originalRequest().timeoutInterval, 5);
    EXPECT_EQ(taskB->originalRequest().timeoutInterval, 60);

    // The serializer itself is as it was.
    EXPECT_FALSE(manager->requestSerializer->valueForHTTPHeaderField("cacheToken"));
    EXPECT_FALSE(manager->requestSerializer->valueForHTTPHeaderField("Cookie"));
    EXPECT_EQ(manager->requestSerializer->valueForHTTPHeaderField("userToken"), "persistent");
    EXPECT_EQ(manager->requestSerializer->timeoutInterval, 60);
}

TEST_F(NetTest, ATransferWhoseOptionLibcurlRefusesFailsBeforeSendingAndNamesTheOption) {
    // libcurl refuses a text option longer than its input limit (8 MB), here
    // the request method; the transfer must end with that reason instead of
    // running with curl's default method in its place.
    net::HTTPRequest request;
    // One character past 8,000,000, so libcurl refuses it when the option is set.
    request.method = std::string(8'000'001, 'X');
    request.url = server->urlFor("qxapp_server/user/login");
    auto outcome = std::make_shared<Outcome>();
    manager->dataTask(request, success(outcome), failure(outcome));
    ASSERT_TRUE(waitFor(outcome));
    ASSERT_EQ(outcome->failures, 1);
    EXPECT_TRUE(outcome->allOnMainThread);
    EXPECT_EQ(outcome->error->domain(), net::kURLErrorDomain);
    EXPECT_EQ(outcome->error->code(), net::urlerror::Unknown);
    // The transport message names the refused option, so the reason for the failure can be traced.
    const std::string message = outcome->error->userInfo()["transportMessage"].text();
    EXPECT_NE(message.find("CURLOPT_CUSTOMREQUEST"), std::string::npos) << message;
    EXPECT_EQ(server->requestCount(), 0u);
    // The activity count returns to 0 even though no transfer ran.
    EXPECT_EQ(net::NetworkActivityIndicator::shared().activityCount(), 0);

    server->setReply("/qxapp_server/user/login", jsonReply("{}"));
    EXPECT_EQ(post("user/login")->successes, 1) << "the next transfer runs";
}

TEST(FormEncoding, NestedValuesUseBracketNames) {
    fnd::Value parameters = fnd::Dictionary{{"a", fnd::Dictionary{{"b", 1}, {"c", true}}},
                                            {"l", fnd::Value::array({"x y", 2.5})},
                                            {"n", fnd::Value::null()}};
    // Nested keys become a[b], true becomes 1, arrays use l[], and a null value leaves a bare name
    // with no "=".
    EXPECT_EQ(net::form::encode(parameters), "a%5Bb%5D=1&a%5Bc%5D=1&l%5B%5D=x%20y&l%5B%5D=2.5&n");
    // A value that is not a dictionary encodes to an empty string.
    EXPECT_EQ(net::form::encode(fnd::Value("not a dictionary")), "");
}

}  // namespace
}  // namespace qd::test
