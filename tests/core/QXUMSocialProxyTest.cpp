// The share adapter against the share and analytics stand-ins: set-up from
// the settings, shares by type with the service's success and cancel, and
// the messages shown for them.
#include "core/QXUMSocialProxy.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/QXUMProxy.h"
#include "core/WQClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::ServiceResponse;
using services::ShareService;

class QXUMSocialProxyTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Silences logging during the test; TearDown clears the sink again.
        fnd::setLogSink([](std::string_view) {});
        share().reset();
        services::AnalyticsService::shared().reset();
        // Resetting the facade before registering keeps proxies from earlier tests from carrying
        // over.
        mvc::Facade::resetInstance();
        proxy = mvc::Proxy::withProxyName<QXUMSocialProxy>("QXUMSocialProxy");
        WQClient::getInstance()->registerProxy(proxy);
    }
    void TearDown() override {
        // The HUD is global, so dismissing it stops one test's message from being seen by the
        // next.
        ui::StatusHUD::dismiss();
        mvc::Facade::resetInstance();
        share().reset();
        fnd::setLogSink(nullptr);
        PlatformTest::TearDown();
    }
    static ShareService& share() { return ShareService::shared(); }

    // Shares with the type and notes the callback's responses.
    void shareWithType(long type, const std::string& content = "text") {
        // The link ends with the type, so each platform's stored link data can be traced back to
        // the share that set it.
        proxy->UMShareWithTypeWithCallback(type, screen, "http://link/" + std::to_string(type), "title", picture,
                                           content,
                                           [this](const ServiceResponse& r) { responses.push_back(r.responseCode); });
    }

    std::shared_ptr<QXUMSocialProxy> proxy;
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    ui::ImagePtr picture = ui::Image::imageWithColor(ui::Color::rgb255(1, 2, 3), {4, 4});
    std::vector<int> responses;
};

TEST_F(QXUMSocialProxyTest, SetUpGivesTheServicesTheKeyAndTheSettingsRegistrations) {
    WQClient::getInstance()->registerProxy(mvc::Proxy::withProxyName<QXUMProxy>("QXUMProxy"));
    WQClient::getInstance()->retrieveProxyAs<QXUMProxy>("QXUMProxy")->UMSetUp(fnd::Value());
    auto& settings = fnd::Settings::shared();
    const auto& config = share().configuration();
    EXPECT_EQ(config.appKey, settings.string("share.appKey"));
    EXPECT_EQ(config.hiddenPlatforms, (std::vector<std::string>{"qq", "qzone", "wxsession", "wxtimeline"}));
    EXPECT_EQ(config.qq.appId, settings.string("share.qq.appId"));
    EXPECT_EQ(config.qq.appKey, settings.string("share.qq.appKey"));
    EXPECT_EQ(config.qq.url, settings.string("share.defaultUrl"));
    EXPECT_EQ(config.weChat.appId, settings.string("wechat.appId"));
    EXPECT_EQ(config.weChat.appKey, settings.string("share.wechat.appSecret"));
    EXPECT_EQ(config.weChat.url, settings.string("share.defaultUrl"));
    EXPECT_EQ(config.sinaRedirectURL, settings.string("share.sinaRedirectUrl"));
    std::vector<std::string> shareCalls;
    for (const auto& call : share().calls()) shareCalls.push_back(call.name);
    // Each configuration call is expected once, in exactly this order.
    EXPECT_EQ(shareCalls,
              (std::vector<std::string>{"setAppKey", "hideNotInstallPlatforms", "setQQ", "openSinaSSO", "setWeChat"}));

    auto& analytics = services::AnalyticsService::shared();
    // at(0) throws if the analytics service was never started, which fails the test instead of
    // reading past the list.
    auto start = analytics.callsNamed("startWithAppkey").at(0).arguments;
    EXPECT_EQ(start["appKey"].stringValue(), config.appKey);
    EXPECT_EQ(start["reportPolicy"].integerValue(), 1);
    EXPECT_EQ(start["channelId"].stringValue(), "");
    EXPECT_EQ(analytics.appVersion(), "2.8");

    // The development values have the forms the real services expect.
    struct Form {
        const char* key;
        const char* pattern;
    };
    // regex_match needs the whole value to match, so any extra character in a development setting
    // fails its row.
    for (Form form : {Form{"share.appKey", "[0-9a-f]{24}"}, Form{"share.qq.appId", "[0-9]{10}"},
                      Form{"share.qq.appKey", "[A-Za-z0-9]{16}"}, Form{"wechat.appId", "wx[0-9a-f]{16}"},
                      Form{"share.wechat.appSecret", "[0-9a-f]{32}"}})
        EXPECT_TRUE(std::regex_match(settings.string(form.key), std::regex(form.pattern))) << form.key;
}

