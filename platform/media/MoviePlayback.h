// One opened source of a movie player, on the UI thread: it runs the media
// clock on the main run loop's clock, lets sound play up to it, shows the
// picture due, and tells its player when the source opened, stalled, got
// its buffer back, landed a seek, ended or failed. The source's workers only
// wake it (through the main queue).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/media/MediaSource.h"

namespace fnd {
class Timer;
}

namespace media {

class MoviePlayerController;
class MovieView;
class SoundOutput;

class MoviePlayback : public fnd::Object {
public:
    // Seconds of the run loop's clock without data, while data is awaited,
    // that fail the source.
    static constexpr double kNoDataLimit = 15;
    // Buffered ahead for "playthrough OK" (and to end a stall).
    static constexpr double kPlaythroughAhead = 2;

    MoviePlayback(const std::shared_ptr<MoviePlayerController>& player, std::shared_ptr<MovieView> view,
                  std::string url, double startTime);
    ~MoviePlayback() override;

    // Starts opening (the clock runs once the first picture is shown, if running).
    void start(bool running);
    // Ends at once: no more calls to the player; the workers are let go
    // without waiting for them.
    void shutDown();

    void setRunning(bool running);
    bool isOpen() const { return opened_; }
    bool isSeeking() const { return seeking_; }
    bool hasEnded() const { return ended_; }
    double position() const { return seeking_ ? seekTarget_ : position_; }
    double duration() const { return duration_; }
    // Seconds decoded and waiting beyond the position.
    double decodedAhead() const;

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
    // The player, or nothing once this playback is shut down or the player gone.
    std::shared_ptr<MoviePlayerController> player() const;

    std::weak_ptr<MoviePlayerController> player_;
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
};

}  // namespace media
