// The one request helper against the sample server: both roads' success
// codes, refusals by way of the error-code handler, unreadable replies,
// data of the wrong shape, transport failures, owners gone before the
// reply, and the in-flight count tests wait on.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/JWHTTPSessionManagerError.h"
#include "core/QXHttpObject.h"
#include "core/ServerRequest.h"
#include "tests/support/ServerAccessTest.h"
#include "tests/support/ValueDict.h"

namespace {

using qd::test::SampleReply;
using Road = ServerRequest::Road;
using Kind = ServerError::Kind;

using qd::test::dict;

// A reply that is exactly this JSON value, with nothing completed by the server.
SampleReply exactly(fnd::Value json) {
    SampleReply reply;
    reply.json = std::move(json);
    return reply;
}

// Only labels traces, so a failing row shows which road it ran on.
const char* roadName(Road road) { return road == Road::Client ? "client road" : "old-style road"; }

class ServerRequestTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        // As the application's error-code handler does: the reply goes back to the caller.
        if (errorRoad) errorRoad->handBack = true;
    }

    // Sends the request and waits until its callback ran.
    std::optional<ServerAnswer> send(const ServerRequest& request) {
        // The first check shows the callback never runs synchronously inside send. The second
        // waits for the asynchronous answer and names the path if the wait fails.
        std::optional<ServerAnswer> answer;
        request.send([&answer](const ServerAnswer& given) { answer.emplace(given); });
        EXPECT_FALSE(answer) << "answered inside the call";
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); })) << request.path;
        return answer;
    }
};

// On both roads, text 000 and integer 0 succeed. Text 0 succeeds only on the old-style road. Text
// 958 and integer 1 are refused on both roads, and they pass through the error-code handler first.
TEST_F(ServerRequestTest, EachRoadAcceptsItsOwnSuccessCodesAndRefusesTheRest) {
    struct Row {
        fnd::Value code;
        bool clientAccepts;
        bool oldStyleAccepts;
        bool byErrorRoad;  // a non-zero integer code goes to the error-code handler first
    } rows[] = {
        {"000", true, true, false},  {fnd::Value(0), true, true, false},  {"0", false, true, false},
        {"958", false, false, true}, {fnd::Value(1), false, false, true},
    };
    for (Road road : {Road::Client, Road::OldStyle}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(roadName(road)) + " code " + row.code.description());
            // Comparing the model count before and after each row shows which replies the handler
            // saw, without clearing its history.
            std::size_t before = errorRoad->models.size();
            server().setNextReply(
                "ad/info",
                exactly(dict({{"respCode", row.code}, {"respDesc", "服务器的话"}, {"data", dict({{"id", 7}})}})));
            auto answer = send(ServerRequest{"ad/info", dict({{"id", 7}}), road});
            ASSERT_TRUE(answer);
            EXPECT_EQ(errorRoad->models.size(), before + (row.byErrorRoad ? 1 : 0));
            bool accepts = road == Road::Client ? row.clientAccepts : row.oldStyleAccepts;
            // Converting the answer to bool separates success from error. For a refusal the code
            // is the reply's integer value, so text 0 on the client road gives code 0 and text 958
            // gives 958.
            ASSERT_EQ(static_cast<bool>(*answer), accepts);
            if (accepts) {
                EXPECT_EQ((*answer)->data()["id"].integerValue(), 7);
                EXPECT_EQ((*answer)->respDesc(), "服务器的话");
            } else {
                const ServerError& error = answer->error();
                EXPECT_EQ(error.kind, Kind::Refused);
                EXPECT_TRUE(error.refused());
                EXPECT_EQ(error.code(), row.code.integerValue());
                EXPECT_EQ(error.respDesc(), "服务器的话");
                // textOr prefers the server's text to the fallback whenever the reply carried one.
                EXPECT_EQ(error.textOr("备用"), "服务器的话");
                // The envelope of a refusal is made from its reply.
                EXPECT_EQ(QXHttpObject::initWithAnswer(*answer)->respDesc, fnd::Value("服务器的话"));
            }
        }
    }
}

