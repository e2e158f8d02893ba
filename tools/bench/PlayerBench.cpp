// The live lessons' players, on the real clock against the sample server
// (tools/bench/player starts it, opens a live lesson's source and passes
// the API base URL and the stream's address):
//   first-live       seconds from prepareToPlay to the first picture of the
//                    live stream, play sent at "ready" as the room does
//   first-recording  seconds from play to the first picture of a recording
//   cpu              decode and draw of the 640x360 25 fps live stream,
//                    headless: process CPU time over wall time (% of one core)
//   seek             how far the picture shown after an exact seek lies
//                    from its target (the frame covering it counts as 0)
// One line per figure: "<name> <value>".
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/media/LiveStreamPlayer.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/render/Renderer.h"
#include "platform/ui/View.h"

namespace {

constexpr double kFrame = 0.04;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool runUntil(const std::function<bool()>& condition, double seconds) {
    return fnd::RunLoop::main().runUntil(condition, seconds);
}

// Plays at "ready", as the live room does.
class PlayAtReady : public media::LiveStreamPlayerDelegate {
public:
    void player_statusDidChange(media::LiveStreamPlayer& player, media::LivePlayerStatus status) override {
        if (status == media::LivePlayerStatusReady) player.play();
    }
};

std::shared_ptr<media::LiveStreamPlayer> newLivePlayer(const std::string& address,
                                                       const std::shared_ptr<PlayAtReady>& delegate) {
    auto player = std::make_shared<media::LiveStreamPlayer>(address);
    player->setDelegate(delegate);
    player->setScalingMode(media::LiveScalingModeFill);
    player->playerView()->setFrame({0, 0, 320, 180});  // 640 x 360 pixels at scale 2
    return player;
}

void firstLive(const std::string& address, int runs) {
    auto delegate = std::make_shared<PlayAtReady>();
    for (int run = 0; run < runs; ++run) {
        auto player = newLivePlayer(address, delegate);
        double start = wallSeconds();
        player->prepareToPlay();
        bool shown = runUntil(
            [&] {
                return player->status() == media::LivePlayerStatusPlaying ||
                       player->status() == media::LivePlayerStatusFailed;
            },
            10);
        bool ok = shown && player->status() == media::LivePlayerStatusPlaying;
        std::printf("first-live %.1f\n", ok ? (wallSeconds() - start) * 1000 : -1.0);
        player->stop();
    }
}

void firstRecording(const std::string& base, int runs) {
    for (int run = 0; run < runs; ++run) {
        auto player = std::make_shared<media::MoviePlayerController>();
        player->view()->setFrame({0, 0, 320, 180});
        player->setContentURL(base + "media/lesson/" + std::string(run % 2 ? "30101" : "30102") + "/index.m3u8");
        double start = wallSeconds();
        player->play();
        bool shown =
            runUntil([&] { return !std::isnan(player->displayedFrameTime()) || !player->lastError().empty(); }, 10);
        std::printf("first-recording %.1f\n",
                    shown && player->lastError().empty() ? (wallSeconds() - start) * 1000 : -1.0);
        player->stop();
    }
}

void cpu(const std::string& address, double seconds) {
    auto delegate = std::make_shared<PlayAtReady>();
    auto player = newLivePlayer(address, delegate);
    player->prepareToPlay();
    if (!runUntil([&] { return player->status() == media::LivePlayerStatusPlaying; }, 10)) {
        std::printf("cpu failed: %s\n", player->lastError().c_str());
        return;
    }
    render::Renderer renderer;
    double lastDrawn = NAN;
    int frames = 0;
    double cpuStart = cpuSeconds();
    double wallStart = wallSeconds();
    while (wallSeconds() - wallStart < seconds) {
        runUntil([&] { return player->displayedFrameTime() != lastDrawn; }, 0.1);
        double shown = player->displayedFrameTime();
        if (shown != lastDrawn && !std::isnan(shown)) {
            lastDrawn = shown;
            (void)renderer.renderView(*player->playerView(), 2);
            ++frames;
        }
    }
    double wall = wallSeconds() - wallStart;
    std::printf("cpu %.1f\n", 100 * (cpuSeconds() - cpuStart) / wall);
    std::printf("frames-per-second %.1f\n", frames / wall);
    player->stop();
}

void seeks(const std::string& base) {
    auto player = std::make_shared<media::MoviePlayerController>();
    player->view()->setFrame({0, 0, 320, 180});
    player->setContentURL(base + "media/lesson/30101/index.m3u8");
    player->play();
    if (!runUntil([&] { return player->loadState() & media::MovieLoadStatePlayable; }, 10)) return;
    player->pause();
    for (double target : {30.5, 12.02, 200.0, 3.5, 359.0, 95.33, 61.0, 0.5, 250.1, 180.0}) {
        player->setCurrentPlaybackTime(target);
        runUntil([&] { return player->playbackState() == media::MoviePlaybackStatePaused; }, 10);
        double shown = player->displayedFrameTime();
        // The picture covering the target is on time; anything else is off by its distance.
        double off = shown <= target && target < shown + kFrame ? 0 : std::fabs(shown - target);
        std::printf("seek %.3f\n", off);
    }
    player->stop();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_player API_BASE LIVE_ADDRESS [CPU_SECONDS [RUNS]]\n");
        return 2;
    }
    std::string base = argv[1];
    std::string live = argv[2];
    double seconds = argc > 3 ? std::atof(argv[3]) : 15;
    int runs = argc > 4 ? std::atoi(argv[4]) : 20;
    fnd::RunLoop::main();
    firstRecording(base, runs);
    firstLive(live, runs);
    cpu(live, seconds);
    seeks(base);
    return 0;
}
