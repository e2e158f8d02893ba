// Base of suites that drive the application's HTTP client against the
// sample server: the client's base URL is the server's (plain http on
// loopback, set through the settings), the keys are the server's pair, the
// facade and the shared client start fresh, and a recorder stands where the
// error-code handler will be, so that the error road can be seen (and, when
// asked, the reply handed back as that handler does).
//
// Header-only: it needs the application core, which qd_testsupport does not
// link; test executables that use it link qd_core (directly or through a
// feature library).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JWHTTPSessionManager.h"
#include "core/QXUserErrorCodeHandleModel.h"
#include "core/ServerRequest.h"
#include "core/WQClient.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/mvc/Mediator.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/security/KeyStore.h"
#include "tests/support/SampleServer.h"

namespace qd::test {

// What one request ended with.
struct CallOutcome {
    bool succeeded = false;
    bool failed = false;
    fnd::Value reply;
    net::ErrorPtr error;
    net::DataTaskPtr task;
    bool done() const { return succeeded || failed; }
};
using CallOutcomePtr = std::shared_ptr<CallOutcome>;

// Stands in for the error-code handler: records each error-road model and,
// with `handBack`, calls its success block later on the UI thread.
class ErrorRoadRecorder : public mvc::Mediator {
public:
    std::vector<std::shared_ptr<QXUserErrorCodeHandleModel>> models;
    bool handBack = false;

    std::vector<std::string> listNotificationInterests() override { return {"kForRequestErrorCodeHandleNotification"}; }
    void handleNotification(const mvc::Notification& notification) override {
        auto model = notification.body().objectAs<QXUserErrorCodeHandleModel>();
        models.push_back(model);
        if (handBack && model && model->mCallback) {
            fnd::dispatchAsyncMain([model] { model->mCallback(model->task, model->responsObject); });
        }
    }
};

class ServerAccessTest : public SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        if (HasFatalFailure()) return;
        auto& settings = fnd::Settings::shared();
        settings.set("server.scheme", "http");
        settings.set("server.host", "127.0.0.1:" + std::to_string(server().port()));
        settings.set("security.keysFolder", server().keysDir().string());
        sec::KeyStore::shared().reset();
        net::HTTPCookieStorage::shared().deleteAllCookies();
        JWHTTPSessionManager::resetSharedManager();
        mvc::Facade::resetInstance();
        errorRoad = mvc::Mediator::withMediatorName<ErrorRoadRecorder>("ErrorRoadRecorder");
        WQClient::getInstance()->registerMediator(errorRoad);
    }

    void TearDown() override {
        // A reply still on its way belongs to this case: it lands here rather
        // than in the next case of the batch, or never (counted in flight for good).
        EXPECT_TRUE(waitFor(networkIdle, 30)) << "requests still in flight at the end of the case";
        JWHTTPSessionManager::resetSharedManager();
        mvc::Facade::resetInstance();
        sec::KeyStore::shared().reset();
        SampleServerTest::TearDown();
    }

    static std::shared_ptr<JWHTTPSessionManager> client() { return JWHTTPSessionManager::sharedManager(); }

    // Blocks that record into an outcome.
    static JWHTTPSessionManager::Success succeedInto(const CallOutcomePtr& outcome) {
        return [outcome](const net::DataTaskPtr& task, const fnd::Value& reply) {
            outcome->succeeded = true;
            outcome->reply = reply;
            outcome->task = task;
        };
    }
    static JWHTTPSessionManager::Failure failInto(const CallOutcomePtr& outcome) {
        return [outcome](const net::DataTaskPtr& task, const net::ErrorPtr& error) {
            outcome->failed = true;
            outcome->error = error;
            outcome->task = task;
        };
    }

    // Runs the UI loop until the condition holds (work of the transfer thread arrives meanwhile).
    static bool waitFor(const std::function<bool()>& condition, double seconds = 10) {
        return fnd::RunLoop::main().runUntil(condition, seconds);
    }
    // True once every data task of the session managers has delivered its
    // answer and every ServerRequest's callback has run (or was dropped).
    static bool networkIdle() {
        return net::NetworkActivityIndicator::shared().activityCount() == 0 && ServerRequest::inFlight() == 0;
    }
    // Runs what is queued on the UI thread now, without waiting for anything else.
    static void drainMainQueue() {
        bool drained = false;
        fnd::dispatchAsyncMain([&drained] { drained = true; });
        waitFor([&drained] { return drained; }, 5);
    }

    // Waits until the outcome is done or the error road was taken once more than `roadBefore`.
    bool waitForEnd(const CallOutcomePtr& outcome, std::size_t roadBefore) {
        bool ended = waitFor([&] { return outcome->done() || errorRoad->models.size() > roadBefore; });
        drainMainQueue();
        return ended;
    }

    // A form POST through the shared client, waited for.
    CallOutcomePtr post(const std::string& path, const fnd::Value& parameters = {}) {
        auto outcome = std::make_shared<CallOutcome>();
        std::size_t before = errorRoad->models.size();
        client()->POST(path, parameters, succeedInto(outcome), failInto(outcome));
        EXPECT_TRUE(waitForEnd(outcome, before)) << "no end for " << path;
        return outcome;
    }

    // A reply as from a server that is down: 503 with an HTML page.
    static SampleReply serverDown() { return SampleReply::htmlPage(503, "<html>down</html>"); }

    // The one recorded request of a path (the last one when there are several).
    fnd::Value lastRequest(const std::string& path) {
        fnd::Value all = server().requests(path);
        return all.count() ? all.at(all.count() - 1) : fnd::Value();
    }

    std::shared_ptr<ErrorRoadRecorder> errorRoad;
};

}  // namespace qd::test
