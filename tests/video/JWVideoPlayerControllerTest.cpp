// The video player on the real movie player and the sample server's media,
// on the manual clock: the playback state table, the time labels, the
// qualities a video offers, the switch that resumes where it left off, the
// slider, the buffering box, closing, and a source that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "shell/UIViewActivityAdditions.h"
#include "tests/support/SampleServer.h"
#include "video/JWVideoPlayerController.h"
#include "video/VideoFields.h"

namespace {

using media::MoviePlaybackState;

// kWait caps each runUntil at 60 s. kFrame is one frame at 25 frames per second.
constexpr double kWait = 60;
constexpr double kFrame = 0.04;

class JWVideoPlayerControllerTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        // If the base SetUp failed fatally, for example because the server did not start, no
        // player is made. TearDown then skips the player steps.
        if (HasFatalFailure()) return;
        player = JWVideoPlayerController::create();
        player->view()->setFrame({{0, 20}, {320, 180}});
        control = player->videoControl();
        ASSERT_TRUE(control);
    }
    void TearDown() override {
        // Lifts any media throttle so the next test starts unthrottled.
        server().control("POST", "media", fnd::Dictionary{{"clear", true}});
        if (player) {
            // Playback is stopped and the pending hide and toast are cleared first. The clock then
            // advances by the box removal delay so the delayed removal runs. Only after that are
            // the observers dropped and the objects released.
            player->moviePlayer()->stop();
            control->cancelAutoFadeOutControlBar();
            player->hideAnimationToast();
            advance(JWVideoPlayerController::kBoxRemovalDelay);
            player->cancelObserver();
        }
        player.reset();
        control.reset();
        SampleServerTest::TearDown();
    }

    // A detail record of the title with sources (quality, media path or "").
    static QXVideoDetailModelPtr record(const std::vector<std::pair<std::string, std::string>>& sources,
                                        const std::string& title = "言语理解：逻辑填空的五种技巧") {
        fnd::Array list;
        for (const auto& [quality, path] : sources) {
            // An empty path yields an empty vurl, standing for a source without a URL.
            list.push_back(fnd::Dictionary{{"vtype", quality}, {"vurl", path.empty() ? "" : server().url(path)}});
        }
        fnd::Dictionary video{{"videoId", "501"}, {"videoTitle", title}, {"playObjectList", fnd::Value(list)}};
        return videofields::record<QXVideoDetailModel>(
            fnd::Value(fnd::Dictionary{{"video", fnd::Value(video)}, {"voteStatus", true}}));
    }
    static std::string media(const std::string& id, const std::string& quality) {
        // For example, media("m1", "240P") gives "video/media/m1/240P.mp4". The throttle prefix
        // "video/media/m1/" covers every quality of m1.
        return "video/media/" + id + "/" + quality + ".mp4";
    }

    const media::MoviePlayerControllerPtr& movie() { return player->moviePlayer(); }
    bool waitFor(const std::function<bool()>& condition) { return fnd::RunLoop::main().runUntil(condition, kWait); }
    bool waitForPlayable() {
        // This also returns true when the movie reports an error, so callers print lastError when
        // playback is not reached.
        return waitFor(
            [&] { return (movie()->loadState() & media::MovieLoadStatePlayable) || !movie()->lastError().empty(); });
    }
    bool waitForState(MoviePlaybackState state) {
        return waitFor([&] { return movie()->playbackState() == state; });
    }
    // Plays the clock a frame at a time, each frame decoded first as real time would.
    void playFor(double seconds) {
        // The 1e-9 guards against accumulated rounding. For 1.5 s the loop runs 38 frames,
        // reaching 1.52 s, which is why the label then reads "00:01".
        for (double played = 0; played < seconds - 1e-9; played += kFrame) {
            // Each frame waits until two frames are decoded ahead, or playback has stopped, so the
            // manual clock never runs ahead of decoding.
            waitFor([&] {
                return movie()->decodedAhead() >= 2 * kFrame ||
                       movie()->playbackState() != media::MoviePlaybackStatePlaying;
            });
            advance(kFrame);
        }
    }
    // Opens the record and waits until it plays its first picture.
    void startPlaying(const QXVideoDetailModelPtr& model) {
        player->setVideoModel(model);
        ASSERT_TRUE(waitForPlayable()) << movie()->lastError();
        ASSERT_EQ(movie()->playbackState(), media::MoviePlaybackStatePlaying);
    }
    // Null when the movie view has no activity box.
    ui::ViewPtr cachingBox() { return activityAnimationOfView(movie()->view()); }
    // The text of the box's label.
    std::string cachingText() {
        std::string text;
        if (auto box = cachingBox()) {
            // Only the box's direct subviews are searched, and the text of every label among them
            // is concatenated.
            for (const auto& view : box->subviews()) {
                if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) text += label->text();
            }
        }
        return text;
    }

    JWVideoPlayerControllerPtr player;
    JWVideoPlayerControlViewPtr control;
};

