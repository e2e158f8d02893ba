// One opened source of a player (the movie player, the live-stream player),
// on the UI thread: it runs the media clock on the main run loop's clock,
// lets sound play up to it, shows the picture due, and tells its player when
// the source opened, stalled, got its buffer back, landed a seek, ended or
// failed. The source's workers only wake it (through the main queue).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/media/MediaSource.h"
#include "platform/media/SourcePolicy.h"

namespace fnd {
class Timer;
}

namespace media {

class MovieView;
class SoundOutput;

// What a playback tells its player, on the UI thread.
class PlaybackClient {
public:
    virtual ~PlaybackClient() = default;
    virtual void playbackOpened() = 0;
    virtual void playbackLoadStateChanged(long state) = 0;
    virtual void playbackSeekLanded() = 0;
    virtual void playbackEnded() = 0;
    virtual void playbackFailed(const std::string& error) = 0;
};

struct PlaybackOptions {
    Road road = Road::playback;
    double startTime = 0;
    // Seconds of the run loop's clock without data, while data is awaited,
    // that fail the source.
    double noDataLimit = 15;
};

class MoviePlayback : public fnd::Object {
public:
    // Buffered ahead for "playthrough OK" (and to end a stall), by road: a
    // live stream comes in real time, so a little ahead is all there is.
    static constexpr double kPlaythroughAhead = 2;
    static constexpr double kLivePlaythroughAhead = 0.2;
    // A live stream more than this behind what is decoded (after a hole in
    // the stream) jumps to it rather than playing the hole through.
    static constexpr double kLiveMostBehind = 1;

    MoviePlayback(const std::shared_ptr<PlaybackClient>& player, std::shared_ptr<MovieView> view, std::string url,
                  PlaybackOptions options);
    ~MoviePlayback() override;

    // Starts opening (the clock runs once the first picture is shown, if running).
    void start(bool running);
    // Ends at once: no more calls to the player; the workers are let go
    // without waiting for them.
    void shutDown();

    void setRunning(bool running);
    bool isOpen() const { return opened_; }
    bool isSeeking() const { return seeking_; }
    bool isShowing() const { return shown_; }
    bool isStalled() const { return stalled_; }
    bool hasEnded() const { return ended_; }
    double position() const { return seeking_ ? seekTarget_ : position_; }
    double duration() const { return duration_; }
    // Seconds decoded and waiting beyond the position.
    double decodedAhead() const;
    // Nothing more is decoded until data comes (MediaSource's `starved`).
    bool isStarved() const;
    // The source's waits on the network in a row that got nothing (MediaSource's `emptyPolls`).
    int emptyPolls() const;

    // After the source opened: to the keyframe before, then decoding to exactly `time`.
    void seek(double time);
    // Before it opened: where it starts.
    void setStartTime(double time);
    // After its end: from the start again, without a seek to tell.
    void rewind();

private:
    void tick();
    void wake();
    void fail(const std::string& error);
    bool checkData(const SourceStatus& status, double now);
    void showPicture();
    void advanceClock(const SourceStatus& status, double elapsed);
    void updateLoadState(const SourceStatus& status);
    void catchUpLive(const SourceStatus& status);
    // The player, or nothing once this playback is shut down or the player gone.
    std::shared_ptr<PlaybackClient> player() const;
    double playthroughAhead() const;

    std::weak_ptr<PlaybackClient> player_;
    PlaybackOptions options_;
    std::shared_ptr<MovieView> view_;
    std::string url_;
    std::unique_ptr<MediaSource> source_;
    std::unique_ptr<SoundOutput> sound_;
    std::shared_ptr<fnd::Timer> timer_;
    bool shutDown_ = false;
    bool running_ = false;
    bool opened_ = false;
    bool shown_ = false;
    bool playthrough_ = false;
    bool stalled_ = false;
    bool seeking_ = false;
    bool ended_ = false;
    bool silentSeek_ = false;  // a rewind after the end: no seeking states
    double startTime_ = 0;
    double seekTarget_ = 0;
    double position_ = 0;
    double duration_ = std::numeric_limits<double>::quiet_NaN();
    double lastTick_ = 0;
    std::uint64_t lastBytes_ = 0;
    double lastProgressAt_ = 0;
    std::pair<int, int> box_{0, 0};
    Scaling scaling_ = Scaling::aspectFit;
};

}  // namespace media
