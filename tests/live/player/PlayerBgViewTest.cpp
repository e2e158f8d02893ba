// The player overlay with real touches in a window on the manual clock: its
// two bars, the tap toggle, the auto-hide ticks, the time labels and thumb,
// the seek strip (clamped at its ends), the buffering box, and the teacher strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/QXUserModel.h"
#include "live/player/PlayerBgView.h"
#include "live/player/QXSingleIcon.h"
#include "live/player/QXTeacherIconView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

// What the overlay tells its owner, in order.
class Owner : public fnd::Object, public PlayerBgViewDelegate {
public:
    // Each delegate message the overlay sends is recorded as one short word, or "seek N" with the
    // seconds truncated to an int, so tests can compare whole sequences.
    std::vector<std::string> calls;
    std::string className() const override { return "QXLiveViewController"; }
    void didPressBackButton() override { calls.push_back("back"); }
    void didPressFullStreenButton() override { calls.push_back("full"); }
    void didSeekToTime(double seconds) override { calls.push_back("seek " + std::to_string(int(seconds))); }
    void startPlay() override { calls.push_back("start"); }
    void stopPlay() override { calls.push_back("stop"); }
    void didNeedHideHeadInfoView() override { calls.push_back("hide"); }
    void didNeedShowHeadInfoView() override { calls.push_back("show"); }
    // Returns the calls so far and empties the list, so each check sees only what happened since
    // the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

class PlayerBgViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        owner = std::make_shared<Owner>();
    }
    // The overlay is detached before the window is hidden, so no overlay is left in the window for
    // the next test.
    void TearDown() override {
        if (overlay) overlay->removeFromSuperview();
        overlay.reset();
        window->setHidden(true);
        PlatformTest::TearDown();
    }
    // Lays the overlay out at 320 by 180 points, 20 below the window's top; the bottom bar's 148
    // y-offset in the live test is 180 minus its 32-point height.
    void place(bool isLive) {
        overlay = PlayerBgView::create({0, 20, 320, 180}, isLive);
        overlay->setDelegate(owner);
        window->addSubview(overlay);
        window->layoutIfNeeded();
    }
    // Touches the middle of the picture (160, 100 in window points), clear of both bars, so the
    // tap reaches the overlay's toggle and no button.
    void tapPicture() { ASSERT_TRUE(driver.tapPoint({160, 100})); }
    // The bottom bar's visibility stands for the controls being shown or hidden.
    bool controlsShown() const { return !overlay->bottomInfoView->isHidden(); }
    // Ticks of the 1.0 s timer until the controls hide; how many it took.
    int ticksUntilHidden() {
        // Each pass moves the manual clock one second. A return of 0 means the controls were still
        // shown after 20 ticks.
        for (int tick = 1; tick <= 20; ++tick) {
            advance(1.0);
            if (!controlsShown()) return tick;
        }
        return 0;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Owner> owner;
    std::shared_ptr<PlayerBgView> overlay;
    ui::Driver driver;
};

TEST_F(PlayerBgViewTest, ALiveOverlayHasOnlyTheElapsedTimeAndFullScreen) {
    place(true);
    // A live overlay creates none of the seek controls, so each of these pointers is null.
    EXPECT_FALSE(overlay->playButton || overlay->timeControlBar || overlay->tagTimeView || overlay->endTimeLabel ||
                 overlay->seekBar);
    EXPECT_EQ(overlay->timeLabel->text(), "00:00");
    EXPECT_EQ(overlay->timeLabel->frame(), (ui::Rect{0, 10, 48, 12}));
    EXPECT_EQ(overlay->bottomInfoView->frame(), (ui::Rect{0, 148, 320, 32}));
    EXPECT_EQ(overlay->fullScreenBt->frame(), (ui::Rect{295, 6, 20, 20}));
    EXPECT_EQ(overlay->backBt->frame(), (ui::Rect{8, 8, 25, 25}));
}

