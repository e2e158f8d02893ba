// The movie player on the sample server's test videos (no fake player): the
// order of its notifications, positions and seeks exact to a frame, stalls,
// the end, failures, and what it refuses to read. The run loop's manual
// clock drives playback; real time only lets the workers decode.
#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/media/MovieView.h"
#include "platform/render/Renderer.h"
#include "platform/ui/View.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SampleServer.h"

namespace {

using media::MoviePlayerController;

constexpr double kWait = 60;
constexpr double kFrame = 0.04;

// Every notification of the player, as "state N", "load N", "duration" or "finish N".
class Recorder : public fnd::Object {
public:
    std::vector<std::string> events;
    std::string lastError;

    void observe(const std::shared_ptr<MoviePlayerController>& player) {
        auto& center = fnd::NotificationCenter::defaultCenter();
        auto self = this->self<Recorder>();
        center.addObserver(
            self, media::MPMoviePlayerPlaybackStateDidChangeNotification,
            [this, player](const auto&) { events.push_back("state " + std::to_string(player->playbackState())); },
            player);
        center.addObserver(
            self, media::MPMoviePlayerLoadStateDidChangeNotification,
            [this, player](const auto&) { events.push_back("load " + std::to_string(player->loadState())); }, player);
        center.addObserver(
            self, media::MPMovieDurationAvailableNotification, [this](const auto&) { events.push_back("duration"); },
            player);
        center.addObserver(
            self, media::MPMoviePlayerPlaybackDidFinishNotification,
            [this](const fnd::Notification& n) {
                auto info = n.userInfo;
                events.push_back("finish " +
                                 info[media::MPMoviePlayerPlaybackDidFinishReasonUserInfoKey].stringValue());
                lastError = info["error"].stringValue();
            },
            player);
    }
    // The events since the last take.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

class MoviePlayerTest : public qd::test::SampleServerTest {
protected:
    void SetUp() override {
        SampleServerTest::SetUp();
        player = std::make_shared<MoviePlayerController>();
        player->view()->setFrame({0, 0, 320, 180});
        recorder = std::make_shared<Recorder>();
        recorder->observe(player);
    }
    void TearDown() override {
        player->stop();
        player.reset();
        recorder.reset();
        SampleServerTest::TearDown();
    }

    static std::string mp4(const std::string& id = "m1", const std::string& quality = "240P") {
        return server().url("video/media/" + id + "/" + quality + ".mp4");
    }
    static std::string hls(const std::string& id = "m1", const std::string& quality = "240P") {
        return server().url("video/hls/" + id + "/" + quality + "/index.m3u8");
    }
    bool waitFor(const std::function<bool()>& condition) { return fnd::RunLoop::main().runUntil(condition, kWait); }
    bool waitForLoad(long state) {
        return waitFor([&] { return player->loadState() == state || !player->lastError().empty(); });
    }
    bool waitForState(long state) {
        return waitFor([&] { return player->playbackState() == state; });
    }
    // Plays `seconds` of the clock a frame at a time, letting the workers
    // decode each frame first as real time would.
    void playFor(double seconds) {
        for (double played = 0; played < seconds - 1e-9; played += kFrame) {
            // Two frames: the one this step ends in is decoded too.
            waitFor([&] {
                return player->decodedAhead() >= 2 * kFrame ||
                       player->playbackState() != media::MoviePlaybackStatePlaying;
            });
            advance(kFrame);
        }
    }
    // Opened and buffered, paused at the start; the notifications so far forgotten.
    void openPaused(const std::string& url) {
        player->setContentURL(url);
        player->play();
        ASSERT_TRUE(waitForLoad(media::MovieLoadStatePlayable | media::MovieLoadStatePlaythroughOK))
            << player->lastError();
        player->pause();
        recorder->take();
    }
    std::size_t mediaRequests() { return server().control("GET", "media")["served"].array().size(); }