TEST_F(JWVideoPlayerControllerTest, FollowsThePlaybackStateTable) {
    startPlaying(record({{"240P", media("m1", "240P")}}));
    EXPECT_TRUE(control->playButton->isSelected());
    EXPECT_TRUE(player->labelTimerRunning());
    EXPECT_FALSE(control->indicatorView->isAnimating());
    EXPECT_FALSE(player->speedSamplerRunning());
    playFor(1.5);
    EXPECT_EQ(control->timeNowLabel->text(), "00:01") << "the 0.2 s label timer runs";
    EXPECT_EQ(control->timeTotalLabel->text(), "00:40");

    // Two playing notifications in a row leave one label timer.
    auto& center = fnd::NotificationCenter::defaultCenter();
    // Posting the same state twice checks that the second post invalidates the first label timer
    // and replaces it.
    center.post(media::MPMoviePlayerPlaybackStateDidChangeNotification, movie());
    auto first = player->durationTimer;
    center.post(media::MPMoviePlayerPlaybackStateDidChangeNotification, movie());
    ASSERT_TRUE(first && player->durationTimer);
    EXPECT_FALSE(first->isValid());
    EXPECT_TRUE(player->durationTimer->isValid());

    // Pause: the box comes with a speed after the sampler's tick and the speed's answer.
    player->pauseButtonClick();
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePaused));
    EXPECT_FALSE(control->playButton->isSelected());
    EXPECT_FALSE(player->labelTimerRunning());
    EXPECT_TRUE(player->speedSamplerRunning());
    EXPECT_FALSE(cachingBox());
    // The speed sampler's first tick comes after kSpeedInterval. The extra second gives the
    // speed's answer time to arrive before the box is looked for.
    advance(JWVideoPlayerController::kSpeedInterval);
    advance(1.0);
    ASSERT_TRUE(cachingBox());
    std::string boxText = cachingText();
    EXPECT_EQ(boxText.rfind("正在缓冲...", 0), 0u) << boxText;
    EXPECT_NE(boxText.find("/s"), std::string::npos) << "with a speed: " << boxText;

    // Play again: the sampler stops at once, the box goes 1.5 s later.
    player->playButtonClick();
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePlaying));
    EXPECT_FALSE(player->speedSamplerRunning());
    EXPECT_TRUE(cachingBox());
    // The box is still there at 1.4 s and gone by 1.6 s after play resumed.
    advance(1.4);
    EXPECT_TRUE(cachingBox());
    advance(0.2);
    EXPECT_FALSE(cachingBox());

    // Stopped: timer off and the bars shown again.
    control->animateHide();
    advance(JWVideoPlayerControlView::kFadeDuration + 0.05);
    ASSERT_FALSE(control->isBarShowing);
    movie()->stop();
    EXPECT_FALSE(player->labelTimerRunning());
    EXPECT_FALSE(control->playButton->isSelected());
    advance(JWVideoPlayerControlView::kFadeDuration + 0.05);
    EXPECT_TRUE(control->isBarShowing);
}

TEST_F(JWVideoPlayerControllerTest, TheSpinnerShowsAStallAndGoesWhenItEnds) {
    // At 15000 bytes per second, playback outruns the download until it stalls.
    server().control(
        "POST", "media",
        fnd::Dictionary{{"throttle", fnd::Dictionary{{"path", "video/media/m1/"}, {"bytesPerSecond", 15000}}}});
    startPlaying(record({{"240P", media("m1", "240P")}}));
    // Up to 500 steps of 0.2 s, which is 100 s on the clock. Draining the run loop between steps
    // lets load-state notifications arrive.
    for (int step = 0; step < 500 && movie()->loadState() != media::MovieLoadStateStalled; ++step) {
        advance(0.2);
        fnd::RunLoop::main().drain();
    }
    ASSERT_EQ(movie()->loadState(), media::MovieLoadStateStalled);
    EXPECT_TRUE(control->indicatorView->isAnimating());
    // Lifting the throttle lets the download catch up and end the stall.
    server().control("POST", "media", fnd::Dictionary{{"clear", true}});
    ASSERT_TRUE(waitFor([&] { return movie()->loadState() == 3; }));
    EXPECT_EQ(movie()->playbackState(), media::MoviePlaybackStatePlaying) << "no playing notification to stop it";
    EXPECT_FALSE(control->indicatorView->isAnimating());
}

