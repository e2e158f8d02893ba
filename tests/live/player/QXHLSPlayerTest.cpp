// The recording player on the sample server's 6-minute lesson recording
// (HLS VOD): the load, the position reports, exact seeks, stop, the end,
// failures, and what it does before it has anything. The run loop's manual
// clock drives playback; real time only lets the workers decode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "live/player/QXHLSPlayer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "tests/support/SampleServer.h"

namespace {

// The limit passed to runUntil for every wait, so a step that never happens fails the assert
// instead of hanging.
constexpr double kWait = 60;
// One frame of 0.04 s, 25 frames a second. Seek targets are compared against this frame grid.
constexpr double kFrame = 0.04;

// Every message as text ("load 1", "time 1.25", "seek 1", "end", "stalled");
// and whether one came off the UI thread.
class Listener : public fnd::Object, public QXHLSPlayerDelegate {
public:
    std::vector<std::string> events;
    std::vector<float> times;
    // Set by any report or message that arrives off the main thread; TearDown fails the test if it
    // is set.
    bool offMain = false;

    void VideoPlayBack_LoadSucceed(QXHLSPlayer&, bool ok) override { note("load " + std::to_string(ok)); }
    // Position reports go to times, not events, so waits on events are not triggered by the steady
    // stream of reports.
    void VideoPlayback_CurrentPlayTime(QXHLSPlayer&, float seconds) override {
        offMain |= !fnd::isMainThread();
        times.push_back(seconds);
    }
    void VideoPlayback_SeekFinished(QXHLSPlayer&, bool finished) override { note("seek " + std::to_string(finished)); }
    void FinishedVideoPlayback(QXHLSPlayer&) override { note("end"); }
    void didPlaybackStalled() override { note("stalled"); }
    std::vector<std::string> take() { return std::exchange(events, {}); }

private:
    void note(std::string event) {
        offMain |= !fnd::isMainThread();
        events.push_back(std::move(event));
    }
};

class QXHLSPlayerTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        listener = std::make_shared<Listener>();
    }
    void TearDown() override {
        EXPECT_FALSE(listener->offMain) << "every message on the UI thread";
        player.reset();
        listener.reset();
        SampleServerTest::TearDown();
    }

    // By default, the lesson whose recording is 360 seconds long; "999" gives an address with no
    // recording.
    static std::string recording(const std::string& lesson = "30101") {
        return server().url("media/lesson/" + lesson + "/index.m3u8");
    }
    void make(const std::string& url) {
        player = std::make_shared<QXHLSPlayer>(url);
        player->setDelegate(listener);
    }
    bool waitFor(const std::function<bool()>& condition) { return fnd::RunLoop::main().runUntil(condition, kWait); }
    // The wait also ends on "load 0", so a failed load returns at once instead of running out the
    // kWait limit.
    bool waitForEvent(const std::string& event) {
        return waitFor([&] {
            for (const auto& e : listener->events)
                if (e == event || e == "load 0") return true;
            return false;
        });
    }
    // Plays `seconds` of the clock a frame at a time, each frame decoded first.
    void playFor(double seconds) {
        // The 1e-9 stops float drift from adding an extra frame: 25 steps of 0.04 can sum just
        // below 1.0.
        for (double played = 0; played < seconds - 1e-9; played += kFrame) {
            // Waits until two frames are decoded ahead, or playback has stopped, for example at
            // the end, so the manual clock never outruns the decoder.
            waitFor([&] {
                return player->player()->decodedAhead() >= 2 * kFrame ||
                       player->player()->playbackState() != media::MoviePlaybackStatePlaying;
            });
            advance(kFrame);
        }
    }
    // Loaded and playing, the messages so far forgotten.
    void load() {
        make(recording());
        player->play();
        ASSERT_TRUE(waitForEvent("load 1"));
        // Drops the "load 1" message and any early reports, so each test starts counting from a
        // loaded, playing player.
        listener->take();
        listener->times.clear();
    }
    bool waitForSeek() {
        // Any message at all ends the wait; the caller then checks it was the seek's.
        return waitFor([&] { return !listener->events.empty(); });
    }

    std::shared_ptr<Listener> listener;
    std::shared_ptr<QXHLSPlayer> player;
};