TEST_F(QXUMSocialProxyTest, EachTypeSharesToItsPlatform) {
    struct Case {
        long type;
        const char* platform;
        const char* content;  // what the platform receives as text
        bool linkData;
    };
    // Types 1 to 5 map to qq, wxsession, sina, qzone and wxtimeline. Only sina receives the link
    // as its text and gets no link data; the others get the given text plus the link and title.
    for (Case c :
         {Case{1, "qq", "text", true}, Case{2, "wxsession", "text", true}, Case{3, "sina", "http://link/3", false},
          Case{4, "qzone", "text", true}, Case{5, "wxtimeline", "text", true}}) {
        // Cleared per case so each type's single postSNS call is counted on its own.
        share().reset();
        shareWithType(c.type);
        auto posts = share().callsNamed("postSNS");
        ASSERT_EQ(posts.size(), 1u) << c.type;
        const auto& post = posts[0].arguments;
        EXPECT_EQ(post["platform"].stringValue(), c.platform);
        EXPECT_EQ(post["content"].stringValue(), c.content) << c.type;
        EXPECT_EQ(post["image"].object(), picture);
        EXPECT_EQ(post["presenter"].object(), screen);
        const ShareService::LinkData expected =
            c.linkData ? ShareService::LinkData{"http://link/" + std::to_string(c.type), "title"}
                       : ShareService::LinkData{};
        EXPECT_EQ(share().linkData(c.platform), expected) << c.type;
    }
}

TEST_F(QXUMSocialProxyTest, SuccessAndCancelShowTheirMessagesThenCallBack) {
    struct Case {
        int code;
        ui::StatusHUD::Kind kind;
        const char* message;
    };
    // scriptPost fixes the code the next post answers with. A cancel shows as an error with the
    // failure message, and the callback receives the raw code in both cases.
    for (Case c : {Case{services::kResponseSuccess, ui::StatusHUD::Kind::Success, "分享成功！"},
                   Case{services::kResponseCancel, ui::StatusHUD::Kind::Error, "分享失败！"}}) {
        ui::StatusHUD::dismiss();
        responses.clear();
        share().scriptPost(c.code);
        shareWithType(1);
        // The service's answer comes through the run loop, so the message and callback appear only
        // after advance(0).
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << "nothing shows before the service answers";
        advance(0);
        EXPECT_EQ(ui::StatusHUD::currentKind(), c.kind);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), c.message);
        EXPECT_EQ(responses, std::vector<int>{c.code});
    }
    // Without a callback the message still shows.
    share().scriptPost(services::kResponseCancel);
    // This overload takes no callback and here a null image.
    proxy->UMShareWithType(2, screen, "u", "t", nullptr, "c");
    advance(0);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "分享失败！");
}

TEST_F(QXUMSocialProxyTest, TypesOutsideOneToFiveShareNothing) {
    // 0, 6 and -1 all fall outside 1 to 5. advance(0) lets anything queued run before checking
    // that no call, answer or message came.
    for (long type : {0L, 6L, -1L}) shareWithType(type);
    advance(0);
    EXPECT_TRUE(share().calls().empty());
    EXPECT_TRUE(responses.empty());
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

// Link data is kept per platform across shares. Later shares to other platforms leave wxsession's
// in place, and the sina share sets none, so qzone, never shared, stays empty.
TEST_F(QXUMSocialProxyTest, AShareSetsOnlyItsOwnPlatformsLinkData) {
    shareWithType(2);
    shareWithType(5);
    shareWithType(1);
    shareWithType(3, "http://link/3");
    EXPECT_EQ(share().linkData("qq"), (ShareService::LinkData{"http://link/1", "title"}));
    EXPECT_EQ(share().linkData("wxsession"), (ShareService::LinkData{"http://link/2", "title"}));
    EXPECT_EQ(share().linkData("wxtimeline"), (ShareService::LinkData{"http://link/5", "title"}));
    EXPECT_EQ(share().linkData("qzone"), ShareService::LinkData{});
}

TEST_F(QXUMSocialProxyTest, ReturningURLsGoToTheShareService) {
    // The proxy returns whatever the share service answers for the URL, and the service records
    // the URL unchanged.
    share().handleOpenURLAnswer = true;
    EXPECT_TRUE(proxy->handleOpenURL("tencent1105234567://back"));
    EXPECT_EQ(share().openedURLs, std::vector<std::string>{"tencent1105234567://back"});
}

}  // namespace