// Only text 0 varies, on the road these requests use by default. It is accepted like 000 on
// editPass, reg, editRead and suggestion, and refused on listMsg and editInfo; 958 is refused
// everywhere.
TEST_F(ServerRequestTest, FourClientPathsTakeAnyZeroCodeAndTheOthersKeepTheirRoadsRule) {
    struct Row {
        const char* path;
        bool acceptsZeroText;
    } rows[] = {
        {"user/editPass", true}, {"user/reg", true},        {"sysmsg/editRead", true},
        {"suggestion", true},    {"sysmsg/listMsg", false}, {"user/editInfo", false},
    };
    for (const auto& row : rows) {
        for (const fnd::Value& code : {fnd::Value("0"), fnd::Value("000"), fnd::Value("958")}) {
            SCOPED_TRACE(std::string(row.path) + " code " + code.description());
            server().setNextReply(row.path, exactly(dict({{"respCode", code}, {"respDesc", "修改成功"}})));
            auto answer = send(ServerRequest{row.path, dict({{"id", 8}})});
            ASSERT_TRUE(answer);
            // 000 always succeeds, 0 only on the four listed paths, and 958 never.
            const bool accepts = code.text() == "000" || (code.text() == "0" && row.acceptsZeroText);
            ASSERT_EQ(static_cast<bool>(*answer), accepts);
            if (accepts) EXPECT_EQ((*answer)->respDesc(), "修改成功");
            else EXPECT_EQ(answer->error().kind, Kind::Refused);
        }
    }
}

TEST_F(ServerRequestTest, TheRoadsSendTheirOwnForms) {
    // The client road encrypts the binding paths; the old-style road, with its absolute address, never does.
    for (Road road : {Road::Client, Road::OldStyle}) {
        SCOPED_TRACE(roadName(road));
        server().setNextReply("up5/user/bind", SampleReply::withBody(dict({{"respDesc", "绑定成功"}})));
        auto answer = send(ServerRequest{"up5/user/bind", dict({{"telphone", "13800138000"}}), road});
        ASSERT_TRUE(answer && *answer);
        EXPECT_EQ((*answer)->respDesc(), "绑定成功");
        fnd::Value request = lastRequest("up5/user/bind");
        // The sample server records the encrypted flag as true only for the client road, while the
        // decoded data is the same on both roads.
        EXPECT_EQ(request["encrypted"].boolValue(), road == Road::Client);
        EXPECT_EQ(request["data"], dict({{"telphone", "13800138000"}}));
    }
    // Parameters that cannot be written go as "{}" on the old-style road.
    auto answer = send(ServerRequest{"ad/info", fnd::Value(), Road::OldStyle});
    ASSERT_TRUE(answer);
    EXPECT_EQ(lastRequest("ad/info")["dataText"].stringValue(), "{}");
}

// A missing respCode, text, a fraction and a top-level array all fail as BadReply, and the stopped
// server fails with the transport code. None of them reach the error-code handler.
TEST_F(ServerRequestTest, UnreadableRepliesAndTransportErrorsAreFailures) {
    struct Row {
        const char* name;
        SampleReply reply;
        long code;
    } rows[] = {
        {"no respCode", exactly(dict({{"respDesc", "ok"}, {"data", dict({})}})), jwerror::BadReply},
        {"respCode not a number", exactly(dict({{"respCode", "ok"}, {"respDesc", "ok"}})), jwerror::BadReply},
        {"respCode a fraction", exactly(dict({{"respCode", 0.5}})), jwerror::BadReply},
        {"no object", exactly(fnd::Value::array({1, 2})), jwerror::BadReply},
        {"server down", serverDown(), net::urlerror::BadServerResponse},
    };
    for (Road road : {Road::Client, Road::OldStyle}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(roadName(road)) + ": " + row.name);
            std::size_t before = errorRoad->models.size();
            server().setNextReply("ad/info", row.reply);
            auto answer = send(ServerRequest{"ad/info", dict({}), road});
            ASSERT_TRUE(answer);
            ASSERT_FALSE(*answer);
            const ServerError& error = answer->error();
            EXPECT_EQ(error.kind, Kind::Failed);
            EXPECT_FALSE(error.refused());
            // A failure carries an underlying error whose code is what code() reports, and the
            // envelope shows that code as decimal text.
            ASSERT_TRUE(error.error);
            EXPECT_EQ(error.code(), row.code);
            // No server text: the caller's own wording is shown.
            EXPECT_EQ(error.respDesc(), "");
            EXPECT_EQ(error.textOr("请求异常！"), "请求异常！");
            EXPECT_EQ(errorRoad->models.size(), before);
            // The envelope of a failure carries the error's code.
            EXPECT_EQ(QXHttpObject::initWithAnswer(*answer)->respCode, fnd::Value(std::to_string(row.code)));
        }
    }
}

