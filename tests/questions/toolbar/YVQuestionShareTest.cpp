// Sharing a question through the share stand-in: what a question shares,
// what each platform receives, the result texts of the practice and timed
// screens, and that the host hears once that every way out of the picker
// is over (the timed screens restart their countdown there).
#include "questions/toolbar/YVQuestionShare.h"

#include <gtest/gtest.h>

#include "core/QXSystemConfig.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/netimage/PictureCache.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Driver.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

using services::ShareService;
using Kind = ui::StatusHUD::Kind;

// Builds one part of a question. By the content cases, functionType 1 marks the stem (0 and 2 are
// not stem), contentType 1 is text, and contentTypes 2 and 3 carry a picture address.
fnd::Value part(int functionType, int contentType, const char* content) {
    fnd::Dictionary d;
    d.set("functionType", functionType);
    d.set("contentType", contentType);
    d.set("content", content);
    return fnd::Value(d);
}

// Every question shares the same category name; the id defaults to the number 1011, and the parts
// become its questionTitleAnswers array in the given order.
YVXingCeDetailPtr question(std::vector<fnd::Value> parts, fnd::Value id = fnd::Value(1011)) {
    fnd::Dictionary d;
    d.set("questionId", id);
    d.set("categoryAllName", "言语理解与表达-逻辑填空-实词辨析");
    d.set("questionTitleAnswers", fnd::Value(fnd::Array(parts.begin(), parts.end())));
    return YVXingCeDetail::withDict(fnd::Value(d));
}

// A screen that records when it hears the share is over, with the text
// showing at that moment (a timed screen restarts its clock before it).
class Host : public YVQuestionShareHost {
public:
    // The screen returned as presenter; the platform test checks the post carries this very
    // object.
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    std::vector<Kind> ends;
    std::shared_ptr<ui::ViewController> sharePresentingScreen() override { return screen; }
    // Records the status kind at the moment the host hears the end; Kind::None there means no
    // result text was showing yet.
    void questionShareDidEnd() override { ends.push_back(ui::StatusHUD::currentKind()); }
};

