// The movie player's three figures, on the real clock against the sample
// server (tools/bench/video starts it and passes its API base URL):
//   cpu     decode and draw of the 640x360 25 fps source, headless, for
//           some seconds: process CPU time over wall time (% of one core)
//   first   seconds from play to the first picture, each on a new player
//   switch  a quality switch as the video player does it (the exact
//           position kept, set at the new source's first load state):
//           how far from the position it left playback resumes
// One line per figure: "<name> <value>".
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/render/Renderer.h"
#include "platform/ui/View.h"

namespace {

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

std::shared_ptr<media::MoviePlayerController> newPlayer() {
    auto player = std::make_shared<media::MoviePlayerController>();
    player->view()->setFrame({0, 0, 320, 180});  // 640 x 360 pixels at scale 2
    return player;
}

// Plays for `seconds`, drawing the view each time it shows a new picture.
void cpu(const std::string& base, double seconds) {
    auto player = newPlayer();
    player->setContentURL(base + "video/media/m1/450P.mp4");
    player->play();
    if (!runUntil([&] { return player->loadState() & media::MovieLoadStatePlaythroughOK; }, 10)) {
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
            (void)renderer.renderView(*player->view(), 2);
            ++frames;
        }
    }
    double wall = wallSeconds() - wallStart;
    std::printf("cpu %.1f\n", 100 * (cpuSeconds() - cpuStart) / wall);
    std::printf("frames-per-second %.1f\n", frames / wall);
    player->stop();
}

void firstPicture(const std::string& base, int runs) {
    for (int run = 0; run < runs; ++run) {
        auto player = newPlayer();
        player->setContentURL(base + "video/media/m" + std::to_string(1 + run % 3) + "/450P.mp4");
        double start = wallSeconds();
        player->play();
        bool shown =
            runUntil([&] { return !std::isnan(player->displayedFrameTime()) || !player->lastError().empty(); }, 10);
        std::printf("first %.1f\n", shown && player->lastError().empty() ? (wallSeconds() - start) * 1000 : -1.0);
        player->stop();
    }
}

void qualitySwitch(const std::string& base, int runs) {
    for (int run = 0; run < runs; ++run) {
        auto player = newPlayer();
        player->setContentURL(base + "video/media/m1/450P.mp4");
        player->play();
        double leaveAt = 5 + 3.7 * run;
        if (!runUntil([&] { return player->currentPlaybackTime() >= leaveAt || !player->lastError().empty(); }, 60)) {
            std::printf("switch failed\n");
            return;
        }
        // As the video player does: keep the exact position, switch, and
        // jump there at the new source's first load-state change.
        double left = player->currentPlaybackTime();
        bool jumpPending = true;
        auto observer = std::make_shared<fnd::Object>();
        fnd::NotificationCenter::defaultCenter().addObserver(
            observer, media::MPMoviePlayerLoadStateDidChangeNotification,
            [&](const fnd::Notification&) {
                if (player->loadState() != 0 && jumpPending) {
                    jumpPending = false;
                    player->setCurrentPlaybackTime(left);
                }
            },
            player);
        player->setContentURL(base + "video/media/m1/720P.mp4");
        runUntil(
            [&] {
                return !jumpPending && player->playbackState() == media::MoviePlaybackStatePlaying &&
                       !std::isnan(player->displayedFrameTime());
            },
            30);
        std::printf("switch %.3f\n", std::fabs(player->displayedFrameTime() - left));
        fnd::NotificationCenter::defaultCenter().removeObserver(observer.get());
        player->stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_video API_BASE [CPU_SECONDS [RUNS]]\n");
        return 2;
    }
    std::string base = argv[1];
    double seconds = argc > 2 ? std::atof(argv[2]) : 15;
    int runs = argc > 3 ? std::atoi(argv[3]) : 20;
    fnd::RunLoop::main();
    firstPicture(base, runs);
    cpu(base, seconds);
    qualitySwitch(base, 5);
    return 0;
}