TEST_F(JWVideoPlayerControllerTest, LabelsShowWholeMinutesAndSecondsAndRememberThePosition) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 3725 s is 62 minutes and 5 seconds; the minutes are not wrapped into hours. A NaN label
    // shows "00:00".
    player->setTimeLabelValues(3725, nan);
    EXPECT_EQ(control->timeNowLabel->text(), "62:05");
    EXPECT_EQ(control->timeTotalLabel->text(), "00:00");
    EXPECT_EQ(player->currentTime, 3725);
    player->setTimeLabelValues(nan, 40);
    EXPECT_EQ(control->timeNowLabel->text(), "00:00");
    EXPECT_EQ(control->timeTotalLabel->text(), "00:40");
}

TEST_F(JWVideoPlayerControllerTest, OffersOnlyTheQualitiesOfTheVideoAndShowsItsTitle) {
    player->setVideoModel(
        record({{"450P", media("m2", "450P")}, {"720P", media("m2", "720P")}, {"1080P", "x"}}, "数量关系：速算与估算"));
    EXPECT_FALSE(control->acuityButtonFor("240P")->isEnabled());
    EXPECT_TRUE(control->acuityButtonFor("450P")->isEnabled());
    EXPECT_FALSE(control->acuityButtonFor("640P")->isEnabled());
    EXPECT_TRUE(control->acuityButtonFor("720P")->isEnabled());
    EXPECT_EQ(control->titleLabel->text(), "数量关系：速算与估算");
    EXPECT_EQ(control->tipLabel->text(), "即将播放: 数量关系：速算与估算");
    EXPECT_TRUE(control->zanButton->isSelected());
    EXPECT_EQ(movie()->contentURL(), server().url(media("m2", "450P"))) << "the first source plays first";

    // The same record again changes nothing; a new one with the same first source does not restart it.
    auto same = player->videoModel();
    // Setting the same record leaves currentTime untouched. A different record resets it to 0 even
    // though its first URL is the same.
    player->currentTime = 12;
    player->setVideoModel(same);
    EXPECT_EQ(player->currentTime, 12);
    player->setVideoModel(record({{"450P", media("m2", "450P")}}, "另一条"));
    EXPECT_EQ(player->currentTime, 0);
    EXPECT_EQ(control->titleLabel->text(), "另一条");
    EXPECT_EQ(player->currentPlayURL, server().url(media("m2", "450P")));
}

TEST_F(JWVideoPlayerControllerTest, AQualitySwitchResumesAtTheExactPositionItLeft) {
    startPlaying(record({{"240P", media("m1", "240P")}, {"450P", media("m1", "450P")}}));
    // The seek is waited for first, so the switch below starts from a known position of 25.7.
    movie()->setCurrentPlaybackTime(25.7);
    ASSERT_TRUE(waitFor([&] { return std::abs(movie()->currentPlaybackTime() - 25.7) < 1e-6; }));
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePlaying));

    control->acuityBar->setHidden(false);
    control->acuityButtonFor("450P")->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(control->acuityButton->titleForState(ui::ControlState::Normal), "标清");
    EXPECT_TRUE(control->acuityBar->isHidden());
    EXPECT_FALSE(control->tipBar->isHidden());
    EXPECT_DOUBLE_EQ(player->jumpTarget, 25.7) << "the exact position, not floored";
    // A label refresh before the new source opens reads its unknown position.
    player->monitorVideoPlayback();
    // NaN here means the label refresh ran while the new source's position was still unknown.
    EXPECT_TRUE(std::isnan(player->currentTime));

    ASSERT_TRUE(waitForPlayable()) << movie()->lastError();
    EXPECT_TRUE(control->tipBar->isHidden());
    // After opening, playback resumes within 0.5 s of where it left.
    ASSERT_TRUE(waitFor([&] { return std::abs(movie()->currentPlaybackTime() - 25.7) < 0.5; }))
        << movie()->currentPlaybackTime();
    EXPECT_EQ(movie()->contentURL(), server().url(media("m1", "450P")));
    EXPECT_FALSE(player->shouldJumpCurrentTime);
}

