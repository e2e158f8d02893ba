// Screens whose first load fails, in the application itself, headless,
// against the sample server (tests/app/scripts/failures/*.qds): the course
// page, the system messages and the question search, each first refused
// ("服务维护中请稍后") and then failed on the way (an HTML error page). Each
// time the screen says why and offers "重新加载", and never shows an empty
// or zero page as if that were the answer; the third try gets the server's
// own answer and shows it.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;
using qd::test::scriptFile;

SampleReply refusal() {
    return SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}, {"respDesc", "服务维护中请稍后"}});
}

SampleReply brokenPage() { return SampleReply::htmlPage(502, "<html><body>Bad Gateway</body></html>"); }

class FailedLoadsRunTest : public qd::test::PlatformTest {};

TEST_F(FailedLoadsRunTest, RefusedAndFailedLoadsSayWhyAndTryAgain) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"video-course-page", "sv/detail"},
        {"system-messages", "sysmsg/listMsg"},
        {"question-search", "/qx-search/search/query"},
    };
    SampleServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        AppRun run(home() / c.name, server);
        server.setNextReplies(c.path, {refusal(), brokenPage()});
        const std::string steps = AppRun::logInSteps() + scriptFile(std::string("failures/") + c.name,
                                                                    {{"shots", run.snapshotFolder().string()}});
        EXPECT_EQ(run.runScript(steps, 300), 0) << run.logText();
        EXPECT_EQ(server.requests(c.path).count(), 3u) << "refused, failed, answered";
    }
}

}  // namespace