    std::shared_ptr<MoviePlayerController> player;
    std::shared_ptr<Recorder> recorder;
};

bool ffmpegMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libavcodec") != std::string::npos;
}

TEST_F(MoviePlayerTest, DecodersAreLoadedAtTheFirstPlayOwnProcess) {
    player->setContentURL(mp4());
    player->setCurrentPlaybackTime(3);
    EXPECT_FALSE(media::MediaEngine::isLoaded());
    EXPECT_FALSE(ffmpegMapped()) << "setting a source maps no FFmpeg library";
    player->play();
    EXPECT_TRUE(media::MediaEngine::isLoaded());
    EXPECT_TRUE(ffmpegMapped());
}

TEST_F(MoviePlayerTest, KnowsNothingBeforeTheSourceOpens) {
    player->setContentURL(mp4());
    EXPECT_TRUE(std::isnan(player->currentPlaybackTime()));
    EXPECT_TRUE(std::isnan(player->duration()));
    EXPECT_EQ(player->playbackState(), media::MoviePlaybackStateStopped);
    EXPECT_EQ(player->loadState(), media::MovieLoadStateUnknown);
    EXPECT_EQ(mediaRequests(), 0u) << "nothing is read before play";
    player->play();
    EXPECT_TRUE(std::isnan(player->currentPlaybackTime())) << "still opening";
}

// The order the header promises, each step from a fresh player.
TEST_F(MoviePlayerTest, PostsItsNotificationsInOrder) {
    player->setContentURL(mp4());
    player->play();
    ASSERT_TRUE(waitForLoad(3)) << player->lastError();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1", "duration", "load 1", "load 3"}));
    EXPECT_NEAR(player->duration(), 40, 0.1);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0);

    playFor(1);
    EXPECT_NEAR(player->currentPlaybackTime(), 1, 1e-6);
    EXPECT_NEAR(player->displayedFrameTime(), 1, 1e-3);

    player->pause();
    advance(1);
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 2"}));
    EXPECT_NEAR(player->currentPlaybackTime(), 1, 1e-6) << "the clock stops while paused";

    player->play();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1"}));

    player->setCurrentPlaybackTime(12.52);
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePlaying));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 4", "state 1"}));
    player->pause();
    player->setCurrentPlaybackTime(3);
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePaused));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 2", "state 5", "state 2"}));

    player->setContentURL(mp4("m2"));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"load 0"}));
    EXPECT_TRUE(std::isnan(player->currentPlaybackTime()));
    ASSERT_TRUE(waitForLoad(3));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"duration", "load 1", "load 3"}))
        << "a paused player opens the new source and stays paused";
    EXPECT_EQ(player->playbackState(), media::MoviePlaybackStatePaused);

    player->stop();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"load 0", "state 0"}));
    EXPECT_TRUE(std::isnan(player->currentPlaybackTime()));
}

// A seek lands exactly on its target, on the picture that covers it, in MP4 and HLS alike.
TEST_F(MoviePlayerTest, SeeksExactlyToTheFrame) {
    struct Case {
        double target;
        double picture;
    };
    const Case cases[] = {{12.52, 12.52}, {12.5, 12.48}, {3, 3}, {0.98, 0.96}, {33.4, 33.4}};
    for (const auto& url : {mp4(), hls()}) {
        SCOPED_TRACE(url);
        openPaused(url);
        for (const auto& c : cases) {
            player->setCurrentPlaybackTime(c.target);
            ASSERT_TRUE(waitForState(media::MoviePlaybackStatePaused)) << c.target;
            EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), c.target);
            EXPECT_NEAR(player->displayedFrameTime(), c.picture, 1e-3) << c.target;
        }
        player->setCurrentPlaybackTime(500);
        ASSERT_TRUE(waitForState(media::MoviePlaybackStatePaused));
        EXPECT_NEAR(player->currentPlaybackTime(), player->duration(), 1e-6) << "clamped to the length";
        player->stop();
    }
}

TEST_F(MoviePlayerTest, StartsWhereAPositionSetBeforeOpeningSaid) {
    player->setContentURL(mp4());
    player->setCurrentPlaybackTime(20);
    EXPECT_TRUE(std::isnan(player->currentPlaybackTime()));
    player->play();
    player->setCurrentPlaybackTime(21.2);  // still opening: replaces it
    ASSERT_TRUE(waitForLoad(3)) << player->lastError();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1", "duration", "load 1", "load 3"}))
        << "no seeking states for a start position";
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 21.2);
    EXPECT_NEAR(player->displayedFrameTime(), 21.2, 1e-3);
    playFor(0.4);
    EXPECT_NEAR(player->currentPlaybackTime(), 21.6, 1e-6);
}

TEST_F(MoviePlayerTest, EndsWithStoppedThenTheFinishAndCanPlayAgain) {
    openPaused(mp4("m2"));
    player->setCurrentPlaybackTime(29.2);
    ASSERT_TRUE(waitForState(media::MoviePlaybackStatePaused));
    player->play();
    recorder->take();
    playFor(1.2);
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 0", "finish 0"}));
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), player->duration());
    player->play();
    ASSERT_TRUE(waitFor([&] { return player->displayedFrameTime() < 1; }));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1"}));
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 0);
}

