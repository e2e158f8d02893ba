// The movie player (`moviePlayer`): plays one source, a progressive MP4 over
// HTTP(S) or an HLS VOD playlist, into its view, with sound.
//
// Decoding lives in a module (libqd_mediaengine.so, over FFmpeg) opened at
// the first play, so a start that plays nothing maps no FFmpeg library.
// Demux and decode run on workers; everything this class does and posts
// happens on the UI thread. The media clock follows the main run loop's
// clock: on the manual clock of the tests, `RunLoop::advance` steps
// playback, while decoding still needs real time (wait with runUntil).
//
// Sources. Only http and https (and, inside them, tcp, tls and crypto) are
// read: another scheme, a playlist naming file: or any other protocol, plain
// http to a host outside "net.plainHttpHosts", a picture over 4096 × 4096, a
// damaged or cut source and 15 s of the run loop's clock without data while
// loading or playing all end in failure (below). TLS is verified.
//
// Notifications, on the default centre, object the player, always on the UI
// thread, in exactly this order (a state that does not change posts nothing):
//
//   setContentURL(u)   the previous source, if any, is dropped at once and
//                      posts nothing more; if loadState was not 0:
//                      LoadStateDidChange (0). Position and duration go back
//                      to NaN. The playback state is kept: a playing or
//                      paused player opens u at once (paused stays paused);
//                      a stopped one opens it at the next play().
//   play()  (stopped)  PlaybackStateDidChange (1 playing), then, as the
//                      source opens:
//                        DurationAvailable (duration now known),
//                        LoadStateDidChange (1 playable: the first picture at
//                          the start position is shown; the clock runs),
//                        LoadStateDidChange (3 playable|playthroughOK: 2 s
//                          are buffered ahead, or the whole rest).
//                      A position set before the source opened is where it
//                      starts (no seeking states are posted for it).
//   play()  (paused)   PlaybackStateDidChange (1).
//   pause()            PlaybackStateDidChange (2 paused); the clock stops.
//   set currentPlaybackTime(t), source open:
//                      PlaybackStateDidChange (4 seeking forward, or 5
//                      backward); the source seeks to the keyframe before t
//                      and decodes up to exactly t; then currentPlaybackTime
//                      == t (clamped to [0, duration]) and
//                      PlaybackStateDidChange (back to 1 or 2, as before).
//                      A new seek during a seek replaces its target and
//                      posts nothing more until it lands.
//   set currentPlaybackTime(t), not open yet: kept; the getter stays NaN;
//                      applies when the source opens.
//   stall              (playing, nothing decoded is left, the source is not
//                      at its end) LoadStateDidChange (4 stalled); the clock
//                      holds; the playback state stays 1. When 2 s are
//                      buffered again (or the rest): LoadStateDidChange (3).
//   end                the last picture and sound were played:
//                      PlaybackStateDidChange (0 stopped), then
//                      PlaybackDidFinish {reason 0}. The source stays open;
//                      currentPlaybackTime reads the duration; play()
//                      starts again from 0.
//   failure            LoadStateDidChange (0) if it was not 0,
//                      PlaybackStateDidChange (0) if it was not 0, then
//                      PlaybackDidFinish {reason 1, "error": text}. The
//                      source is dropped; position and duration read NaN.
//   stop()             returns at once, even while the network stalls (the
//                      workers are interrupted); LoadStateDidChange (0) if it
//                      was not 0, then PlaybackStateDidChange (0) if it was
//                      not 0; no finish notification. Position and duration
//                      read NaN; the next play() opens the source again.
//
// The player never posts DidExitFullscreen (its control style is only
// stored; the application posts that name itself).
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/media/MoviePlayback.h"

namespace ui {
class View;
}

