// The transport while the process exits: a transfer started by an exit
// handler that runs before the transport's destructor (the chat engines'
// thread winds down in one) is carried out with nothing of the transport
// gone. The process that exits is a child running only the hidden case.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/Transport.h"
#include "tests/support/ChildRun.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr const char* kURLVariable = "QD_TRANSPORT_EXIT_URL";
constexpr int kPlannedExit = 7;  // not 0, 1 or 23 (tests/support/ChildRun.h)

// A GET of the address, waited for on this thread; the status it got.
long fetch(const std::string& url) {
    static std::atomic<std::uint64_t> identifier{1};
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<long> status;
    net::HTTPRequest request;
    request.url = url;
    net::Transport::shared().start(identifier++, request, [&](net::TransferResult result) {
        std::lock_guard lock(mutex);
        status = result.response ? result.response->statusCode : 0;
        ended.notify_one();
    });
    std::unique_lock lock(mutex);
    ended.wait(lock, [&] { return status.has_value(); });
    return *status;
}

void fetchAtExit() {
    if (fetch(std::getenv(kURLVariable)) != 200) std::_Exit(3);
}

// The child's part: the exit handler is registered after the transport is
// made and before its first transfer, so it runs after whatever that
// transfer made and before the transport is destroyed.
TEST(TransportExitChild, DISABLED_TransferStartedByAnExitHandler) {
    ASSERT_NE(std::getenv(kURLVariable), nullptr);
    net::Transport::shared();
    std::atexit(fetchAtExit);
    ASSERT_EQ(fetch(std::getenv(kURLVariable)), 200);
    std::exit(kPlannedExit);
}

class TransportExitTest : public qd::test::PlatformTest {};

TEST_F(TransportExitTest, ATransferStartedWhileTheProcessExitsIsCarriedOut) {
    qd::test::LoopbackHttpServer server;
    server.setDefaultReply({});
    qd::test::ChildRun child = qd::test::runCaseInChild("TransportExitChild.DISABLED_TransferStartedByAnExitHandler",
                                                        {std::string(kURLVariable) + "=" + server.urlFor("ping")});
    ASSERT_NE(child.status, -1) << "the child did not start";
    ASSERT_TRUE(WIFEXITED(child.status)) << "the child ended by signal " << WTERMSIG(child.status) << ":\n"
                                         << child.output;
    EXPECT_EQ(WEXITSTATUS(child.status), kPlannedExit) << child.output;
    EXPECT_EQ(server.requestCount(), 2u);
}

}  // namespace
