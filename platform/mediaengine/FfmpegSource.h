// A media source read and decoded by FFmpeg on three workers: the demuxer
// (open, read, seek) feeds a bounded packet queue per stream; the video
// decoder scales pictures to the box with libswscale, the audio decoder
// converts sound with libswresample; both keep a few decoded frames ahead.
// One lock guards everything the threads share; the UI thread only calls
// the MediaSource methods.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/media/MediaSource.h"
#include "platform/mediaengine/PacketQueue.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVIOContext;
struct AVDictionary;
struct AVFrame;
struct SwsContext;
struct SwrContext;

namespace media {

class FfmpegSource final : public MediaSource {
public:
    explicit FfmpegSource(SourceOptions options);
    ~FfmpegSource() override;

    SourceStatus status() const override;
    void seek(double time) override;
    void setPictureBox(int width, int height, Scaling scaling) override;
    std::optional<VideoPicture> takePicture(double time) override;
    std::vector<std::int16_t> takeSoundUntil(double time) override;

private:
    struct Sound {
        double time = 0;
        double length = 0;
        std::vector<std::int16_t> samples;  // interleaved stereo
    };
    struct Decoder {
        AVCodecContext* codec = nullptr;
        int stream = -1;
        double timeBase = 0;
        PacketQueue packets;
        double dropBefore = 0;     // frames before this (after a seek) are decoded and dropped
        bool ended = false;        // gave its last frame
        bool seekPending = false;  // no frame yet since the last seek
        bool busy = false;         // decoding what it took from its queue
        bool full = false;         // waiting for room for what it decoded
        double until = 0;          // media time decoded up to
        double readUntil = 0;      // media time its queued packets reach
        std::thread thread;
        explicit Decoder(std::size_t mostBytes) : packets(mostBytes) {}
    };

    static int interruptCallback(void* opaque);
    static int ioOpen(AVFormatContext* context, AVIOContext** pb, const char* url, int flags, AVDictionary** options);

    void demuxMain();
    bool openInput();
    bool openDecoder(Decoder& decoder, int stream);
    void readPackets();
    void performSeek(double time, std::uint64_t serial);
    void decodeMain(Decoder& decoder);
    // Takes one frame; false stops the decoder's thread.
    bool takeVideoFrame(Decoder& decoder, AVFrame* frame, std::uint64_t serial);
    bool takeAudioFrame(Decoder& decoder, AVFrame* frame, std::uint64_t serial);
    void fail(const std::string& error);
    void wake();
    // Under the lock: the decoder can give nothing more without new packets.
    static bool idle(const Decoder& decoder) { return decoder.packets.empty() && !decoder.busy && !decoder.full; }
    double frameTime(const Decoder& decoder, const AVFrame* frame) const;

    SourceOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool abort_ = false;
    std::atomic<bool> interrupt_{false};
    std::atomic<std::uint64_t> bytesRead_{0};
    // The interrupt callback's calls since a byte last arrived: two per
    // read, and one more for each tenth of a second the network gave nothing.
    std::atomic<int> idlePolls_{0};
    std::int64_t receivedAtLastPoll_ = -1;  // the demuxer's thread only

    SourceStatus status_;
    std::uint64_t serial_ = 0;
    bool seekRequested_ = false;
    double seekTarget_ = 0;
    int boxWidth_ = 0;
    int boxHeight_ = 0;
    Scaling scaling_ = Scaling::aspectFit;
    std::deque<VideoPicture> pictures_;
    std::deque<Sound> sounds_;
    // Where the player's clock stood when it last took a picture or sound:
    // what ends before it is late, and is dropped rather than made.
    double clock_ = 0;
    double frameLength_ = 0.04;
    double startOffset_ = 0;

    AVFormatContext* format_ = nullptr;  // the demuxer's thread only
    int (*defaultIoOpen_)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) = nullptr;
    SwsContext* scaler_ = nullptr;     // the video decoder's thread only
    SwrContext* resampler_ = nullptr;  // the audio decoder's thread only
    Decoder video_;
    Decoder audio_;
    std::thread demux_;
};

}  // namespace media