// Shape is checked after success. A 000 reply whose data is not the requested kind becomes
// Unexpected but keeps the whole reply, so its text stays readable. Text that looks like a list is
// still text.
TEST_F(ServerRequestTest, AcceptedDataOfTheWrongShapeIsUnexpected) {
    struct Row {
        const char* name;
        ServerRequest::Data expects;
        fnd::Value data;
        bool accepted;
    } rows[] = {
        {"dictionary asked, dictionary given", ServerRequest::Data::Dictionary, dict({{"id", 1}}), true},
        {"dictionary asked, list given", ServerRequest::Data::Dictionary, fnd::Value::array({1}), false},
        {"dictionary asked, none given", ServerRequest::Data::Dictionary, fnd::Value(), false},
        {"list asked, list given", ServerRequest::Data::Array, fnd::Value::array({}), true},
        {"list asked, text given", ServerRequest::Data::Array, "[]", false},
        {"anything, text given", ServerRequest::Data::Anything, "text", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fnd::Dictionary body{{"respCode", "000"}, {"respDesc", "好"}};
        // A nil value leaves the data key out of the body, so the none-given row tests a missing
        // key.
        if (!row.data.isNil()) body.set("data", row.data);
        server().setNextReply("ad/info", exactly(fnd::Value(body)));
        auto answer = send(ServerRequest{"ad/info", dict({}), Road::Client, row.expects});
        ASSERT_TRUE(answer);
        ASSERT_EQ(static_cast<bool>(*answer), row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(answer->error().kind, Kind::Unexpected);
            EXPECT_EQ(answer->error().reply["respDesc"].stringValue(), "好");
        }
    }
}

TEST_F(ServerRequestTest, AnOwnerGoneBeforeTheReplyIsNotCalledAndTheRequestLands) {
    // Deriving from enable_shared_from_this lets a weak reference be formed from the raw pointer
    // given to the second send.
    struct Owner : std::enable_shared_from_this<Owner> {
        int answers = 0;
        void answered(const ServerAnswer&) { ++answers; }
    };
    server().setNextReplies("ad/info", {SampleReply::withBody(dict({})), SampleReply::withBody(dict({}))});
    auto owner = std::make_shared<Owner>();
    int calls = 0;
    // Two owner forms are used: a shared pointer with a no-argument callback, and a raw pointer
    // with a member function.
    ServerRequest{"ad/info", dict({{"id", 1}})}.send(owner, [&calls] { ++calls; });
    ServerRequest{"ad/info", dict({{"id", 1}})}.send(owner.get(), &Owner::answered);
    // Both requests are counted as in flight as soon as they are sent, before either reply.
    EXPECT_EQ(ServerRequest::inFlight(), 2);
    std::weak_ptr<Owner> gone = owner;
    // Drops the last strong reference while both replies are still pending.
    owner.reset();
    ASSERT_TRUE(gone.expired());

    ASSERT_TRUE(waitFor([] { return networkIdle(); }));
    // The callback stayed silent, yet both requests reached the server and the count still drained
    // to idle.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server().requests("ad/info").count(), 2u);
}

// The count falls only after the callback returns. So it still reads 1 inside the callback, and
// networkIdle turning true means the callback's side effects are done.
TEST_F(ServerRequestTest, TheInFlightCountFallsOnlyOnceTheCallbackRan) {
    ASSERT_EQ(ServerRequest::inFlight(), 0);
    auto owner = std::make_shared<int>(0);
    int countDuringCallback = -1;
    server().setNextReply("ad/info", SampleReply::withBody(dict({{"data", dict({{"id", 1}})}})));
    ServerRequest{"ad/info", dict({{"id", 1}})}.send(owner, [&](const ServerAnswer& answer) {
        EXPECT_TRUE(answer);
        countDuringCallback = ServerRequest::inFlight();
        *owner = 1;
    });
    EXPECT_EQ(ServerRequest::inFlight(), 1);
    EXPECT_FALSE(networkIdle());
    ASSERT_TRUE(waitFor([] { return networkIdle(); }));
    // Idle means the callback's work is done.
    EXPECT_EQ(*owner, 1);
    EXPECT_EQ(countDuringCallback, 1);

    // A refusal the error-code handler keeps without handing it back lands
    // when the handler lets it go; a test waiting for idle is not left hanging.
    errorRoad->handBack = false;
    server().setNextReply("ad/info", SampleReply::withBody(dict({{"respCode", "958"}})));
    bool called = false;
    std::size_t before = errorRoad->models.size();
    ServerRequest{"ad/info", dict({{"id", 1}})}.send([&called](const ServerAnswer&) { called = true; });
    ASSERT_TRUE(waitFor([&] { return errorRoad->models.size() == before + 1; }));
    drainMainQueue();
    // Even after the handler took the model and the main queue drained, the request is still
    // counted. Clearing the models releases it: the count falls to 0 at once and the plain
    // callback is never called.
    EXPECT_EQ(ServerRequest::inFlight(), 1);
    errorRoad->models.clear();
    EXPECT_EQ(ServerRequest::inFlight(), 0);
    EXPECT_FALSE(called);
}

// A sender that waits on its answer whatever happens (a hand-in) hears once:
// the reply when it comes back, a failure when the error-code handler keeps it.
TEST_F(ServerRequestTest, AnAnswerAwaitedEvenIfLostComesOnceAndAsAFailureWhenTheReplyIsKept) {
    // Records true for success, nullopt for a failure and false for a refusal, so a kept reply can
    // be told apart from one handed back.
    std::vector<std::optional<bool>> heard;
    auto listen = [&heard] {
        return ServerRequest::answeredEvenIfLost([&heard](const ServerAnswer& answer) {
            heard.emplace_back(answer ? std::optional<bool>(true)
                                      : (answer.error().failed() ? std::nullopt : std::optional<bool>(false)));
        });
    };
    server().setNextReply("ad/info", SampleReply::withBody(dict({{"data", dict({{"id", 1}})}})));
    // The success reply must be heard exactly once, even after the main queue drains.
    ServerRequest{"ad/info", dict({{"id", 1}})}.send(listen());
    ASSERT_TRUE(waitFor([] { return networkIdle(); }));
    drainMainQueue();
    ASSERT_EQ(heard, (std::vector<std::optional<bool>>{true})) << "the reply, once";

    errorRoad->handBack = false;
    server().setNextReply("ad/info", SampleReply::withBody(dict({{"respCode", "958"}})));
    const std::size_t before = errorRoad->models.size();
    ServerRequest{"ad/info", dict({{"id", 1}})}.send(listen());
    ASSERT_TRUE(waitFor([&] { return errorRoad->models.size() == before + 1; }));
    drainMainQueue();
    EXPECT_EQ(heard.size(), 1u) << "nothing while the handler keeps the reply";
    // Clearing releases the kept reply, but the failure is posted to the main queue. It is heard
    // only on the next drain, and only once.
    errorRoad->models.clear();
    EXPECT_EQ(heard.size(), 1u) << "never inside the letting go";
    drainMainQueue();
    EXPECT_EQ(heard, (std::vector<std::optional<bool>>{true, std::nullopt})) << "then a failure, once";
}

TEST_F(ServerRequestTest, AMultipartPostSendsItsFieldsPlainBesideTheParts) {
    server().setNextReply("suggestion", SampleReply::withBody(dict({{"respDesc", "感谢反馈"}})));
    ServerRequest feedback{"suggestion", dict({{"content", "题目有错"}})};
    // The file part is added beside the plain fields. The server records it under files, and the
    // content field arrives directly rather than inside a data key.
    feedback.parts = [](net::MultipartFormData& form) {
        form.appendPartWithFileData(fnd::Data{'p', 'n', 'g'}, "files[]", "a.png", "image/png");
    };
    auto answer = send(feedback);
    ASSERT_TRUE(answer && *answer);
    fnd::Value request = lastRequest("suggestion");
    EXPECT_EQ(request["files"].count(), 1u);
    EXPECT_EQ(request["fields"]["content"].stringValue(), "题目有错");
    EXPECT_TRUE(request["fields"]["data"].isNil());
}

}  // namespace