class YVQuestionShareTest : public qd::test::PlatformTest {
protected:
    // Logs are silenced, the share service's recorded calls are cleared, and a key visible window
    // is made; without that window a share ends at once, as the last test shows.
    void SetUp() override {
        PlatformTest::SetUp();
        fnd::setLogSink([](std::string_view) {});
        service().reset();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        host = std::make_shared<Host>();
    }
    // The HUD is dismissed and the service cleared again so a later test sees neither this test's
    // text nor its calls.
    void TearDown() override {
        ui::StatusHUD::dismiss();
        service().reset();
        fnd::setLogSink(nullptr);
        PlatformTest::TearDown();
    }
    static ShareService& service() { return ShareService::shared(); }
    std::shared_ptr<YVQuestionShare> make(YVQuestionShare::Screen screen) {
        return std::make_shared<YVQuestionShare>(screen, host);
    }
    // The link every share is expected to carry: the configured home address plus "question/" and
    // the id.
    std::string link(const char* id = "1011") {
        return QXSystemConfig::sharedQXSystemConfig()->HomeUrl() + "question/" + id;
    }
    // Expects exactly one postSNS call. When there is none it returns a null value, so the
    // caller's lookups fail as mismatches instead of reading past an empty list.
    fnd::Value onlyPost() {
        auto posts = service().callsNamed("postSNS");
        EXPECT_EQ(posts.size(), 1u);
        return posts.empty() ? fnd::Value() : posts[0].arguments;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Host> host;
    ui::Driver driver;
};

TEST_F(YVQuestionShareTest, ContentTakesTheLastStemTextAndPictureAndFallsBackToTheLink) {
    // The home is passed in directly, so every link here is this address plus "question/1011".
    const std::string home = "http://home.example/";
    struct Case {
        const char* name;
        std::vector<fnd::Value> parts;
        const char* stemText;
        const char* picture;
        const char* text;  // empty: the link
    };
    // Text falls back to the link when no stem text exists; a later stem part replaces an earlier
    // one of the same content kind, so "二" and 2.png win over "一" and 1.png.
    const Case cases[] = {
        {"text stem", {part(1, 1, "填入横线的词"), part(2, 1, "A")}, "填入横线的词", "", "填入横线的词"},
        {"material and options are not the stem",
         {part(0, 1, "材料"), part(0, 2, "http://p/m.png"), part(2, 1, "A"), part(2, 2, "http://p/o.png")},
         "",
         "",
         ""},
        {"later stem parts win",
         {part(1, 1, "一"), part(1, 2, "http://p/1.png"), part(1, 1, "二"), part(1, 3, "http://p/2.png")},
         "二",
         "http://p/2.png",
         "二"},
        {"picture only", {part(1, 2, "http://p/s.png")}, "", "http://p/s.png", ""},
        {"no parts", {}, "", "", ""},
    };
    for (const auto& c : cases) {
        auto content = YVQuestionShare::contentOf(*question(c.parts), home);
        EXPECT_EQ(content.title, "言语理解与表达-逻辑填空-实词辨析") << c.name;
        EXPECT_EQ(content.stemText, c.stemText) << c.name;
        EXPECT_EQ(content.pictureAddress, c.picture) << c.name;
        EXPECT_EQ(content.link, "http://home.example/question/1011") << c.name;
        // An empty expected text stands for the link itself.
        EXPECT_EQ(content.text, *c.text ? std::string(c.text) : content.link) << c.name;
    }
    // A question id given as text makes the same link.
    EXPECT_EQ(YVQuestionShare::contentOf(*question({}, fnd::Value("1011")), home).link,
              "http://home.example/question/1011");
    // A question without a category name shares an empty title, never "(null)".
    const auto unnamed = YVXingCeDetail::withDict(fnd::Value(fnd::Dictionary{{"questionId", 1011}}));
    // A question built with only an id gives an empty title.
    EXPECT_EQ(YVQuestionShare::contentOf(*unnamed, home).title, "");
}

TEST_F(YVQuestionShareTest, EachPlatformButtonPostsToItsPlatform) {
    struct Case {
        const char* button;
        const char* platform;
        bool linkSet;  // Sina Weibo takes the link as its text instead
    };
    // Each button label maps to one platform key. The "sina" row posts the link as content and
    // sets no link data; the other four post the stem text and set link data.
    const Case cases[] = {{"QQ好友", "qq", true},
                          {"微信好友", "wxsession", true},
                          {"新浪微博", "sina", false},
                          {"QQ空间", "qzone", true},
                          {"朋友圈", "wxtimeline", true}};
    auto share = make(YVQuestionShare::Screen::Practice);
    for (const auto& c : cases) {
        // Clearing before each tap lets onlyPost and the setLinkData count see only that tap; the
        // one share object is reopened each time.
        service().reset();
        share->open(question({part(1, 1, "题干")}));
        ASSERT_TRUE(driver.tapText(c.button)) << c.button;
        EXPECT_FALSE(share->isPickerOpen());
        auto post = onlyPost();
        EXPECT_EQ(post["platform"].stringValue(), c.platform);
        EXPECT_EQ(post["content"].stringValue(), c.linkSet ? "题干" : link()) << c.button;
        EXPECT_EQ(post["presenter"].object(), host->screen);
        EXPECT_EQ(service().callsNamed("setLinkData").size(), c.linkSet ? 1u : 0u) << c.button;
        if (c.linkSet) {
            // The link data holds the question link and the category name as title.
            EXPECT_EQ(service().linkData(c.platform),
                      (ShareService::LinkData{link(), "言语理解与表达-逻辑填空-实词辨析"}));
        }
    }
}

TEST_F(YVQuestionShareTest, ThePictureIsTheCachedStemPictureOrTheShareIcon) {
    auto share = make(YVQuestionShare::Screen::Practice);
    // Opens the share, shares with type 1 and returns the posted image cast to ui::Image, or null
    // when the post carried none.
    auto pictureOfPost = [&](std::vector<fnd::Value> parts) {
        service().reset();
        share->open(question(std::move(parts)));
        share->shareWithType(1);
        return std::dynamic_pointer_cast<ui::Image>(onlyPost()["image"].object());
    };

    // A question without a stem picture posts the bundled share icon.
    auto icon = pictureOfPost({part(1, 1, "题干")});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, ui::Image::imageNamed("shareIcon.png"));

    // Not cached yet: the share goes out without a picture.
    EXPECT_EQ(pictureOfPost({part(1, 2, "http://127.0.0.1:9/figure.png")}), nullptr);

    // A 6 by 3 picture is stored as PNG bytes in the image cache under the stem address.
    auto figure = ui::Image::imageWithColor(ui::Color::rgb255(9, 8, 7), {6, 3});
    net::ImageCache::sharedImageCache()->storeImageData(figure->pngData(), "http://127.0.0.1:9/figure.png");
    // Its bytes alone are not decoded for the share (on the UI thread).
    EXPECT_EQ(pictureOfPost({part(1, 2, "http://127.0.0.1:9/figure.png")}), nullptr);
    // The page showed it: decoded off the UI thread and kept, it goes with the share.
    ui::ImagePtr shown;
    // Fetching through the picture cache at 12 by 6 decodes and keeps it; the wait is bounded by
    // runUntil's limit of 30.
    netimage::PictureCache::shared()->fetch("http://127.0.0.1:9/figure.png", {12, 6},
                                            [&](const ui::ImagePtr& image) { shown = image; });
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return shown != nullptr; }, 30));
    auto cached = pictureOfPost({part(1, 2, "http://127.0.0.1:9/figure.png")});
    ASSERT_NE(cached, nullptr);
    // The posted picture has the stored 6 by 3 size, not the 12 by 6 asked for by the fetch.
    EXPECT_EQ(cached->size(), figure->size());
}