TEST_F(MoviePlayerTest, StallsOnASlowServerAndGoesOnWhenDataComes) {
    server().control(
        "POST", "media",
        fnd::Dictionary{{"throttle", fnd::Dictionary{{"path", "video/media/m1/"}, {"bytesPerSecond", 15000}}}});
    player->setContentURL(mp4());
    player->play();
    ASSERT_TRUE(waitForLoad(media::MovieLoadStatePlayable)) << player->lastError();
    // Faster than the data comes: the decoded pictures run out.
    for (int step = 0; step < 500 && player->loadState() != media::MovieLoadStateStalled; ++step) {
        advance(0.2);
        fnd::RunLoop::main().drain();
    }
    ASSERT_EQ(player->loadState(), media::MovieLoadStateStalled);
    double held = player->currentPlaybackTime();
    advance(1);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), held) << "the clock holds while stalled";
    EXPECT_EQ(player->playbackState(), media::MoviePlaybackStatePlaying);

    server().control("POST", "media", fnd::Dictionary{{"clear", true}});
    ASSERT_TRUE(waitForLoad(3));
    auto events = recorder->take();
    std::vector<std::string> tail(events.end() - 2, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"load 4", "load 3"}));
    playFor(0.2);
    EXPECT_GT(player->currentPlaybackTime(), held);
}

// A turn of the clock longer than the pictures decoded ahead (a starved UI
// thread, decoders short of processor time) is no stall while the data is
// read: the clock keeps its time and the decoders skip to the picture due.
TEST_F(MoviePlayerTest, KeepsTheClockWhenTheDecodersFallBehind) {
    openPaused(mp4());
    player->play();
    recorder->take();
    ASSERT_LT(player->decodedAhead(), 1.5) << "a handful of pictures waits, not a second and a half";
    advance(1.5);  // less than the 2 s read ahead for "playthrough OK"
    fnd::RunLoop::main().drain();
    EXPECT_NEAR(player->currentPlaybackTime(), 1.5, 1e-5);
    EXPECT_EQ(player->loadState(), media::MovieLoadStatePlayable | media::MovieLoadStatePlaythroughOK);
    EXPECT_TRUE(recorder->take().empty()) << "no stall";
    // A picture decoded before the clock moved (1.44 s) may show until the
    // one due arrives; the one due is 1.48 s, and no later one shows early.
    ASSERT_TRUE(waitFor([&] { return player->displayedFrameTime() > 1.46; }));
    EXPECT_NEAR(player->displayedFrameTime(), 1.48, 1e-3) << "the picture covering 1.5 s";
    playFor(0.4);
    EXPECT_NEAR(player->currentPlaybackTime(), 1.9, 1e-5);
}

TEST_F(MoviePlayerTest, StopsAtOnceWhileTheServerHoldsTheBody) {
    server().control(
        "POST", "media",
        fnd::Dictionary{{"throttle", fnd::Dictionary{{"path", "video/media/m1/"}, {"bytesPerSecond", 0}}}});
    player->setContentURL(mp4());
    player->play();
    ASSERT_TRUE(waitFor([&] { return mediaRequests() > 0; }));
    player->stop();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1", "state 0"}));
    EXPECT_TRUE(std::isnan(player->currentPlaybackTime()));
    // A new source right away is not held up by the old one.
    server().control("POST", "media", fnd::Dictionary{{"clear", true}});
    player->setContentURL(mp4("m2"));
    player->play();
    EXPECT_TRUE(waitForLoad(3)) << player->lastError();
}

TEST_F(MoviePlayerTest, FailsAfterFifteenSecondsWithoutData) {
    server().control(
        "POST", "media",
        fnd::Dictionary{{"throttle", fnd::Dictionary{{"path", "video/media/m1/"}, {"bytesPerSecond", 0}}}});
    player->setContentURL(mp4());
    player->play();
    ASSERT_TRUE(waitFor([&] { return mediaRequests() > 0; }));
    advance(14.9);
    fnd::RunLoop::main().drain();
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1"}));
    advance(0.2);
    ASSERT_TRUE(waitForState(media::MoviePlaybackStateStopped));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 0", "finish 1"}));
    EXPECT_EQ(recorder->lastError, "no data for 15 s");
}

