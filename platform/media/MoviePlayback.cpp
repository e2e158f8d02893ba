/*
 * Drives one opened media source from the main run loop. start() checks the URL against the road's
 * policy, opens the source through the shared engine and arms a repeating timer. Each tick(), or a
 * coalesced wake-up from the workers, reads the source's status and goes through opening, seek
 * landing, first picture, clock advance and load-state reporting, in that order. The media clock
 * is position_, advanced by the run loop's elapsed time and capped at what the source can play.
 * Player callbacks inside tick() may shut this playback down, so tick() checks shutDown_ after
 * them before touching the source again.
 */
#include "platform/media/MoviePlayback.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/media/MovieView.h"
#include "platform/media/SoundOutput.h"
#include "platform/media/SourcePolicy.h"

namespace media {

namespace {

// How often the clock is looked at: twice a frame of 25 fps.
constexpr double kTickSeconds = 0.02;
// Tolerance in seconds for comparing media times, so a clock within rounding of a boundary (end,
// stall, playthrough) counts as having reached it.
constexpr double kSlack = 1e-6;

// Lets go of sources on a thread of its own: a source waits for its
// workers, which give up a network read within a tenth of a second, and
// stop() or a new URL must not wait even that long.
class SourceReaper {
public:
    // The thread starts in the initializer; thread_ is declared last, so the mutex, condition and
    // queue are constructed before run() can touch them.
    SourceReaper() : thread_([this] { run(); }) {}
    // run() still drains every source already queued before it returns, so join() waits until each
    // pending source is destroyed.
    ~SourceReaper() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void add(std::unique_ptr<MediaSource> source) {
        // A null source, as when shutDown() runs before start() opened one, is ignored.
        if (!source) return;
        {
            std::lock_guard lock(mutex_);
            sources_.push_back(std::move(source));
        }
        changed_.notify_all();
    }

private:
    void run() {
        while (true) {
            std::unique_ptr<MediaSource> source;
            {
                std::unique_lock lock(mutex_);
                // Wakes on shutdown or a queued source; the reset below runs outside the lock, so
                // add() never waits on a slow teardown.
                changed_.wait(lock, [&] { return done_ || !sources_.empty(); });
                if (sources_.empty()) return;
                source = std::move(sources_.front());
                sources_.pop_front();
            }
            source.reset();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<MediaSource>> sources_;
    bool done_ = false;
    std::thread thread_;
};

// Function-local static: built at the first shutDown() and, at program exit, destroyed after
// draining its queue.
SourceReaper& reaper() {
    static SourceReaper instance;
    return instance;
}

double now() { return fnd::RunLoop::main().now(); }

}  // namespace

// Negative start times become 0; player_ is held weakly, so the playback never keeps its player
// alive.
MoviePlayback::MoviePlayback(const std::shared_ptr<PlaybackClient>& player, std::shared_ptr<MovieView> view,
                             std::string url, PlaybackOptions options)
    : player_(player),
      options_(options),
      view_(std::move(view)),
      url_(std::move(url)),
      startTime_(std::max(0.0, options.startTime)) {}

// Shuts down if the owner did not, so the timer is invalidated and the source handed to the reaper
// either way.
MoviePlayback::~MoviePlayback() {
    if (!shutDown_) shutDown();
}

void MoviePlayback::start(bool running) {
    running_ = running;
    // A refused URL fails without loading the decoders.
    if (auto refusal = refusalOf(url_, plainHttpHosts(), options_.road)) {
        // Posted to the main queue instead of failing here, so the player hears of the refusal
        // only after start() returns.
        fnd::dispatchAsyncMain(weakSelf<MoviePlayback>(), [this, error = *refusal] { fail(error); });
        return;
    }
    MediaEngine* engine = MediaEngine::shared();
    if (!engine) {
        fnd::dispatchAsyncMain(weakSelf<MoviePlayback>(), [this] { fail("the decoding module is missing"); });
        return;
    }
    SourceOptions options;
    options.url = url_;
    options.startTime = startTime_;
    options.protocolWhitelist = protocolWhitelist(options_.road);
    options.formatWhitelist = formatWhitelist(options_.road);
    options.live = options_.road == Road::live;
    // The source gets the same check for URLs it meets later; the plain-HTTP host list is taken
    // once, here.
    options.refusal = [hosts = plainHttpHosts(), road = options_.road](const std::string& url) {
        return refusalOf(url, hosts, road);
    };
    // Remembered so showPicture() calls setPictureBox only when the view's box or scaling changes.
    box_ = view_->pixelBox();
    scaling_ = view_->scaling();
    options.boxWidth = box_.first;
    options.boxHeight = box_.second;
    options.scaling = scaling_;
    // Workers only post a wake-up; a burst of them makes one turn of the main queue.
    auto pending = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<MoviePlayback> weak = weakSelf<MoviePlayback>();
    options.wake = [weak, pending] {
        if (pending->exchange(true)) return;
        fnd::dispatchAsyncMain(weak, [weak, pending] {
            pending->store(false);
            if (auto self = weak.lock()) self->wake();
        });
    };
    source_ = engine->open(std::move(options));
    // The 15 s without data count from here: loading the decoders at the
    // first play holds the UI thread, seconds on a loaded machine, and is
    // no silence of the network.
    lastTick_ = lastProgressAt_ = now();
    sound_ = SoundOutput::open();
    // A repeating 20 ms timer in the common modes; each firing calls tick().
    timer_ = fnd::Timer::make(kTickSeconds, true, weakSelf<MoviePlayback>(), &MoviePlayback::tick);
    fnd::RunLoop::main().addTimer(timer_, fnd::RunLoopModes::common());
}

// After this, player() returns null and any later tick returns at once; source_ is left null once
// moved to the reaper.
void MoviePlayback::shutDown() {
    shutDown_ = true;
    if (timer_) timer_->invalidate();
    timer_.reset();
    sound_.reset();
    reaper().add(std::move(source_));
}

std::shared_ptr<PlaybackClient> MoviePlayback::player() const { return shutDown_ ? nullptr : player_.lock(); }

double MoviePlayback::playthroughAhead() const {
    return options_.road == Road::live ? kLivePlaythroughAhead : kPlaythroughAhead;
}

// Pausing clears queued sound; lastTick_ is reset both ways so the next tick's elapsed time
// excludes the pause.
void MoviePlayback::setRunning(bool running) {
    if (!running && sound_) sound_->clear();
    running_ = running;
    lastTick_ = now();
}

double MoviePlayback::decodedAhead() const {
    if (!source_) return 0;
    SourceStatus status = source_->status();
    if (status.decodedToEnd) return std::numeric_limits<double>::infinity();
    return status.decodedUntil - position_;
}

bool MoviePlayback::isStarved() const { return source_ && source_->status().starved; }

int MoviePlayback::emptyPolls() const { return source_ ? source_->status().emptyPolls : 0; }

// duration_ is NaN until opened, and a NaN or zero duration skips the upper clamp: seek(-3) goes
// to 0, seek(90) on a 60 s source to 60. lastProgressAt_ restarts the no-data wait, since a seek
// awaits new data.
void MoviePlayback::seek(double time) {
    if (!source_) return;
    if (duration_ > 0) time = std::min(time, duration_);
    time = std::max(0.0, time);
    seeking_ = true;
    seekTarget_ = time;
    ended_ = false;
    lastProgressAt_ = now();
    if (sound_) sound_->clear();
    source_->seek(time);
}

// Also seeks a source already created, so the new start applies to an open in progress.
void MoviePlayback::setStartTime(double time) {
    startTime_ = std::max(0.0, time);
    if (source_) source_->seek(startTime_);
}

// silentSeek_ makes the landing skip playbackSeekLanded; position_ and seekTarget_ go to 0 at
// once, so position() reads 0 right away.
void MoviePlayback::rewind() {
    if (!source_) return;
    ended_ = false;
    position_ = 0;
    seekTarget_ = 0;
    seeking_ = true;
    silentSeek_ = true;
    lastProgressAt_ = now();
    source_->seek(0);
}

// A worker's wake-up runs a tick at once instead of waiting for the timer.
void MoviePlayback::wake() { tick(); }

void MoviePlayback::fail(const std::string& error) {
    if (auto player = this->player()) player->playbackFailed(error);
}

void MoviePlayback::tick() {
    if (shutDown_ || !source_) return;
    double time = now();
    // Clamped at 0, so a clock that steps back never moves the media clock backwards.
    double elapsed = std::max(0.0, time - lastTick_);
    lastTick_ = time;
    SourceStatus status = source_->status();
    if (!status.error.empty()) return fail(status.error);
    if (!checkData(status, time)) return;
    // position_ starts at startTime_, which the source was already told to start from.
    if (!opened_) {
        if (!status.opened) return;
        opened_ = true;
        duration_ = status.duration;
        position_ = startTime_;
        if (auto player = this->player()) player->playbackOpened();
        if (shutDown_) return;
    }
    // Nothing advances until the seek lands; elapsed is then zeroed so the time spent seeking is
    // not played through.
    if (seeking_) {
        if (!status.seekLanded) return;
        seeking_ = false;
        position_ = seekTarget_;
        elapsed = 0;
        showPicture();
        if (silentSeek_) {
            silentSeek_ = false;
        } else if (auto player = this->player()) {
            player->playbackSeekLanded();
            if (shutDown_) return;
        }
    }
    if (!shown_) {
        // The first picture waits until decoded data passes the position, unless the source is
        // decoded to its end: a start at 10 s with decodedUntil 9.8 keeps waiting.
        if (!status.seekLanded || (status.decodedUntil <= position_ && !status.decodedToEnd)) return;
        shown_ = true;
        elapsed = 0;
        showPicture();
        if (auto player = this->player()) player->playbackLoadStateChanged(MovieLoadStatePlayable);
        if (shutDown_) return;
    }
    // The clock moves only when running, not stalled and not ended; advanceClock may end the
    // playback, or the player may shut it down.
    if (running_ && !stalled_ && !ended_) {
        advanceClock(status, elapsed);
        if (shutDown_ || ended_) return;
    }
    // Runs every tick, so a resized view or a newly decoded picture shows while paused or stalled.
    showPicture();
    updateLoadState(status);
}

// Silence counts only while something is awaited (not opened, seeking, stalled or no first picture
// yet) and bytesRead is unchanged; any new bytes, an ended input or nothing awaited resets the
// wait. With the default 15 s, a stall at t=100 with no new bytes fails at the first tick at or
// after t=115.
bool MoviePlayback::checkData(const SourceStatus& status, double time) {
    bool awaiting = !opened_ || seeking_ || stalled_ || !shown_;
    if (status.bytesRead != lastBytes_ || !awaiting || status.inputEnded) {
        lastBytes_ = status.bytesRead;
        lastProgressAt_ = time;
        return true;
    }
    if (time - lastProgressAt_ < options_.noDataLimit) return true;
    fail("no data for " + std::to_string(static_cast<int>(options_.noDataLimit)) + " s");
    return false;
}

void MoviePlayback::advanceClock(const SourceStatus& status, double elapsed) {
    if (options_.road == Road::live) catchUpLive(status);
    // position_ never goes back: at 4.0 with elapsed 0.02 and playableUntil 4.01, wanted is 4.02
    // and position_ becomes 4.01.
    double wanted = position_ + elapsed;
    // The clock keeps to the run loop's while there is data for it, decoded
    // or not: decoders that fall behind (a loaded machine) drop what it has
    // passed. It holds only where the data runs out.
    double limit = status.playableUntil;
    position_ = std::max(position_, std::min(wanted, limit));
    // The sound due goes out as the picture does: both follow the media clock.
    auto sound = source_->takeSoundUntil(position_);
    if (sound_) sound_->play(sound);
    // Ending compares wanted, not the capped position, so the tick that would pass the last
    // decoded time ends playback; ended_ and running_ stay cleared until rewind() and play().
    if (status.decodedToEnd && wanted >= status.decodedUntil - kSlack) {
        ended_ = true;
        running_ = false;
        // With a NaN duration the position stays where the clock stopped.
        if (duration_ > 0) position_ = duration_;
        showPicture();
        if (auto player = this->player()) player->playbackEnded();
        return;
    }
    // In the example above, 4.02 > 4.01 stalls; lastProgressAt_ restarts the no-data wait from the
    // stall.
    if (wanted > limit + kSlack) {
        stalled_ = true;
        lastProgressAt_ = now();
        if (auto player = this->player()) player->playbackLoadStateChanged(MovieLoadStateStalled);
    }
}

// Jumps only when decoded data is more than kLiveMostBehind ahead, to kLivePlaythroughAhead short
// of it: decodedUntil 12 and position 10 move to 11.8, and the sound before that is taken and
// dropped.
void MoviePlayback::catchUpLive(const SourceStatus& status) {
    if (status.decodedUntil - position_ <= kLiveMostBehind) return;
    position_ = status.decodedUntil - kLivePlaythroughAhead;
    // The sound of the hole is let go unheard.
    source_->takeSoundUntil(position_);
}

// The picture taken is the one due at position_, if the source has one.
void MoviePlayback::showPicture() {
    auto box = view_->pixelBox();
    Scaling scaling = view_->scaling();
    if (box != box_ || scaling != scaling_) {
        box_ = box;
        scaling_ = scaling;
        source_->setPictureBox(box.first, box.second, scaling);
    }
    if (auto picture = source_->takePicture(position_)) view_->setPicture(std::move(*picture));
}

// Enough is an ended input or readUntil at least playthroughAhead() past position_: position 5 and
// readUntil 7 suffice on playback. A stall also waits for decoded data past position_. Playthrough
// OK is reported once, and again when each stall ends.
void MoviePlayback::updateLoadState(const SourceStatus& status) {
    bool enough = status.inputEnded || status.readUntil - position_ >= playthroughAhead() - kSlack;
    if (!enough) return;
    if (stalled_) {
        if (status.decodedUntil <= position_ && !status.decodedToEnd) return;
        stalled_ = false;
        playthrough_ = true;
    } else if (playthrough_) {
        return;
    }
    playthrough_ = true;
    if (auto player = this->player())
        player->playbackLoadStateChanged(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK);
}

}  // namespace media