TEST_F(YVQuestionShareTest, ResultTextsPerScreenShowAfterTheHostHeard) {
    using Screen = YVQuestionShare::Screen;
    struct Case {
        Screen screen;
        int code;
        double delay;  // before the text shows
        Kind kind;
        const char* text;
    };
    // The practice screen shows success at once and any other code as failure after one unit of
    // delay. The timed screen shows everything at once, and code 5052 shows the cancel text with
    // the Success kind.
    const Case cases[] = {
        {Screen::Practice, 200, 0, Kind::Success, "分享成功！"}, {Screen::Practice, 5052, 1, Kind::Error, "分享失败！"},
        {Screen::Practice, 500, 1, Kind::Error, "分享失败！"},   {Screen::Timed, 200, 0, Kind::Success, "分享成功！"},
        {Screen::Timed, 5052, 0, Kind::Success, "分享取消！"},   {Screen::Timed, 500, 0, Kind::Error, "分享失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.screen == Screen::Practice ? "practice " : "timed ") << c.code);
        ui::StatusHUD::dismiss();
        host->ends.clear();
        auto share = make(c.screen);
        // Sets the code the next post is answered with.
        service().scriptPost(c.code);
        share->open(question({part(1, 1, "题干")}));
        share->shareWithType(2);
        // The answer is pending until advance(0) runs it, so the host has heard nothing yet.
        EXPECT_TRUE(host->ends.empty()) << "the share is not over before the service answers";
        advance(0);
        // Exactly one end, heard while no status was showing: the host hears before the text
        // appears.
        EXPECT_EQ(host->ends, std::vector<Kind>{Kind::None});
        // For a delay of 1 the HUD is hidden at 0.99 and appears only when the last 0.01 passes.
        if (c.delay > 0) {
            EXPECT_FALSE(ui::StatusHUD::isVisible());
            advance(c.delay - 0.01);
            EXPECT_FALSE(ui::StatusHUD::isVisible());
            advance(0.01);
        }
        EXPECT_EQ(ui::StatusHUD::currentKind(), c.kind);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), c.text);
    }
}

TEST_F(YVQuestionShareTest, EveryWayOutOfThePickerEndsTheShareOnce) {
    struct Case {
        const char* name;
        std::function<void(YVQuestionShare&)> leave;
    };
    // A named reference for the background-tap lambda to capture.
    ui::Driver& tapper = driver;
    const Case cases[] = {
        {"background tapped",
         [&](YVQuestionShare&) {
             // A tap outside the platform buttons lands on the picker's background.
             ASSERT_TRUE(tapper.tapPoint({160, 100}));
         }},
        {"type 0", [](YVQuestionShare& s) { s.shareWithType(0); }},
        {"type 6", [](YVQuestionShare& s) { s.shareWithType(6); }},
    };
    for (const auto& c : cases) {
        host->ends.clear();
        service().reset();
        auto share = make(YVQuestionShare::Screen::Timed);
        share->open(question({part(1, 1, "题干")}));
        ASSERT_TRUE(share->isPickerOpen());
        c.leave(*share);
        // Advancing one unit gives any delayed end time to fire, so a second end would show in the
        // count.
        advance(1);
        EXPECT_EQ(host->ends.size(), 1u) << c.name;
        EXPECT_FALSE(share->isPickerOpen()) << c.name;
        // The picker view is released as well as closed.
        EXPECT_EQ(share->shareView, nullptr);
        EXPECT_TRUE(service().callsNamed("postSNS").empty()) << c.name;
        EXPECT_FALSE(ui::StatusHUD::isVisible()) << c.name;
    }
}

TEST_F(YVQuestionShareTest, ReopeningReplacesThePickerAndAGoneShareStaysQuiet) {
    auto share = make(YVQuestionShare::Screen::Timed);
    // A question with no parts still opens a picker.
    share->open(question({}));
    auto first = share->shareView;
    share->open(question({}));
    // The first picker is taken off its superview and a new one takes its place.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_NE(share->shareView, first);

    // The screen went away while the service was out: its answer finds nobody.
    share->shareWithType(1);
    // The share is destroyed while the type 1 post is out, so when the answer comes the host hears
    // no end and no text appears.
    share.reset();
    advance(1);
    EXPECT_TRUE(host->ends.empty());
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(YVQuestionShareTest, WithoutAWindowTheShareIsOverAtOnce) {
    // With the key window gone and a new window that is never made key, open finds no window: no
    // picker opens and the host hears one end without any advance.
    window.reset();
    auto lone = std::make_shared<ui::Window>();  // not key
    auto share = make(YVQuestionShare::Screen::Timed);
    share->open(question({}));
    EXPECT_FALSE(share->isPickerOpen());
    EXPECT_EQ(host->ends.size(), 1u);
}

}  // namespace