// Whatever goes wrong ends the same way: stopped, then the finish with its error; never a crash.
TEST_F(MoviePlayerTest, FailsOnBadSourcesWithTheFinishAndItsError) {
    qd::test::LoopbackHttpServer other;
    other.setReply("/damaged.mp4", {200, "video/mp4", std::string(4096, '\x5a'), {}, 0});
    other.setReply("/files.m3u8", {200,
                                   "application/vnd.apple.mpegurl",
                                   "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:4.0,\n"
                                   "file:///etc/hosts\n#EXT-X-ENDLIST\n",
                                   {},
                                   0});
    struct Case {
        const char* name;
        std::string url;
        fnd::Value shaping;  // for the sample server's media answers
        const char* error;   // a part of the error's text
    };
    const Case cases[] = {
        {"404", mp4(), fnd::Dictionary{{"fail", fnd::Dictionary{{"status", 404}}}}, "open"},
        {"500", mp4(), fnd::Dictionary{{"fail", fnd::Dictionary{{"status", 500}}}}, "open"},
        {"cut body", mp4("m2"),
         fnd::Dictionary{{"cut", fnd::Dictionary{{"path", "video/media/m2/"}, {"bytes", 120000}}}}, ""},
        {"damaged", other.urlFor("/damaged.mp4"), {}, "open"},
        {"playlist naming file:", other.urlFor("/files.m3u8"), {}, ""},
        {"other protocol", "ftp://127.0.0.1/m1.mp4", {}, "protocol not allowed: ftp"},
        {"local file", "file:///etc/hosts", {}, "protocol not allowed: file"},
        {"picture over 4096", mp4("wide"), {}, "picture size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().control("POST", "media", fnd::Dictionary{{"clear", true}});
        if (!c.shaping.isNil()) server().control("POST", "media", c.shaping);
        player->setContentURL(c.url);
        player->play();
        ASSERT_TRUE(
            waitFor([&] { return !recorder->events.empty() && recorder->events.back().starts_with("finish"); }));
        auto events = recorder->take();
        EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
                  (std::vector<std::string>{"state 0", "finish 1"}));
        EXPECT_NE(recorder->lastError.find(c.error), std::string::npos) << recorder->lastError;
        EXPECT_EQ(player->loadState(), media::MovieLoadStateUnknown);
        EXPECT_TRUE(std::isnan(player->duration()));
        player->setContentURL("");
    }
}

TEST_F(MoviePlayerTest, ReadsPlainHttpOnlyFromTheHostsAllowed) {
    fnd::Settings::shared().set("net.plainHttpHosts", fnd::Value::array({"localhost"}));
    player->setContentURL(mp4());
    player->play();
    ASSERT_TRUE(waitForState(media::MoviePlaybackStateStopped));
    EXPECT_EQ(recorder->lastError, "plain http not allowed to 127.0.0.1");
    EXPECT_EQ(mediaRequests(), 0u) << "nothing was asked of the host";

    // A playlist on an allowed host naming segments on another is refused at the segment.
    qd::test::LoopbackHttpServer other;
    other.setReply("/index.m3u8", {200,
                                   "application/vnd.apple.mpegurl",
                                   "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-PLAYLIST-TYPE:VOD\n#EXTINF:4.0,\n" +
                                       server().url("video/hls/m1/240P/seg000.ts") + "\n#EXT-X-ENDLIST\n",
                                   {},
                                   0});
    std::string playlist = other.urlFor("/index.m3u8");
    playlist.replace(playlist.find("127.0.0.1"), 9, "localhost");
    player->setContentURL(playlist);
    player->play();
    ASSERT_TRUE(waitForState(media::MoviePlaybackStateStopped));
    EXPECT_NE(recorder->lastError.find("127.0.0.1"), std::string::npos) << recorder->lastError;
    EXPECT_EQ(other.requestCount(), 1u);
    EXPECT_EQ(mediaRequests(), 0u);
}

// The picture is scaled to the view's pixels and fitted, aspect kept, on black.
TEST_F(MoviePlayerTest, DrawsThePictureFittedOnBlack) {
    player->view()->setFrame({0, 0, 160, 120});  // 4:3 around a 16:9 picture: bands above and below
    openPaused(mp4("m1", "720P"));
    ASSERT_TRUE(waitFor([&] { return !std::isnan(player->displayedFrameTime()); }));
    auto image = render::Renderer().renderView(*player->view(), 2);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelWidth(), 320);
    auto at = [&](int x, int y) { return image->pixels()[std::size_t(y) * 320 + x] & 0xffffff; };
    EXPECT_EQ(at(160, 5), 0x000000u) << "the band above the picture";
    EXPECT_EQ(at(160, 234), 0x000000u) << "the band below";
    // The recipe's background (0x1f4e79) at the picture's left edge, give or take the encoding.
    std::uint32_t inside = at(4, 120);
    EXPECT_NEAR(int(inside >> 16), 0x1f, 6);
    EXPECT_NEAR(int((inside >> 8) & 0xff), 0x4e, 6);
    EXPECT_NEAR(int(inside & 0xff), 0x79, 6);
}

