// The advertisement's detail against the sample server: its title, the
// "ad/info" request with the advertisement's id, and the web view it adds:
// HTML for type 1, a page by address otherwise, none for a refusal.
#include <gtest/gtest.h>

#include "core/YVAdModel.h"
#include "platform/web/WebView.h"
#include "shell/YVAdViewController.h"
#include "tests/support/ServerAccessTest.h"

namespace {

class AdDetailTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        errorRoad->handBack = true;  // as the error-code handler hands replies back
    }
    std::shared_ptr<YVAdViewController> open(const fnd::Value& id) {
        auto detail = std::make_shared<YVAdViewController>();
        detail->adModel = YVAdModel::initWithDict(fnd::Dictionary{{"id", id}, {"title", "冲刺密训班"}});
        detail->loadViewIfNeeded();
        // The reply ends in a web view or on the error road.
        EXPECT_TRUE(waitFor([&] { return page(detail) || !errorRoad->models.empty(); }));
        drainMainQueue();
        drainMainQueue();
        return detail;
    }
    static std::shared_ptr<web::WebView> page(const std::shared_ptr<YVAdViewController>& detail) {
        for (const auto& view : detail->view()->subviews())
            if (auto web = std::dynamic_pointer_cast<web::WebView>(view)) return web;
        return nullptr;
    }
};

TEST_F(AdDetailTest, HtmlContentShowsInAWebViewUnderTheAdvertisementsTitle) {
    auto detail = open(3);
    EXPECT_EQ(detail->title, "冲刺密训班");
    EXPECT_EQ(lastRequest("ad/info")["data"]["id"], fnd::Value(3));
    auto web = page(detail);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->frame(), (ui::Rect{0, 0, 320, 480}));
    EXPECT_EQ(detail->adModel->type, fnd::Value("1"));
    EXPECT_NE(detail->adModel->content.stringValue().find("冲刺密训班"), std::string::npos);
}

TEST_F(AdDetailTest, OtherContentIsAnAddressLoadedAsAPage) {
    std::string address = server().url("web/second");
    server().setNextReply("ad/info",
                          qd::test::SampleReply::withBody(fnd::Dictionary{
                              {"respCode", "000"}, {"data", fnd::Dictionary{{"type", "2"}, {"content", address}}}}));
    auto detail = open(3);
    auto web = page(detail);
    ASSERT_TRUE(web);
    EXPECT_TRUE(waitFor([&] { return web->currentURL() == address; }, 30)) << web->currentURL();
}

TEST_F(AdDetailTest, ARefusalLeavesTheScreenEmpty) {
    auto detail = open(999);
    EXPECT_EQ(errorRoad->models.size(), 1u) << "the refusal took the error road";
    EXPECT_FALSE(page(detail));
    EXPECT_EQ(detail->title, "冲刺密训班");
}

}  // namespace
