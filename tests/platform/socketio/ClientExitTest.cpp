// A chat client at the end of the process: whatever its engine still has to
// do must not reach the network layer's transport once the transport's
// static destructor has run. The process that exits is a child running
// only the hidden case below.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/socketio/Client.h"
#include "platform/socketio/Clockwork.h"
#include "tests/support/ChildRun.h"
#include "tests/support/SampleServer.h"

namespace {

constexpr const char* kOriginVariable = "QD_SIO_EXIT_ORIGIN";
constexpr int kPlannedExit = 7;  // not 0, 1 or 23 (tests/support/ChildRun.h)

// Waits until the engines' thread has passed what was given to it before:
// a marker lets go of its token when it has run, or when it was dropped.
void waitForTheClockwork() {
    std::mutex mutex;
    std::condition_variable passed;
    bool done = false;
    {
        std::shared_ptr<void> token(nullptr, [&](void*) {
            std::lock_guard lock(mutex);
            done = true;
            passed.notify_one();
        });
        sio::Clockwork::shared().post([token] {});
    }
    std::unique_lock lock(mutex);
    passed.wait(lock, [&] { return done; });
}

// Made before the transport, so destroyed after it at exit: the client it
// keeps is closed when the transport is gone already, as a client closed
// while the exit is under way may be.
struct LateHolder {
    sio::ClientPtr client;
    ~LateHolder() {
        client.reset();
        waitForTheClockwork();
    }
};

// The child's part: a connected client, still open when the process exits.
TEST(SocketIOClientExitChild, DISABLED_ConnectedClientClosedAfterTheTransport) {
    const char* origin = std::getenv(kOriginVariable);
    ASSERT_NE(origin, nullptr);
    fnd::RunLoop::main();
    static LateHolder holder;
    holder.client = sio::Client::create(origin, fnd::Dictionary{{"forcePolling", true}});
    bool connected = false;
    holder.client->on("connect", [&](const fnd::Array&) { connected = true; });
    holder.client->connect();
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return connected; }, 20.0));
    std::exit(kPlannedExit);
}

class SocketIOClientExitTest : public qd::test::SampleServerTest {};

TEST_F(SocketIOClientExitTest, AClientClosedWhileTheProcessExitsLeavesTheTransportAlone) {
    qd::test::ChildRun child =
        qd::test::runCaseInChild("SocketIOClientExitChild.DISABLED_ConnectedClientClosedAfterTheTransport",
                                 {std::string(kOriginVariable) + "=" + server().origin()});
    ASSERT_NE(child.status, -1) << "the child did not start";
    ASSERT_TRUE(WIFEXITED(child.status)) << "the child ended by signal " << WTERMSIG(child.status) << ":\n"
                                         << child.output;
    EXPECT_EQ(WEXITSTATUS(child.status), kPlannedExit) << child.output;
}

}  // namespace