namespace media {

inline constexpr const char* MPMoviePlayerPlaybackStateDidChangeNotification =
    "MPMoviePlayerPlaybackStateDidChangeNotification";
inline constexpr const char* MPMoviePlayerLoadStateDidChangeNotification =
    "MPMoviePlayerLoadStateDidChangeNotification";
inline constexpr const char* MPMovieDurationAvailableNotification = "MPMovieDurationAvailableNotification";
inline constexpr const char* MPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
inline constexpr const char* MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
// userInfo of the finish notification: the reason (integer, MovieFinishReason)
// and, for an error, "error" (its text).
inline constexpr const char* MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

enum MoviePlaybackState : long {
    MoviePlaybackStateStopped = 0,
    MoviePlaybackStatePlaying = 1,
    MoviePlaybackStatePaused = 2,
    MoviePlaybackStateInterrupted = 3,
    MoviePlaybackStateSeekingForward = 4,
    MoviePlaybackStateSeekingBackward = 5,
};

// Bits; 0 is unknown.
enum MovieLoadState : long {
    MovieLoadStateUnknown = 0,
    MovieLoadStatePlayable = 1,
    MovieLoadStatePlaythroughOK = 2,
    MovieLoadStateStalled = 4,
};

enum MovieControlStyle : long {
    MovieControlStyleNone = 0,
    MovieControlStyleEmbedded = 1,
    MovieControlStyleFullscreen = 2,
    MovieControlStyleDefault = MovieControlStyleEmbedded,
};

enum MovieFinishReason : long {
    MovieFinishReasonPlaybackEnded = 0,
    MovieFinishReasonPlaybackError = 1,
    MovieFinishReasonUserExited = 2,
};

class MovieView;
class MoviePlayback;

class MoviePlayerController : public fnd::Object, public PlaybackClient {
public:
    MoviePlayerController();
    ~MoviePlayerController() override;
    std::string className() const override { return "MPMoviePlayerController"; }

    // The URL text of the source; setting one is described above. Setting the
    // same URL again does nothing.
    void setContentURL(const std::string& url);
    const std::string& contentURL() const { return contentURL_; }

    void play();
    void pause();
    void stop();

    // Seconds; NaN until the source is open (and after stop or failure).
    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    // Seconds; NaN until known.
    double duration() const;

    MoviePlaybackState playbackState() const { return playbackState_; }
    long loadState() const { return loadState_; }

    MovieControlStyle controlStyle() const { return controlStyle_; }
    void setControlStyle(MovieControlStyle style) { controlStyle_ = style; }

    // Where the picture is drawn (aspect fit on black); the owner sizes it.
    std::shared_ptr<ui::View> view() const;

    // For tests and diagnostics: the time stamp of the picture shown (NaN
    // when none), and the text of the last failure.
    double displayedFrameTime() const;
    const std::string& lastError() const { return lastError_; }
    // Seconds decoded and waiting beyond the position (infinite once all is
    // decoded, 0 when nothing is open): tests on the manual clock wait for it
    // before stepping the clock, as real time would have let the workers work.
    double decodedAhead() const;

private:
    void setPlaybackState(MoviePlaybackState state);
    void setLoadState(long state);
    void post(const char* name, fnd::Value userInfo = {});
    void openIfNeeded();
    void dropSource();
    // From the playback (UI thread).
    void playbackOpened() override;
    void playbackLoadStateChanged(long state) override;
    void playbackSeekLanded() override;
    void playbackEnded() override;
    void playbackFailed(const std::string& error) override;

    std::string contentURL_;
    MoviePlaybackState playbackState_ = MoviePlaybackStateStopped;
    long loadState_ = MovieLoadStateUnknown;
    MovieControlStyle controlStyle_ = MovieControlStyleEmbedded;
    double pendingStart_ = 0;
    // The state a seek returns to (playing or paused).
    MoviePlaybackState resumeState_ = MoviePlaybackStatePlaying;
    std::string lastError_;
    std::shared_ptr<MovieView> view_;
    std::shared_ptr<MoviePlayback> playback_;
};

using MoviePlayerControllerPtr = std::shared_ptr<MoviePlayerController>;

}  // namespace media
