// The in-app web pages and the region chooser end to end: the executable,
// headless, against the sample server, driven by tests/app/scripts/web/.
// Links inside pages are tapped where the page draws them (nothing else on
// screen names them).
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/FileUtil.h"
#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

constexpr const char* kDeviceId = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";

class WebPagesRunTest : public qd::test::PlatformTest {};

TEST_F(WebPagesRunTest, BrowserPagesAgreementAndRegions) {
    SampleServer server;
    AppRun run(home() / "run", server);
    // The installation's identifier, known to the test so the script can
    // expect the client information whole.
    ASSERT_TRUE(fnd::writeFileAtomically(run.appHome() / "Library" / "DeviceIdentifier", kDeviceId, true));
    const std::string site = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    const std::string shots = run.snapshotFolder().string();
    std::string steps =
        AppRun::logInSteps() + scriptFile("web/pages", {{"shots", shots},
                                                        {"api", server.baseUrl()},
                                                        {"site", site},
                                                        {"nextLink", "160,299"},
                                                        {"lessonsLink", "160,382"},
                                                        {"info", std::string("(null)|") + kDeviceId + "|100|2.8"}});
    ASSERT_EQ(run.runScript(steps, 300), 0) << run.logText();
    ASSERT_EQ(run.runScript(scriptFile("web/agreement", {{"shots", shots}}), 300), 0) << run.logText();
    EXPECT_EQ(server.requests("/beforereg").count(), 1u);
    const fnd::Value pages = server.requests("/clientinfo");
    ASSERT_EQ(pages.count(), 1u);
    EXPECT_EQ(pages.array().front()["headers"]["webviewtype"], fnd::Value("ios-webview"));
    EXPECT_TRUE(pages.array().front()["headers"]["cookie"].isNil()) << "no session cookie stored";

    ASSERT_EQ(run.runScript(scriptFile("web/regions", {{"shots", shots}}), 300), 0) << run.logText();
    ASSERT_EQ(run.runScript(scriptFile("web/regions-again", {{"shots", shots}}), 300), 0) << run.logText();
}

}  // namespace