TEST_F(QXHLSPlayerTest, DoesNothingBeforeItHasTheRecording) {
    make(recording());
    EXPECT_DOUBLE_EQ(player->getDurationInSeconds(), 0);
    EXPECT_EQ(player->playerView->frame(), ui::Screen::mainScreen().bounds());
    player->pause();
    player->stop();
    // None of these calls load anything on a player that has not started, so the server serves no
    // media.
    player->seek(10);
    EXPECT_EQ(player->player(), nullptr) << "only play or prepare loads";
    EXPECT_EQ(server().control("GET", "media")["served"].array().size(), 0u);

    // An empty address creates no player even on play or prepare, and tells the delegate nothing.
    auto empty = std::make_shared<QXHLSPlayer>("");
    empty->setDelegate(listener);
    empty->play();
    empty->prepareToPlay();
    EXPECT_EQ(empty->player(), nullptr) << "nothing without a URL";
    EXPECT_TRUE(listener->take().empty());
}

TEST_F(QXHLSPlayerTest, LoadsOnPlayAndStartsByItself) {
    make(recording());
    player->play();
    EXPECT_DOUBLE_EQ(player->getDurationInSeconds(), 0) << "0 until ready";
    ASSERT_TRUE(waitForEvent("load 1"));
    EXPECT_EQ(listener->take(), (std::vector<std::string>{"load 1"}));
    // The length is 0 until loading finishes, then it reads the recording's 360 seconds.
    EXPECT_NEAR(player->getDurationInSeconds(), 360, 0.1);
    EXPECT_EQ(player->player()->playbackState(), media::MoviePlaybackStatePlaying);
}

TEST_F(QXHLSPlayerTest, ReportsThePositionEveryTwentiethOfASecondWhilePlaying) {
    load();
    playFor(1);
    // One second of clock at one report each 0.05 s gives 20 reports, at 0.05, 0.10 and so on up
    // to 1.00.
    ASSERT_EQ(listener->times.size(), 20u) << "one report each 0.05 s of the clock";
    // The media clock moves on its own 0.02 s tick, so a report may read it a tick late.
    for (std::size_t i = 0; i < listener->times.size(); ++i)
        EXPECT_NEAR(listener->times[i], 0.05 * double(i + 1), 0.02 + 1e-3) << i;
    player->pause();
    listener->times.clear();
    // Advancing the clock while paused must add no report.
    advance(1);
    EXPECT_TRUE(listener->times.empty()) << "no reports while paused";
}

TEST_F(QXHLSPlayerTest, SeeksExactlyAndStaysPausedReportingTheNewPositionOnce) {
    load();
    struct Case {
        double target;
        double picture;  // the frame shown: the one covering the target
    };
    // The frame shown is the one whose 0.04-s slot holds the target: 30.5 / 0.04 = 762.5, so frame
    // 762 at 30.48; 12.02 gives 300.5, so 12.0.
    for (const Case& c : {Case{30.5, 30.48}, Case{12.02, 12.0}, Case{200, 200}, Case{3.5, 3.48}}) {
        SCOPED_TRACE(c.target);
        listener->times.clear();
        player->seek(c.target);
        ASSERT_TRUE(waitForSeek());
        EXPECT_EQ(listener->take(), (std::vector<std::string>{"seek 1"}));
        // Exactly one report follows a seek, and it carries the requested target, not the frame's
        // time.
        EXPECT_EQ(listener->times, (std::vector<float>{static_cast<float>(c.target)}));
        EXPECT_NEAR(player->player()->displayedFrameTime(), c.picture, kFrame / 2 + 1e-3);
        EXPECT_EQ(player->player()->playbackState(), media::MoviePlaybackStatePaused);
        advance(1);
        EXPECT_EQ(listener->times.size(), 1u) << "paused: no more reports";
    }
    player->play();
    playFor(0.2);
    // The last seek left the player at 3.5; 0.2 s of playing reports 3.7.
    EXPECT_NEAR(listener->times.back(), 3.7, 1e-3);
}

