// A candidate follows the home screen's banner of the running online mock:
// the loading box while the mock is fetched by its id, then the mock's
// details; followed again while the server refuses, the banner gives the
// toast "请求详情数据失败" and leaves the candidate on the home screen.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
#include <gtest/gtest.h>

#include <cairo.h>

#include <set>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleReply;
using qd::test::SampleServer;

// How many distinct colours a PNG holds (0 when it does not decode): a
// blank or unreadable snapshot has one or none.
std::size_t colourCount(const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    std::set<std::uint32_t> colours;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; y += 2) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; x += 2) colours.insert(row[x]);
        }
    }
    cairo_surface_destroy(surface);
    return colours.size();
}

class OnlineMockLinkTest : public qd::test::PlatformTest {};

TEST_F(OnlineMockLinkTest, AHomeBannerOpensTheMockByItsIdOrSaysTheDetailsCouldNotBeHad) {
    SampleServer server;
    AppRun app(home(), server);
    // The first fetch answers late enough to see its loading box; the second is refused.
    SampleReply refused =
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "2004"}, {"respDesc", "该模考不存在或已下线"}}));
    server.setNextReplies("onlineExam/info", {SampleReply::slow(2.0), refused});
    const std::string banner = "省考模考大赛火热报名中";
    std::string steps = AppRun::logInSteps() + "expect \"" + banner + "\" 40\n" + app.snapshotStep("mock-link-home") +
                        "tap #homeBanner\nexpect \"正在加载...\" 5\n" + app.snapshotStep("mock-link-loading") +
                        "expect \"2027省考联考行测冲刺模考\" 10\nexpect-not \"正在加载...\" 5\nexpect-idle 15\n" +
                        app.snapshotStep("mock-link-details") + "key escape\nexpect \"" + banner + "\" 40\n" +
                        "tap #homeBanner\nexpect \"请求详情数据失败\" 10\n" + app.snapshotStep("mock-link-refused") +
                        "expect-not \"请求详情数据失败\" 5\nexpect #homeBanner 1\nquit\n";
    ASSERT_EQ(app.runScript(steps, 240), 0) << app.logText();

    fnd::Value asked = server.requests("onlineExam/info");
    ASSERT_EQ(asked.count(), 2u);
    EXPECT_EQ(asked.at(0)["data"]["subjectInfoId"], fnd::Value(41017));
    EXPECT_EQ(asked.at(1)["data"]["subjectInfoId"], fnd::Value(41017));
    for (const char* shot : {"mock-link-loading", "mock-link-details", "mock-link-refused"})
        EXPECT_GT(colourCount(app.snapshotFolder() / (std::string(shot) + ".png")), 4u) << shot;
}

}  // namespace
