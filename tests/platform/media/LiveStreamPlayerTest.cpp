// The live-stream player on the sample server's live source (ffmpeg -re
// over tcp://, fanned out): its statuses through open, play, pause, a stall
// and its end, stop, and the ways a stream fails. The run loop's manual
// clock drives playback and the 15 s limit; real time only lets the
// stream come and the workers decode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/media/LiveStreamPlayer.h"
#include "platform/ui/View.h"
#include "tests/support/SampleServer.h"

namespace {

using media::LiveStreamPlayer;

constexpr double kWait = 60;
constexpr long kLesson = 7301;

// What the player tells, as "N" for a status and "error" for the failure;
// and whether anything came off the UI thread.
class StatusRecorder : public media::LiveStreamPlayerDelegate {
public:
    std::vector<std::string> events;
    bool offMain = false;

    void player_statusDidChange(LiveStreamPlayer&, media::LivePlayerStatus status) override {
        offMain |= !fnd::isMainThread();
        events.push_back(std::to_string(status));
    }
    void player_stoppedWithError(LiveStreamPlayer& player, const std::string&) override {
        offMain |= !fnd::isMainThread();
        events.push_back("error " + std::to_string(player.status()));
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

class LiveStreamPlayerTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        address = live("open")["address"].stringValue();
        recorder = std::make_shared<StatusRecorder>();
    }
    void TearDown() override {
        if (player) player->stop();
        player.reset();
        SampleServerTest::TearDown();
    }

    static fnd::Value live(const std::string& action) {
        return server().control("POST", "live", fnd::Dictionary{{"lessonId", kLesson}, {"action", action}});
    }
    void make(const std::string& url) {
        player = std::make_shared<LiveStreamPlayer>(url);
        player->setDelegate(recorder);
        player->setTimeoutIntervalForMediaPackets(15);
        player->setScalingMode(media::LiveScalingModeFill);
        player->playerView()->setFrame({0, 0, 320, 180});
    }
    bool waitFor(const std::function<bool()>& condition) { return fnd::RunLoop::main().runUntil(condition, kWait); }
    bool waitForStatus(long status) {
        return waitFor(
                   [&] { return player->status() == status || player->status() == media::LivePlayerStatusFailed; }) &&
               player->status() == status;
    }
    // Steps the clock a frame at a time until the status comes, letting the
    // workers decode each frame first (or find there is nothing to decode) as
    // real time would.
    bool stepUntilStatus(long status) {
        for (int step = 0; step < 1500 && player->status() != status; ++step) {
            waitFor([&] {
                return player->decodedAhead() >= 0.08 || player->isStarved() ||
                       player->status() == media::LivePlayerStatusFailed;
            });
            advance(0.04);
            fnd::RunLoop::main().drain();
        }
        return player->status() == status;
    }
    // Stalls the source and waits until what it had sent before is read: a
    // loaded machine reads it late, and a byte read later would start the
    // 15 s again. Two empty waits on the network, the second begun after
    // the stall. (Decoding it is left to the clock's steps.)
    void stallAndDrain() {
        live("stall");
        const int before = player->emptyPolls();
        ASSERT_TRUE(waitFor([&] { return player->emptyPolls() >= before + 2; })) << player->lastError();
    }
    // Prepared, ready and playing, the statuses so far forgotten.
    void startPlaying() {
        make(address);
        player->prepareToPlay();
        ASSERT_TRUE(waitForStatus(media::LivePlayerStatusReady)) << player->lastError();
        player->play();
        ASSERT_TRUE(waitForStatus(media::LivePlayerStatusPlaying)) << player->lastError();
        recorder->take();
    }

