// The playback player of a finished lesson's recording (`QXHLSPlayer`):
// loads the recording on the first play (or prepareToPlay), starts it by
// itself when ready, reports the position every 0.05 s while it plays, and
// seeks exactly, staying paused. It plays through the platform's movie
// player, whose picture view fills `playerView` (aspect kept, cropped).
//
// Every delegate message arrives on the UI thread. On purpose, also:
// a seek that lands reports the new position once (so a clock shown
// from the reports follows a seek made while paused), a seek replaced by a
// newer one finishes with NO, and the duration is 0 until known, never NaN.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"

namespace fnd {
class Timer;
}
namespace media {
class MoviePlayerController;
}
namespace ui {
class View;
}

class QXHLSPlayer;

// All optional: a delegate that leaves one out does not get it.
class QXHLSPlayerDelegate {
public:
    virtual ~QXHLSPlayerDelegate() = default;
    virtual void VideoPlayBack_LoadSucceed(QXHLSPlayer& player, bool succeeded) {
        (void)player;
        (void)succeeded;
    }
    virtual void VideoPlayback_CurrentPlayTime(QXHLSPlayer& player, float seconds) {
        (void)player;
        (void)seconds;
    }
    virtual void VideoPlayback_SeekFinished(QXHLSPlayer& player, bool finished) {
        (void)player;
        (void)finished;
    }
    virtual void FinishedVideoPlayback(QXHLSPlayer& player) { (void)player; }
    virtual void didPlaybackStalled() {}
};

class QXHLSPlayer : public fnd::Object {
public:
    // Stores the URL and makes the black picture view; loads nothing yet.
    explicit QXHLSPlayer(std::string url);
    ~QXHLSPlayer() override;
    std::string className() const override { return "QXHLSPlayer"; }

    std::shared_ptr<ui::View> playerView;
    std::weak_ptr<QXHLSPlayerDelegate> delegate;
    std::string url;
    // Seconds; 0 until the recording is ready.
    double mDuration = 0;

    void setDelegate(const std::weak_ptr<QXHLSPlayerDelegate>& value) { delegate = value; }
    void prepareToPlay();
    void play();
    void pause();
    // Pauses and goes to the very end.
    void stop();
    // Pauses and goes exactly to `seconds`; VideoPlayback_SeekFinished when there.
    void seek(double seconds);
    double getDurationInSeconds() const { return mDuration; }
    void resizePlayerView(const ui::Rect& frame);

    // The movie player once loading started (nothing before); for tests.
    const std::shared_ptr<media::MoviePlayerController>& player() const { return player_; }

private:
    void initilizePlayer();
    bool hasItem() const;
    void observe();
    void playbackStateChanged();
    void loadStateChanged();
    void finished(long reason);
    void initTimeOberver();
    void reportTime();
    std::shared_ptr<QXHLSPlayerDelegate> liveDelegate() const { return delegate.lock(); }

    std::shared_ptr<media::MoviePlayerController> player_;
    std::shared_ptr<ui::View> playLayer_;
    std::shared_ptr<fnd::Timer> mTimeObserver_;
    bool opened_ = false;
    bool ready_ = false;
    bool failed_ = false;
    // A seek under way: whether its landing is told (stop's is not).
    bool seeking_ = false;
    bool seekTold_ = false;
};