// Covered (aspect kept, the sides cut) or stretched (the whole picture
// squeezed in): no black bands either way, and the title, two thirds of the
// picture's width, runs off both sides only when covered. The pictures are
// kept in QD_RENDER_SNAPSHOTS when set, for a person to look at.
TEST_F(MoviePlayerTest, DrawsThePictureCoveringOrStretched) {
    struct Case {
        const char* name;
        media::Scaling scaling;
        bool titleCut;
    };
    for (const Case& c :
         {Case{"covered", media::Scaling::aspectFill, true}, Case{"stretched", media::Scaling::fill, false}}) {
        SCOPED_TRACE(c.name);
        player->stop();
        auto view = std::dynamic_pointer_cast<media::MovieView>(player->view());
        ASSERT_TRUE(view);
        view->setScaling(c.scaling);
        view->setFrame({0, 0, 160, 160});  // square around a 16:9 picture
        openPaused(mp4("m1", "720P"));
        ASSERT_TRUE(waitFor([&] { return !std::isnan(player->displayedFrameTime()); }));
        auto image = render::Renderer().renderView(*view, 2);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->pixelWidth(), 320);
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS"); folder && *folder)
            render::writePNG(*image, std::filesystem::path(folder) / (std::string("movie-") + c.name + ".png"));
        auto at = [&](int x, int y) { return image->pixels()[std::size_t(y) * 320 + x] & 0xffffff; };
        EXPECT_NE(at(160, 4), 0x000000u) << "no band above";
        EXPECT_NE(at(160, 315), 0x000000u) << "no band below";
        // White title ink in the outer 16 pixels of either side, over the title's rows (a sixth down).
        auto whiteAtSide = [&](int from) {
            for (int y = 50; y < 90; ++y)
                for (int x = from; x < from + 16; ++x) {
                    std::uint32_t p = at(x, y);
                    if ((p >> 16) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200) return true;
                }
            return false;
        };
        EXPECT_EQ(whiteAtSide(0), c.titleCut) << "left side";
        EXPECT_EQ(whiteAtSide(304), c.titleCut) << "right side";
    }
}

// An https server whose certificate nobody vouches for: the player refuses
// it, where it would play the same bytes over a trusted connection.
TEST_F(MoviePlayerTest, RefusesAnHttpsServerWithAnUntrustedCertificate) {
    std::string key = (home() / "key.pem").string();
    std::string cert = (home() / "cert.pem").string();
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout " + key +
                           " -out " + cert + " 2>/dev/null")
                              .c_str()),
              0);
    // The sample server's video behind TLS: the first line says the process and its port.
    const char* relay =
        "const [key, cert, target] = process.argv.slice(1);"
        "const fs = require('fs'), https = require('https'), http = require('http');"
        "const s = https.createServer({key: fs.readFileSync(key), cert: fs.readFileSync(cert)}, (q, r) => {"
        "  http.get(target, {headers: q.headers.range ? {range: q.headers.range} : {}}, (u) => {"
        "    r.writeHead(u.statusCode, u.headers); u.pipe(r); }); });"
        "s.listen(0, '127.0.0.1', () => console.log(process.pid + ' ' + s.address().port));";
    FILE* out = popen(
        ("exec node -e \"" + std::string(relay) + "\" " + key + " " + cert + " " + mp4() + " 2>/dev/null").c_str(),
        "r");
    ASSERT_TRUE(out);
    int pid = 0;
    int port = 0;
    // The relay ends with the case, whatever fails on the way.
    std::shared_ptr<FILE> relayed(out, [&pid](FILE* file) {
        if (pid > 0) kill(pid, SIGTERM);
        pclose(file);
    });
    ASSERT_EQ(std::fscanf(out, "%d %d", &pid, &port), 2);
    player->setContentURL("https://localhost:" + std::to_string(port) + "/video.mp4");
    player->play();
    ASSERT_TRUE(waitForState(media::MoviePlaybackStateStopped));
    EXPECT_EQ(recorder->take(), (std::vector<std::string>{"state 1", "state 0", "finish 1"}));
    EXPECT_NE(recorder->lastError.find("cannot open the source"), std::string::npos) << recorder->lastError;
    EXPECT_EQ(mediaRequests(), 0u) << "nothing went past the handshake";
}

}  // namespace
