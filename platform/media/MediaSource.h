// One opened media source, as the decoding module gives it to the player.
// Demux and decode run on the module's workers; every call here is made
// from the UI thread, and `wake` is the only thing the workers call back
// (from their own threads; the player hops to the UI thread from there).
// No FFmpeg type appears here: the player's library never links FFmpeg.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media {

// Premultiplied ARGB, opaque, `width` × `height`.
struct VideoPicture {
    double time = 0;
    double length = 0;  // seconds it stays on screen
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// How a picture meets its view's box.
enum class Scaling {
    aspectFit,   // inside the box, aspect kept (bars beside or above)
    aspectFill,  // covers the box, aspect kept (cropped)
    fill,        // exactly the box, aspect not kept
};

struct SourceOptions {
    std::string url;
    // FFmpeg's protocol names the demuxer may use (the road's whitelist) and
    // the containers it may probe.
    std::string protocolWhitelist;
    std::string formatWhitelist;
    // A live stream: probed briefly, so its first picture comes soon.
    bool live = false;
    // Where the first picture and sound start (0: the beginning).
    double startTime = 0;
    // Why a URL may not be read (nothing: it may), asked from the workers for
    // every URL the demuxer opens: the source, a playlist's segments, keys.
    std::function<std::optional<std::string>(const std::string& url)> refusal;
    // Pictures are scaled to this box as `scaling` says (0: their own size).
    int boxWidth = 0;
    int boxHeight = 0;
    Scaling scaling = Scaling::aspectFit;
    // Called from a worker when something changed (opened, failed, data, end).
    std::function<void()> wake;
};

struct SourceStatus {
    bool opened = false;
    std::string error;  // not empty once the source failed
    double duration = 0;
    bool hasAudio = false;
    bool hasVideo = false;
    // The input was read to its end.
    bool inputEnded = false;
    // Every decoder has given its last frame.
    bool decodedToEnd = false;
    // Media time up to which packets were read (the buffer's front).
    double readUntil = 0;
    // Media time up to which pictures and sound are decoded and waiting
    // (the least of the streams).
    double decodedUntil = 0;
    // Media time up to which the decoders hold data, decoded or read and
    // still to decode (the least of the streams): the clock may run to it.
    // Pictures and sound it passes before they are decoded are dropped, so
    // that decoders short of processor time skip pictures rather than slow
    // the clock.
    double playableUntil = 0;
    // The last seek has its first picture and sound decoded.
    bool seekLanded = true;
    // Grows with every byte read (for the stall and the 15 s limit).
    std::uint64_t bytesRead = 0;
    // The tenths of a second in a row the demuxer waited on the network and
    // got nothing (0 once a byte arrives).
    int emptyPolls = 0;
    // Everything read is decoded and a wait on the network got nothing:
    // nothing more comes until data does. For tests on the manual clock.
    bool starved = false;
};

class MediaSource {
public:
    // Interrupts the workers (a network read gives up within a tenth of a
    // second) and waits for them.
    virtual ~MediaSource() = default;

    virtual SourceStatus status() const = 0;
    // Drops what is decoded and reads again from the keyframe before
    // `time`, decoding (and dropping) up to exactly `time`.
    virtual void seek(double time) = 0;
    virtual void setPictureBox(int width, int height, Scaling scaling) = 0;
    // The picture to show at `time` (the last whose time is not after it),
    // dropping those before it; nothing when none is waiting for it. The
    // time is the clock's: pictures that end before it are not made.
    virtual std::optional<VideoPicture> takePicture(double time) = 0;
    // The sound of media time before `time`, let go by the source: 48 kHz
    // stereo, 16 bits, interleaved (for the device, or for nothing headless).
    // Sound before it that is decoded later is dropped.
    virtual std::vector<std::int16_t> takeSoundUntil(double time) = 0;
};

}  // namespace media