TEST_F(PlayerBgViewTest, ARecordingBarLaysOutTrackThumbAndStrip) {
    place(false);
    // On a recording the elapsed time moves 30 points right to make room for the play button at x
    // 5.
    EXPECT_EQ(overlay->timeLabel->frame(), (ui::Rect{30, 10, 48, 12}));
    EXPECT_EQ(overlay->playButton->frame(), (ui::Rect{5, 6, 20, 20}));
    // The track starts 3 points after the time label ends (30 + 48 = 78) and ends 3 before the end
    // label at 249 (81 + 165 = 246).
    EXPECT_EQ(overlay->timeControlBar->frame(), (ui::Rect{81, 15, 165, 2}));
    EXPECT_EQ(overlay->endTimeLabel->frame(), (ui::Rect{249, 10, 41, 12}));
    EXPECT_EQ(overlay->seekBar->frame(), (ui::Rect{81, 1, 169, 30})) << "4 wider than the track";
    // The 6-point thumb starts at the track's left end and is centred on its 2-point height (13 +
    // 3 = 15 + 1).
    EXPECT_EQ(overlay->tagTimeView->frame(), (ui::Rect{81, 13, 6, 6}));
}

TEST_F(PlayerBgViewTest, ATapTogglesTheControlsAndFullScreenKeepsTheBackButtonHidden) {
    struct Case {
        const char* name;
        bool fullScreen;
        std::vector<std::string> calls;  // after two taps
        bool backShown;                  // after the second tap
    };
    // In portrait only the hide is told; in full screen the second tap also tells "show", and the
    // back button stays hidden.
    const Case cases[] = {
        {"portrait", false, {"hide"}, true},
        {"full screen", true, {"hide", "show"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(false);
        // Switching to full screen before the first tap is what changes the calls and the back
        // button.
        if (c.fullScreen) overlay->enterFullScreenMode();
        tapPicture();
        EXPECT_FALSE(controlsShown());
        EXPECT_TRUE(overlay->viewHidden);
        tapPicture();
        EXPECT_TRUE(controlsShown());
        EXPECT_EQ(owner->take(), c.calls);
        EXPECT_EQ(!overlay->backBt->isHidden(), c.backShown);
        // Each case builds a new overlay, so the one from the previous case is removed first.
        overlay->removeFromSuperview();
    }
}

TEST_F(PlayerBgViewTest, HidesOnTheNinthTickThenTheTenthAfterATapAndRepeatsWhileHidden) {
    place(false);
    // From placing, the controls disappear on the ninth one-second tick. After a tap it takes ten,
    // so the tap restarts the count.
    EXPECT_EQ(ticksUntilHidden(), 9);
    owner->take();
    advance(1.0);
    advance(1.0);
    // While hidden, each further tick tells the owner "hide" again; two ticks give two calls.
    EXPECT_EQ(owner->take(), (std::vector<std::string>{"hide", "hide"})) << "every further tick while hidden";
    tapPicture();
    ASSERT_TRUE(controlsShown());
    EXPECT_EQ(ticksUntilHidden(), 10);
}

TEST_F(PlayerBgViewTest, BackAndTheLessonEndStopTheAutoHide) {
    struct Case {
        const char* name;
        std::function<void(PlayerBgView&)> act;
        std::vector<std::string> calls;
    };
    // Back tells the owner "back"; the lesson-end notification tells the owner nothing. Both stop
    // the timer.
    const Case cases[] = {
        {"back", [this](PlayerBgView& view) { ASSERT_TRUE(driver.tap(view.backBt)); }, {"back"}},
        {"lesson end",
         [](PlayerBgView&) { fnd::NotificationCenter::defaultCenter().post(kRoomLessonEndNotification); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(false);
        c.act(*overlay);
        EXPECT_EQ(owner->take(), c.calls);
        // Thirty seconds is well past the nine or ten ticks that would otherwise hide the
        // controls.
        advance(30);
        EXPECT_TRUE(controlsShown()) << "no more hiding by itself";
        EXPECT_FALSE(overlay->timerWorking());
        overlay->removeFromSuperview();
    }
}

TEST_F(PlayerBgViewTest, WritesTimesAndMovesTheThumbOnlyWithALength) {
    // Minutes are not capped at 59 or at two digits: 3725.9 s is 62 min 5.9 s, shown "62:05" with
    // the fraction dropped, and 6000 s is "100:00". A negative time shows as zero.
    const std::pair<double, const char*> texts[] = {{0, "00:00"},    {59.99, "00:59"}, {3725.9, "62:05"},
                                                    {4500, "75:00"}, {6000, "100:00"}, {-3, "00:00"}};
    for (auto [seconds, text] : texts) EXPECT_EQ(PlayerBgView::timeText(seconds), text) << seconds;

    place(false);
    // With a length of 0 or 1 the label still updates, but the thumb stays at the track's start.
    for (double length : {0.0, 1.0}) {
        overlay->setEndTime(length);
        overlay->setTimeInfo(3725.9);
        // The position is applied on the main run loop, so the loop is drained and the layout run
        // before the frames are read.
        fnd::RunLoop::main().drain();
        window->layoutIfNeeded();
        EXPECT_EQ(overlay->timeLabel->text(), "62:05");
        EXPECT_DOUBLE_EQ(overlay->tagTimeView->frame().origin.x, 81) << "length " << length;
    }
    overlay->setEndTime(3600);
    EXPECT_EQ(overlay->endTimeLabel->text(), "60:00");
    overlay->setTimeInfo(900);
    fnd::RunLoop::main().drain();
    window->layoutIfNeeded();
    // At 900 of 3600 seconds the thumb moves a quarter of the 169-point strip, 42.25, to x 123.25.
    // The filled progress is 0.5 wider, 42.75.
    EXPECT_DOUBLE_EQ(overlay->tagTimeView->frame().origin.x, 81 + 169 / 4.0);
    EXPECT_DOUBLE_EQ(overlay->progressView->frame().size.width, 169 / 4.0 + 0.5);
}

TEST_F(PlayerBgViewTest, SeeksToTheFractionWhereTheFingerLiftsWithinTheStrip) {
    place(false);
    overlay->setEndTime(3600);
    // The point is converted to window coordinates so that the driver can drag across the strip's
    // vertical middle.
    ui::Point strip = overlay->seekBar->convertPointToView({0, 15}, window);
    double width = overlay->seekBar->bounds().size.width;
    struct Case {
        double to;  // where the finger lifts, as a fraction of the strip
        const char* call;
    };
    // Each drag starts at the middle of the strip. Lifting at 0.75 of 3600 seeks to 2700. Lifting
    // past either end clamps the seek to 3600 or to 0.
    for (const Case& c : {Case{0.75, "seek 2700"}, Case{1.5, "seek 3600"}, Case{-0.4, "seek 0"}}) {
        SCOPED_TRACE(c.to);
        ASSERT_TRUE(driver.drag({strip.x + width / 2, strip.y}, {strip.x + width * c.to, strip.y}));
        EXPECT_EQ(owner->take(), (std::vector<std::string>{c.call}));
    }
    EXPECT_EQ(overlay->timeLabel->text(), "00:00") << "seeking leaves the elapsed time to the player";
}

TEST_F(PlayerBgViewTest, ThePlayButtonFlipsBetweenStopAndStart) {
    place(false);
    // The first tap tells "stop" and the second "start", so playback is taken to have begun
    // playing.
    ASSERT_TRUE(driver.tap(overlay->playButton));
    ASSERT_TRUE(driver.tap(overlay->playButton));
    ASSERT_TRUE(driver.tap(overlay->fullScreenBt));
    EXPECT_EQ(owner->take(), (std::vector<std::string>{"stop", "start", "full"}));
}

TEST_F(PlayerBgViewTest, KeepsTheLastBufferingBoxOnceRemoved) {
    place(true);
    auto& center = fnd::NotificationCenter::defaultCenter();
    // No buffering box exists until the first show notification.
    EXPECT_EQ(overlay->fecthAnimationToast(), nullptr);
    // The downloadVelocity value is appended to the box's text after the buffering words.
    center.post(kShowLivePlayerCachingAnimation, nullptr, fnd::Dictionary{{"downloadVelocity", "12.5KB/s"}});
    auto box = overlay->fecthAnimationToast();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->superview().get(), overlay.get());
    auto text = driver.viewWithText("缓冲中... 12.5KB/s");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isDescendantOfView(box.get()));
    center.post(kHiddenLivePlayerCachingAnimation);
    // Hiding removes the box from its superview, but the overlay keeps returning the same box.
    EXPECT_EQ(box->superview(), nullptr);
    EXPECT_EQ(overlay->fecthAnimationToast(), box);
    // The buffering animation runs through seven images.
    EXPECT_EQ(PlayerBgView::animationImageArray().size(), 7u);
}

// Builds user models with only a nick name set, so each icon falls back to its placeholder avatar.
std::vector<std::shared_ptr<QXUserModel>> teachers(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<QXUserModel>> list;
    for (const char* name : names) {
        auto teacher = std::make_shared<QXUserModel>();
        teacher->nickName = name;
        list.push_back(teacher);
    }
    return list;
}

TEST_F(PlayerBgViewTest, TheTeacherStripUpdatesTheIconsItReaches) {
    auto strip = std::make_shared<QXTeacherIconView>();
    strip->setFrame({0, 0, 300, 52});
    strip->setArray(teachers({"陈立新", "赵雅琴", "王敏", "李强", "周涛"}));
    // The second, shorter list updates only the first three icons. Icons four and five keep the
    // names from the first list.
    strip->setArray(teachers({"刘洋", "孙悦", "马丽"}));
    std::vector<std::string> names;
    for (long i = 0; i < 5; ++i) {
        // Icons are found by consecutive tags from kFirstTag and cast to QXSingleIcon. A missing
        // icon or one of another type fails the assert.
        auto icon = std::dynamic_pointer_cast<QXSingleIcon>(strip->viewWithTag(QXTeacherIconView::kFirstTag + i));
        ASSERT_TRUE(icon) << i;
        // The icons are 47 points apart: 32 wide with a 15-point gap.
        EXPECT_EQ(icon->frame(), (ui::Rect{47.0 * double(i), 0, 32, 52}));
        EXPECT_EQ(icon->avatar()->frame(), (ui::Rect{0, 0, 32, 32}));
        EXPECT_TRUE(icon->avatar()->image()) << "the placeholder without an address";
        names.push_back(icon->nameLabel()->text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"刘洋", "孙悦", "马丽", "李强", "周涛"}));
}

TEST_F(PlayerBgViewTest, EveryTeachersNameFitsUnderTheAvatarWhole) {
    auto strip = std::make_shared<QXTeacherIconView>();
    strip->setFrame({0, 0, 300, 52});
    const auto names = {"王敏", "陈立新", "欧阳晓明"};
    strip->setArray(teachers(names));
    long i = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto icon = std::dynamic_pointer_cast<QXSingleIcon>(strip->viewWithTag(QXTeacherIconView::kFirstTag + i++));
        ASSERT_TRUE(icon);
        const auto& label = icon->nameLabel();
        // The name sits 8 points below the 32-point avatar and fills the 12 points left in the
        // 52-point icon.
        EXPECT_EQ(label->frame(), (ui::Rect{0, 40, 32, 12}));
        EXPECT_EQ(label->font().pointSize, 10);
        // Drawn at the smallest size the label allows, the name is no wider than the label.
        double width = ui::TextMeasure::singleLineSize(name, label->font()).width;
        // A name that fits at 10 points needs no shrinking. A wider one passes only if shrinking
        // is on and its minimum scale brings it within 32 points.
        if (width > label->frame().width()) {
            EXPECT_TRUE(label->adjustsFontSizeToFitWidth()) << "cut at " << width << " points";
            EXPECT_LE(width * label->minimumScaleFactor(), label->frame().width());
        }
    }
}

