// The fixture of the HTTP platform tests: a clean platform, a loopback
// server, a session manager whose base URL is the server's "qxapp_server/",
// and a record of how each request ended.
#pragma once

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/net/SessionManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {

struct Outcome {
    int successes = 0;
    int failures = 0;
    bool allOnMainThread = true;
    fnd::Value reply;
    net::ErrorPtr error;
    net::DataTaskPtr task;

    bool ended() const { return successes + failures > 0; }
};

class NetTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        server = std::make_unique<LoopbackHttpServer>();
        manager = std::make_shared<net::SessionManager>(server->urlFor("qxapp_server"));
    }
    void TearDown() override {
        manager.reset();
        server.reset();
        PlatformTest::TearDown();
    }

    // Waits in real time for work the transport hands back.
    static bool waitFor(const std::function<bool()>& condition, double seconds = 10.0) {
        return fnd::RunLoop::main().runUntil(condition, seconds);
    }
    static bool waitFor(const std::shared_ptr<Outcome>& outcome) {
        return waitFor([&] { return outcome->ended(); });
    }
    // Lets the run loop work for a while, for a check that nothing more happens.
    static void settle(double seconds = 0.5) { fnd::RunLoop::main().runFor(seconds); }

    static net::SessionManager::Success success(const std::shared_ptr<Outcome>& outcome) {
        return [outcome](const net::DataTaskPtr& task, const fnd::Value& reply) {
            outcome->reply = reply;
            note(*outcome, task, outcome->successes);
        };
    }
    static net::SessionManager::Failure failure(const std::shared_ptr<Outcome>& outcome) {
        return [outcome](const net::DataTaskPtr& task, const net::ErrorPtr& error) {
            outcome->error = error;
            note(*outcome, task, outcome->failures);
        };
    }
    static void note(Outcome& outcome, const net::DataTaskPtr& task, int& counter) {
        ++counter;
        outcome.allOnMainThread = outcome.allOnMainThread && fnd::isMainThread();
        outcome.task = task;
    }
    // Posts and waits for the end.
    std::shared_ptr<Outcome> post(std::string_view path, const fnd::Value& parameters = {}) {
        auto outcome = std::make_shared<Outcome>();
        manager->POST(path, parameters, success(outcome), failure(outcome));
        EXPECT_TRUE(waitFor(outcome));
        return outcome;
    }

    std::unique_ptr<LoopbackHttpServer> server;
    std::shared_ptr<net::SessionManager> manager;
};

}  // namespace qd::test
