// Sharing one item of the question and lesson screens through the share
// stand-in: what a lesson shares, what each platform receives, the result
// texts (a cancel on Sina counted as a failure only where the screen says
// so), and that every way out of the picker takes it away.
#include "records/YVRecordShare.h"

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Driver.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::ShareService;
using Kind = ui::StatusHUD::Kind;

// lessonContent is given this home address, and the lesson's expected link is this address
// followed by "resolve/" and the lesson id 10211, as kLink shows.
constexpr const char* kHome = "http://home.example/";
// The share text the lesson is expected to produce, with the lesson's name quoted inside it; Sina
// gets this text with kLink appended, and the other platforms get it alone.
constexpr const char* kText =
    "QuorexDurel免费讲解行测考点，我觉得“言语理解与表达-片段阅读-主旨概括”讲解不错，你也去看看吧！";
constexpr const char* kLink = "http://home.example/resolve/10211";

class YVRecordShareTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Log output is swallowed for the whole test; TearDown hands nullptr back to setLogSink.
        fnd::setLogSink([](std::string_view) {});
        // Clears the service's recorded calls before each test, so the postSNS and setLinkData
        // counts checked later start from none.
        service().reset();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        // The share is built on `screen`, and the platform test checks that every post names this
        // same object as its presenter.
        share = std::make_shared<YVRecordShare>(screen);
    }
    void TearDown() override {
        // The share goes first, so its picker leaves before the HUD is dismissed and the service
        // is cleared.
        share.reset();
        ui::StatusHUD::dismiss();
        service().reset();
        fnd::setLogSink(nullptr);
        PlatformTest::TearDown();
    }
    static ShareService& service() { return ShareService::shared(); }
    static YVRecordShare::Content lesson() {
        return YVRecordShare::lessonContent("10211", "言语理解与表达-片段阅读-主旨概括", kHome);
    }
    // Expects exactly one postSNS call. With none it returns an empty Value, so the later lookups
    // fail as expectations rather than by indexing an empty list.
    fnd::Value onlyPost() {
        auto posts = service().callsNamed("postSNS");
        EXPECT_EQ(posts.size(), 1u);
        return posts.empty() ? fnd::Value() : posts[0].arguments;
    }

    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<YVRecordShare> share;
    ui::Driver driver;
};

TEST_F(YVRecordShareTest, ALessonSharesItsNameWithTheLinkSinaInTheText) {
    const auto content = lesson();
    EXPECT_EQ(content.text, kText);
    EXPECT_EQ(content.link, kLink);
    EXPECT_EQ(content.title, "QuorexDurel");
    EXPECT_EQ(content.sinaText, std::string(kText) + kLink);
    EXPECT_EQ(content.picture, ui::Image::imageNamed("shareIcon.png"));
    ASSERT_NE(content.picture, nullptr);
}

TEST_F(YVRecordShareTest, EachPlatformButtonPostsToItsPlatform) {
    struct Case {
        const char* button;
        const char* platform;
        bool sina;
    };
    const Case cases[] = {{"QQ好友", "qq", false},
                          {"微信好友", "wxsession", false},
                          {"新浪微博", "sina", true},
                          {"QQ空间", "qzone", false},
                          {"朋友圈", "wxtimeline", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared for each button, so onlyPost and the setLinkData count see only that button's
        // calls.
        service().reset();
        share->open(lesson());
        ASSERT_TRUE(share->isPickerOpen());
        ASSERT_TRUE(driver.tapText(c.button));
        EXPECT_FALSE(share->isPickerOpen());
        auto post = onlyPost();
        EXPECT_EQ(post["platform"].stringValue(), c.platform);
        // Only Sina carries the link inside its text. The other platforms get the link and title
        // through setLinkData, checked below.
        EXPECT_EQ(post["content"].stringValue(), c.sina ? std::string(kText) + kLink : std::string(kText));
        EXPECT_EQ(post["presenter"].object(), screen);
        EXPECT_EQ(post["image"].object(), ui::Image::imageNamed("shareIcon.png"));
        // Sina never sets link data; every other platform sets it exactly once.
        EXPECT_EQ(service().callsNamed("setLinkData").size(), c.sina ? 0u : 1u);
        if (!c.sina) {
            EXPECT_EQ(service().linkData(c.platform), (ShareService::LinkData{kLink, "QuorexDurel"}));
        }
    }
}

TEST_F(YVRecordShareTest, NoPlatformOrTheBackgroundOnlyClosesThePicker) {
    share->open(lesson());
    // Types 6 and 0 name no platform, and shareClose stands for the background tap. None of them
    // posts or sets link data.
    share->shareWithType(6);
    EXPECT_FALSE(share->isPickerOpen());
    share->open(lesson());
    share->shareWithType(0);
    share->open(lesson());
    share->shareClose();
    EXPECT_FALSE(share->isPickerOpen());
    EXPECT_TRUE(service().callsNamed("postSNS").empty());
    EXPECT_TRUE(service().callsNamed("setLinkData").empty());
    // Stepping the driver gives any delayed HUD a chance to appear before checking that none did.
    driver.step(0.1);
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(YVRecordShareTest, TheResultShowsAsSuccessCancelOrFailure) {
    struct Case {
        long type;
        int answer;
        bool sinaCancelIsFailure;
        Kind kind;
        const char* text;
    };
    // Type 3 with a cancel answer reads as a failure only when sinaCancelIsFailure is set. Type 4
    // with a cancel and the flag set still reads as a cancel, so the flag matters for type 3
    // alone. An answer such as 5000, neither success nor cancel, reads as a failure.
    const Case cases[] = {
        {1, services::kResponseSuccess, false, Kind::Success, "分享成功！"},
        {3, services::kResponseSuccess, true, Kind::Success, "分享成功！"},
        {1, services::kResponseCancel, false, Kind::Success, "分享取消！"},
        {3, services::kResponseCancel, false, Kind::Success, "分享取消！"},
        {4, services::kResponseCancel, true, Kind::Success, "分享取消！"},
        {3, services::kResponseCancel, true, Kind::Error, "分享失败！"},
        {5, 5000, false, Kind::Error, "分享失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.answer));
        // Dismissed before each case, so the previous case's HUD cannot satisfy the check that
        // nothing shows yet.
        ui::StatusHUD::dismiss();
        share->sinaCancelIsFailure = c.sinaCancelIsFailure;
        // Scripts the answer the next post receives. It is delivered only once advance(0) runs,
        // which is why nothing shows right after shareWithType.
        service().scriptPost(c.answer);
        share->open(lesson());
        share->shareWithType(c.type);
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << "nothing shows before the service answers";
        advance(0);
        EXPECT_EQ(ui::StatusHUD::currentKind(), c.kind);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), c.text);
    }
}

TEST_F(YVRecordShareTest, ThePickerGoesWithTheShare) {
    share->open(lesson());
    // The picker is kept past the share's lifetime to check that destroying the share removes the
    // picker from its superview.
    auto picker = share->shareView;
    ASSERT_TRUE(picker && picker->superview());
    share.reset();
    EXPECT_EQ(picker->superview(), nullptr);
}

}  // namespace