// Drawn, the last character of a four-character name is a whole character
// under the avatar's right edge, not the dots of a cut name.
TEST_F(PlayerBgViewTest, AFourCharacterNameIsDrawnWhole) {
    auto icon = std::make_shared<QXSingleIcon>(ui::Rect{0, 0, 32, 52});
    icon->setNickName("欧阳晓明");
    icon->display();
    // Rendered at scale 2, so each point is two pixels in both directions.
    auto image = render::Renderer().renderView(*icon, 2);
    ASSERT_TRUE(image);
    // Rows (at twice the size) with ink in the label's last quarter.
    int inkedRows = 0;
    // Pixel rows 80 to 103 cover the label's 12 points. Columns 48 to 63 cover the last 8 of its
    // 32 points.
    for (int y = 40 * 2; y < 52 * 2; ++y) {
        bool inked = false;
        for (int x = 24 * 2; x < 32 * 2 && !inked; ++x) {
            const std::uint32_t p = image->pixels()[static_cast<std::size_t>(y * image->pixelWidth() + x)];
            // A pixel counts as ink when the byte in bits 8 to 15 is below 200.
            inked = ((p >> 8) & 0xff) < 200;
        }
        inkedRows += inked ? 1 : 0;
    }
    // At least 8 of the 24 rows must carry ink at the right edge. This fails if the drawn name
    // ends in the ellipsis instead.
    EXPECT_GE(inkedRows, 8) << "the name ends in dots (\"欧阳…\")";
}

}  // namespace