TEST_F(JWVideoPlayerControllerTest, TheBarsStayFiveSecondsFromTheFirstPictureOfASlowSource) {
    // The body is held: the source opens only after the clock ran past the
    // bars' 5 s, as the first play's loading can on a loaded machine.
    server().control(
        "POST", "media",
        fnd::Dictionary{{"throttle", fnd::Dictionary{{"path", "video/media/m1/"}, {"bytesPerSecond", 0}}}});
    ASSERT_TRUE(control->isBarShowing);
    player->setVideoModel(record({{"240P", media("m1", "240P")}}));
    // The state reads Playing right after the record is set, although nothing has loaded yet.
    ASSERT_EQ(movie()->playbackState(), media::MoviePlaybackStatePlaying);
    // This runs 6 s on the clock, past the auto-hide delay, while the source is still held.
    advance(JWVideoPlayerControlView::kAutoHideDelay + 1);
    ASSERT_FALSE(movie()->loadState() & media::MovieLoadStatePlayable) << "opened while held";
    EXPECT_TRUE(control->isBarShowing) << "hidden before anything showed";
    server().control("POST", "media", fnd::Dictionary{{"clear", true}});
    ASSERT_TRUE(waitForPlayable()) << movie()->lastError();

    // Counting from the first picture, the bars are still shown 0.5 s before the delay ends. They
    // are hidden once the delay and the fade have both passed.
    advance(JWVideoPlayerControlView::kAutoHideDelay - 0.5);
    EXPECT_TRUE(control->isBarShowing) << "hidden before the picture had shown 5 s";
    advance(0.5 + JWVideoPlayerControlView::kFadeDuration + 0.05);
    EXPECT_FALSE(control->isBarShowing);
}

TEST_F(JWVideoPlayerControllerTest, TheSliderPausesWhileHeldAndSeeksOnRelease) {
    startPlaying(record({{"240P", media("m1", "240P")}}));
    control->autoFadeOutControlBar();
    // Touching down on the slider pauses playback and cancels the pending hide.
    control->progressSlider->sendActionsForControlEvents(ui::ControlEvent::TouchDown);
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePaused));
    advance(JWVideoPlayerControlView::kAutoHideDelay + 1);
    EXPECT_TRUE(control->isBarShowing) << "holding the slider cancels the hide";

    control->progressSlider->setValue(20.6);
    control->progressSlider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
    // The value 20.6 is floored to whole seconds, both in the label and in currentTime. The
    // release then seeks to exactly 20.
    EXPECT_EQ(control->timeNowLabel->text(), "00:20");
    EXPECT_EQ(player->currentTime, 20);

    control->progressSlider->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitFor([&] {
        return movie()->playbackState() == media::MoviePlaybackStatePlaying &&
               std::abs(movie()->currentPlaybackTime() - 20) < 1e-6;
    })) << movie()->currentPlaybackTime();
    advance(JWVideoPlayerControlView::kAutoHideDelay + JWVideoPlayerControlView::kFadeDuration + 0.1);
    EXPECT_FALSE(control->isBarShowing) << "the release schedules the hide again";
}

TEST_F(JWVideoPlayerControllerTest, CloseInFullScreenOnlyLeavesItThenFadesOutAndRunsTheBlockOnce) {
    startPlaying(record({{"240P", media("m1", "240P")}}));
    // Counts how many times the block runs.
    int closed = 0;
    player->dimissCompleteBlock = [&closed] { ++closed; };
    player->isFullscreenMode = true;
    // In full-screen layout the quality button is shown and the full-screen button is hidden.
    player->updateUserInterface();
    EXPECT_FALSE(control->acuityButton->isHidden());
    EXPECT_TRUE(control->fullScreenButton->isHidden());

    // In full screen, the first close only leaves full screen. The view stays opaque and the block
    // does not run, even a second later.
    control->closeButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_FALSE(player->isFullscreenMode);
    advance(1);
    EXPECT_EQ(closed, 0);
    EXPECT_DOUBLE_EQ(player->view()->alpha(), 1);

    control->closeButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(player->currentTime, 0);
    // Alpha reads 0 at once, while the block waits for kDismissDuration to pass.
    EXPECT_DOUBLE_EQ(player->view()->alpha(), 0);
    EXPECT_EQ(closed, 0) << "the block waits for the fade";
    advance(JWVideoPlayerController::kDismissDuration + 0.05);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(movie()->playbackState(), media::MoviePlaybackStateStopped);
    // The block is cleared after it runs, so it can run only once.
    EXPECT_FALSE(player->dimissCompleteBlock);
}

TEST_F(JWVideoPlayerControllerTest, ASourceThatFailsEndsWithTheFailureTip) {
    // The bars are hidden first, so that the failure bringing them back can be seen.
    control->animateHide();
    advance(JWVideoPlayerControlView::kFadeDuration + 0.05);
    player->setVideoModel(record({{"450P", media("m404", "450P")}}));
    // This source is expected to end in a movie error, and the test waits for it.
    ASSERT_TRUE(waitFor([&] { return !movie()->lastError().empty(); }));
    // The clock advances by one fade so the bars can finish showing again.
    advance(JWVideoPlayerControlView::kFadeDuration + 0.05);
    EXPECT_EQ(control->tipLabel->text(), JWVideoPlayerController::kFailureTip);
    EXPECT_FALSE(control->tipBar->isHidden());
    EXPECT_TRUE(control->isBarShowing);
    EXPECT_FALSE(player->speedSamplerRunning());
}

}  // namespace