TEST_F(QXHLSPlayerTest, ASeekReplacedByAnotherFinishesWithNo) {
    load();
    // The second seek overrides the first: the first finishes with 0, then the second with 1, and
    // the player ends at 50.
    player->seek(100);
    player->seek(50);
    ASSERT_TRUE(waitFor([&] { return listener->events.size() >= 2; }));
    EXPECT_EQ(listener->take(), (std::vector<std::string>{"seek 0", "seek 1"}));
    EXPECT_DOUBLE_EQ(player->player()->currentPlaybackTime(), 50);
}

TEST_F(QXHLSPlayerTest, StopGoesToTheEndPausedAndTheEndIsTold) {
    load();
    player->stop();
    // Stop moves the player to within one frame of the 360-s end and pauses it, without a delegate
    // message.
    ASSERT_TRUE(waitFor([&] {
        return player->player()->playbackState() == media::MoviePlaybackStatePaused &&
               player->player()->currentPlaybackTime() >= 360 - kFrame;
    }));
    EXPECT_TRUE(listener->take().empty()) << "stop tells nothing";

    player->seek(359.5);
    ASSERT_TRUE(waitForSeek());
    listener->take();
    player->play();
    // From 359.5, playing 0.6 s passes the 360-s end, which is told once as "end".
    playFor(0.6);
    EXPECT_EQ(listener->take(), (std::vector<std::string>{"end"}));
}

TEST_F(QXHLSPlayerTest, StopReturnsWhileTheServerHoldsTheSegments) {
    load();
    // A rate of 0 bytes per second holds every request under the lesson path, so the seek to 300
    // never receives its segment.
    server().control("POST", "media",
                     fnd::Dictionary{{"throttle", fnd::Dictionary{{"path", "media/lesson/"}, {"bytesPerSecond", 0}}}});
    player->seek(300);
    player->stop();
    player.reset();  // released while the segment is held: never waits for it
    SUCCEED();
}

TEST_F(QXHLSPlayerTest, TellsAFailedLoadAndStaysFailed) {
    struct Case {
        const char* name;
        std::string url;
    };
    // A missing recording, a local file and a raw tcp address each end in "load 0".
    for (const Case& c : {Case{"no such lesson", recording("999")}, Case{"a file", "file:///etc/hosts"},
                          Case{"a live address", "tcp://127.0.0.1:9/"}}) {
        SCOPED_TRACE(c.name);
        make(c.url);
        player->play();
        ASSERT_TRUE(waitForEvent("load 0"));
        EXPECT_EQ(listener->take(), (std::vector<std::string>{"load 0"}));
        EXPECT_DOUBLE_EQ(player->getDurationInSeconds(), 0);
        // After a failure, play and seek neither retry the load nor start reports.
        player->play();
        player->seek(3);
        advance(1);
        EXPECT_TRUE(listener->take().empty() && listener->times.empty()) << "no retry, no reports";
    }
}

TEST_F(QXHLSPlayerTest, ResizesItsPictureToTheFrameGiven) {
    load();
    player->resizePlayerView({0, 45, 378.67, 243});
    EXPECT_EQ(player->playerView->frame(), (ui::Rect{0, 45, 378.67, 243}));
    // The inner player view fills the given frame from its own origin, so only the outer view
    // carries the 45-point offset.
    EXPECT_EQ(player->player()->view()->frame(), (ui::Rect{0, 0, 378.67, 243}));
}

}  // namespace
