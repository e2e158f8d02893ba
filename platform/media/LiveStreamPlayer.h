// The live-stream player: plays one live stream (MPEG-TS over tcp, or udp,
// rtmp, rtmps, rtsp, rtp, tls; never http, a file, a pipe, inline data or a
// concatenation) into its view, with sound, through the same media layer as
// the movie player (decoding module opened at the first prepare).
//
// Statuses and what moves them (every change but the one to failed is told
// by player_statusDidChange; failed by player_stoppedWithError; both on the UI
// thread, never from inside the call that caused them when that call came
// from another thread):
//
//   0 unknown     made; nothing opened
//   1 preparing   prepareToPlay (only from 0): the stream opens on workers
//   2 ready       the stream opened and its decoders are ready
//   3 buffering   play was asked, and nothing decoded is left to show
//   4 playing     play was asked, and a picture is shown (again)
//   5 paused      pause (from 2, 3 or 4)
//   7 failed      the stream failed or ended, the URL or its protocol was
//                 refused, a picture was over 4096 × 4096, or no media data
//                 came for the packet time-out (on the run loop's clock)
//                 while preparing or buffering. The player is done.
//
// play may be called from any thread (it hops to the UI thread); it acts in
// 2 to 5 and does nothing in 0, 1 or 7. stop shuts the stream down at once,
// without waiting on the network, and leaves the status as it was; nothing
// is told after it.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/media/MoviePlayback.h"

namespace ui {
class View;
}

namespace media {

enum LivePlayerStatus : long {
    LivePlayerStatusUnknown = 0,
    LivePlayerStatusPreparing = 1,
    LivePlayerStatusReady = 2,
    LivePlayerStatusBuffering = 3,
    LivePlayerStatusPlaying = 4,
    LivePlayerStatusPaused = 5,
    LivePlayerStatusFailed = 7,
};

// How the picture meets the player view; 0 and 1 both fit it inside.
enum LiveScalingMode : long {
    LiveScalingModeNone = 0,
    LiveScalingModeAspectFit = 1,
    LiveScalingModeAspectFill = 2,
    LiveScalingModeFill = 3,  // stretched to the view
};

class LiveStreamPlayer;
class MovieView;

class LiveStreamPlayerDelegate {
public:
    virtual ~LiveStreamPlayerDelegate() = default;
    virtual void player_statusDidChange(LiveStreamPlayer& player, LivePlayerStatus status) {
        (void)player;
        (void)status;
    }
    virtual void player_stoppedWithError(LiveStreamPlayer& player, const std::string& error) {
        (void)player;
        (void)error;
    }
};

class LiveStreamPlayer : public fnd::Object, public PlaybackClient {
public:
    explicit LiveStreamPlayer(std::string url);
    ~LiveStreamPlayer() override;
    std::string className() const override { return "LiveStreamPlayer"; }

    const std::string& url() const { return url_; }
    void setDelegate(const std::weak_ptr<LiveStreamPlayerDelegate>& delegate) { delegate_ = delegate; }
    // Seconds without media data, while preparing or buffering, that fail the stream (15 at creation).
    void setTimeoutIntervalForMediaPackets(double seconds);
    double timeoutIntervalForMediaPackets() const { return timeout_; }
    void setScalingMode(LiveScalingMode mode);
    LiveScalingMode scalingMode() const { return scalingMode_; }
    std::shared_ptr<ui::View> playerView() const;

    virtual void prepareToPlay();
    virtual void play();
    virtual void pause();
    virtual void stop();

    LivePlayerStatus status() const { return status_; }
    // Preparing, ready, buffering or playing.
    bool isPlaying() const;

    // For tests and diagnostics: the time of the picture shown (NaN when
    // none), seconds decoded ahead of it, the last failure's text.
    double displayedFrameTime() const;
    double decodedAhead() const;
    // Nothing more is decoded until the stream sends more (tests step the
    // manual clock on this rather than on time).
    bool isStarved() const;
    // The waits on the network in a row that got nothing, a tenth of a
    // second each: a test that stops the stream knows from it when all that
    // was under way has come.
    int emptyPolls() const;
    const std::string& lastError() const { return lastError_; }

private:
    void playbackOpened() override;
    void playbackLoadStateChanged(long state) override;
    void playbackSeekLanded() override {}
    void playbackEnded() override;
    void playbackFailed(const std::string& error) override;
    void setStatus(LivePlayerStatus status);
    void playOnMain();
    void dropPlayback();

    std::string url_;
    std::weak_ptr<LiveStreamPlayerDelegate> delegate_;
    double timeout_ = 15;
    LiveScalingMode scalingMode_ = LiveScalingModeNone;
    LivePlayerStatus status_ = LivePlayerStatusUnknown;
    std::string lastError_;
    std::shared_ptr<MovieView> view_;
    std::shared_ptr<MoviePlayback> playback_;
};

}  // namespace media