    std::string address;
    std::shared_ptr<StatusRecorder> recorder;
    std::shared_ptr<LiveStreamPlayer> player;
};

TEST_F(LiveStreamPlayerTest, WalksThroughItsStatuses) {
    make(address);
    EXPECT_EQ(player->status(), media::LivePlayerStatusUnknown);
    player->play();
    EXPECT_EQ(player->status(), media::LivePlayerStatusUnknown) << "play does nothing before prepare";
    player->prepareToPlay();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"1"}));
    player->play();
    EXPECT_EQ(player->status(), media::LivePlayerStatusPreparing) << "play does nothing while preparing";
    ASSERT_TRUE(waitForStatus(media::LivePlayerStatusReady)) << player->lastError();
    player->prepareToPlay();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"2"})) << "prepare only from 0";

    player->play();
    ASSERT_TRUE(waitForStatus(media::LivePlayerStatusPlaying));
    auto started = recorder->take();
    EXPECT_EQ(started.back(), "4") << "playing once a picture shows";
    ASSERT_TRUE(waitFor([&] { return player->decodedAhead() > 0.1; }));
    double shown = player->displayedFrameTime();
    advance(0.1);
    fnd::RunLoop::main().drain();
    EXPECT_GT(player->displayedFrameTime(), shown) << "the clock moves the picture on";

    player->pause();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"5"}));
    player->play();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"4"}));

    live("stall");
    ASSERT_TRUE(stepUntilStatus(media::LivePlayerStatusBuffering)) << "the decoded pictures run out";
    live("resume");
    ASSERT_TRUE(waitForStatus(media::LivePlayerStatusPlaying)) << player->lastError();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"3", "4"}));

    player->stop();
    EXPECT_EQ(player->status(), media::LivePlayerStatusPlaying) << "stop keeps the status";
    EXPECT_TRUE(player->isPlaying());
    advance(20);
    fnd::RunLoop::main().drain();
    EXPECT_TRUE(recorder->take().empty()) << "nothing is told after stop";
    EXPECT_FALSE(recorder->offMain);
}

TEST_F(LiveStreamPlayerTest, PlaysWhenAskedFromAnotherThread) {
    make(address);
    player->prepareToPlay();
    ASSERT_TRUE(waitForStatus(media::LivePlayerStatusReady)) << player->lastError();
    std::thread([player = player] { player->play(); }).join();
    ASSERT_TRUE(waitForStatus(media::LivePlayerStatusPlaying)) << player->lastError();
    EXPECT_FALSE(recorder->offMain) << "the status came on the UI thread";
}

TEST_F(LiveStreamPlayerTest, FailsWhenTheStreamStopsComingForTheTimeOut) {
    struct Case {
        const char* name;
        bool playingFirst;  // stalled while playing (buffering) rather than while preparing
    };
    for (const Case& c : {Case{"while preparing", false}, Case{"while buffering", true}}) {
        SCOPED_TRACE(c.name);
        live("resume");
        if (c.playingFirst) {
            startPlaying();
            ASSERT_NO_FATAL_FAILURE(stallAndDrain());
            ASSERT_TRUE(stepUntilStatus(media::LivePlayerStatusBuffering));
        } else {
            live("stall");
            make(address);
            player->prepareToPlay();
        }
        recorder->take();
        advance(14.5);
        fnd::RunLoop::main().drain();
        EXPECT_EQ(recorder->take(), std::vector<std::string>{}) << "not yet at 14.5 s";
        advance(1);
        ASSERT_TRUE(waitForStatus(media::LivePlayerStatusFailed));
        EXPECT_EQ(recorder->take(), (std::vector<std::string>{"error 7"}));
        EXPECT_FALSE(player->isPlaying());
        player->play();
        EXPECT_EQ(player->status(), media::LivePlayerStatusFailed) << "play does nothing after a failure";
    }
}

TEST_F(LiveStreamPlayerTest, FailsOnAnEndedRefusedOrForbiddenStream) {
    struct Case {
        const char* name;
        std::string url;
        const char* action;  // done to the source before prepare ("" for none)
        const char* error;   // a part of the failure's text
    };
    std::string port = address.substr(address.rfind(':'));
    const Case cases[] = {
        {"refused", address, "refuse", "open"},
        {"ended at once", address, "end", ""},
        {"http is the playback road's", "http://127.0.0.1" + port + "/live.ts", "", "protocol not allowed: http"},
        {"local file", "file:///etc/hosts", "", "protocol not allowed: file"},
        {"pipe", "pipe:0", "", "protocol not allowed: pipe"},
        {"concatenation", "concat:" + address + "|" + address, "", "protocol not allowed: concat"},
        {"inline data", "data:video/mp2t;base64,R0A=", "", "protocol not allowed: data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        live("resume");
        if (*c.action) live(c.action);
        make(c.url);
        player->prepareToPlay();
        ASSERT_TRUE(waitForStatus(media::LivePlayerStatusFailed)) << "status " << player->status();
        EXPECT_EQ(recorder->take(), (std::vector<std::string>{"1", "error 7"}));
        EXPECT_NE(player->lastError().find(c.error), std::string::npos) << player->lastError();
    }
}

TEST_F(LiveStreamPlayerTest, FailsWhenTheStreamEndsWhilePlaying) {
    startPlaying();
    live("end");
    // The rest already decoded plays out, then the end is the failure.
    ASSERT_TRUE(stepUntilStatus(media::LivePlayerStatusFailed));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"error 7"}));
}

}  // namespace
