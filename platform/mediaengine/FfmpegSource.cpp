/*
 * Decodes one source with FFmpeg on three threads. A demuxer thread reads packets into a
 * per-stream queue, and a video and an audio decoder thread turn them into scaled BGRA pictures
 * and 48 kHz stereo sound. The UI thread pulls what is due by its clock through takePicture and
 * takeSoundUntil and reads status. All shared state sits behind one mutex and one condition
 * variable that each side notifies after changing it, and wake tells the player when it may be
 * waiting. A seek raises a serial that makes every thread drop older work, and the demuxer passes
 * it to the decoders as an empty, non-end queue item.
 */
#include "platform/mediaengine/FfmpegSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace media {

namespace {

// A picture larger than this is refused before anything is allocated for it.
constexpr int kMostSide = 4096;
// Bounds of what waits between the workers.
constexpr std::size_t kVideoPacketBytes = 12u << 20;
constexpr std::size_t kAudioPacketBytes = 2u << 20;
constexpr std::size_t kMostPictures = 8;
// An input that ends more than this before its announced length was cut.
constexpr double kCutSlack = 1.0;
// At most this much converted sound waits for the UI thread, measured from the first queued
// sound's start to the last one's end.
constexpr double kMostSoundAhead = 0.5;
// Sound leaves the decoder as 48 kHz stereo 16 bits, what the device takes.
constexpr int kSoundRate = 48000;
// A live stream is probed this long (microseconds) and this far (bytes): its
// first keyframe carries what the decoders need.
constexpr const char* kLiveProbeDuration = "500000";
constexpr const char* kLiveProbeBytes = "262144";

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The size a picture is scaled to for its box: inside it or covering it with
// its aspect kept, or the box itself. Never beyond the largest side allowed.
std::pair<int, int> fitted(int width, int height, int boxWidth, int boxHeight, Scaling scaling) {
    // With no box known yet, the picture keeps its own size, which the callers have already
    // checked against kMostSide.
    if (boxWidth <= 0 || boxHeight <= 0) return {width, height};
    boxWidth = std::min(boxWidth, kMostSide);
    boxHeight = std::min(boxHeight, kMostSide);
    // Fill stretches to the capped box, with 2 pixels as the least side.
    if (scaling == Scaling::fill) return {std::max(2, boxWidth), std::max(2, boxHeight)};
    double across = static_cast<double>(boxWidth) / width;
    double down = static_cast<double>(boxHeight) / height;
    double scale = scaling == Scaling::aspectFill ? std::max(across, down) : std::min(across, down);
    // Example: aspectFill of 2000x1000 into a 4096x4096 box wants 4.096 (8192x4096). The cap
    // lowers this to 2.048, so the result is 4096x2048 and does not cover the box.
    scale = std::min(scale, std::min(static_cast<double>(kMostSide) / width, static_cast<double>(kMostSide) / height));
    // Rounding then applies a least side of 2. For example, 3x1000 fitted into a 100x100 box
    // scales by 0.1 and gives {2, 100}.
    return {std::max(2, static_cast<int>(std::lround(width * scale))),
            std::max(2, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace

FfmpegSource::FfmpegSource(SourceOptions options)
    : options_(std::move(options)), video_(kVideoPacketBytes), audio_(kAudioPacketBytes) {
    // Copied out of the options because setPictureBox may change them later under the mutex.
    boxWidth_ = options_.boxWidth;
    boxHeight_ = options_.boxHeight;
    scaling_ = options_.scaling;
    // A start time is treated as a seek requested before opening; openInput starts the decoded
    // times at its target, and readPackets performs it first.
    if (options_.startTime > 0) {
        seekRequested_ = true;
        seekTarget_ = options_.startTime;
    }
    // Started last, once every member the thread reads has been set.
    demux_ = std::thread([this] { demuxMain(); });
}

FfmpegSource::~FfmpegSource() {
    {
        std::lock_guard lock(mutex_);
        // abort_ is set under the mutex, so no waiting thread can miss it between testing its
        // predicate and sleeping. interrupt_ separately stops a blocking FFmpeg call through the
        // interrupt callback.
        abort_ = true;
    }
    interrupt_ = true;
    changed_.notify_all();
    // The demuxer is joined first because openInput starts the decoder threads. After all joins,
    // no thread touches the codec, scaler, resampler or format contexts freed below.
    demux_.join();
    if (video_.thread.joinable()) video_.thread.join();
    if (audio_.thread.joinable()) audio_.thread.join();
    avcodec_free_context(&video_.codec);
    avcodec_free_context(&audio_.codec);
    sws_freeContext(scaler_);
    swr_free(&resampler_);
    avformat_close_input(&format_);
}

// ---- the UI thread's side ----------------------------------------------------

SourceStatus FfmpegSource::status() const {
    std::lock_guard lock(mutex_);
    SourceStatus status = status_;
    // Infinity marks a stream that holds nothing back. Example: video decoded to 10.0 and audio to
    // 9.6, both running, gives 9.6; once video has ended, only audio's 9.6 counts.
    constexpr double none = std::numeric_limits<double>::infinity();
    // A stream that gave its last frame holds nothing back: the other one's
    // rest (sound going on past the last picture) still plays.
    status.decodedUntil = std::min(status.hasVideo && !video_.ended ? video_.until : none,
                                   status.hasAudio && !audio_.ended ? audio_.until : none);
    // With both streams ended or absent, the later of the two ends is reported.
    if (status.decodedUntil == none)
        status.decodedUntil = std::max(status.hasVideo ? video_.until : 0.0, status.hasAudio ? audio_.until : 0.0);
    status.decodedToEnd = (video_.ended || !status.hasVideo) && (audio_.ended || !status.hasAudio);
    // Playable time also counts packets read but not yet decoded per stream, again taking the
    // earlier of the running streams.
    status.playableUntil = std::min(status.hasVideo && !video_.ended ? std::max(video_.until, video_.readUntil) : none,
                                    status.hasAudio && !audio_.ended ? std::max(audio_.until, audio_.readUntil) : none);
    if (status.playableUntil == none) status.playableUntil = status.decodedUntil;
    // A seek has landed only when the demuxer took it and each present decoder has queued its
    // first output after it, or ended.
    status.seekLanded = !seekRequested_ && !video_.seekPending && !audio_.seekPending;
    status.bytesRead = bytesRead_;
    // The first two polls before each read are normal, so only later ones count as empty.
    status.emptyPolls = std::max(0, idlePolls_ - 2);
    // A decoder holding back the decoded time can still move it without new
    // data while it has packets, decodes, or holds a frame waiting for room;
    // the other one's progress moves nothing.
    auto holdsBack = [&](const Decoder& decoder, bool present) {
        return present && !decoder.ended && decoder.until <= status.decodedUntil;
    };
    // A decoder that is not holding back the decoded time never stands in the way of reporting
    // starvation.
    auto stuck = [&](const Decoder& decoder, bool present) { return !holdsBack(decoder, present) || idle(decoder); };
    status.starved = status.emptyPolls > 0 && stuck(video_, status.hasVideo) && stuck(audio_, status.hasAudio);
    return status;
}

void FfmpegSource::seek(double time) {
    {
        std::lock_guard lock(mutex_);
        // The serial makes threads still working for an older position discard their result.
        ++serial_;
        seekRequested_ = true;
        // At or past the end: the last picture.
        if (status_.opened && status_.duration > 0) time = std::min(time, status_.duration - frameLength_);
        // Clamped to one frame before the end, so seeking to or past the duration shows the last
        // picture; for example, duration 60 at 25 frames a second targets 59.96.
        seekTarget_ = std::max(0.0, time);
        // Queued pictures and sound belong to the old position, and moving the clock to the target
        // makes the decoders' lateness checks use it.
        pictures_.clear();
        sounds_.clear();
        clock_ = seekTarget_;
        for (Decoder* decoder : {&video_, &audio_}) {
            decoder->until = decoder->readUntil = seekTarget_;
            decoder->ended = false;
            // Only a decoder with a stream in an opened source awaits a first output; before
            // opening, openInput sets these itself.
            decoder->seekPending = status_.opened && decoder->stream >= 0;
        }
        status_.inputEnded = false;
        status_.readUntil = seekTarget_;
    }
    changed_.notify_all();
}

void FfmpegSource::setPictureBox(int width, int height, Scaling scaling) {
    std::lock_guard lock(mutex_);
    boxWidth_ = width;
    boxHeight_ = height;
    scaling_ = scaling;
}

std::optional<VideoPicture> FfmpegSource::takePicture(double time) {
    std::optional<VideoPicture> shown;
    {
        std::lock_guard lock(mutex_);
        // The stored clock lets the video decoder skip scaling pictures that are already overdue.
        clock_ = time;
        // Each picture whose successor is also due, within a microsecond, is dropped, so a late UI
        // thread jumps ahead. Example: with pictures at 1.00, 1.04 and 1.08 and time 1.05, the
        // call drops 1.00 and returns 1.04.
        constexpr double slack = 1e-6;
        while (pictures_.size() >= 2 && pictures_[1].time <= time + slack) pictures_.pop_front();
        if (!pictures_.empty() && pictures_.front().time <= time + slack) {
            shown = std::move(pictures_.front());
            pictures_.pop_front();
        }
    }
    // Notifying only after a picture left frees the room that a waiting video decoder needs.
    if (shown) changed_.notify_all();
    return shown;
}

std::vector<std::int16_t> FfmpegSource::takeSoundUntil(double time) {
    std::vector<std::int16_t> taken;
    {
        std::lock_guard lock(mutex_);
        clock_ = time;
        while (!sounds_.empty() && sounds_.front().time < time) {
            Sound& front = sounds_.front();
            // These are the values due up to the time, two per stereo frame. Example: a sound at
            // 1.0 taken until 1.01 gives 480 frames, or 960 values.
            auto due = static_cast<std::size_t>(std::lround((time - front.time) * kSoundRate)) * 2;
            due = std::min(due, front.samples.size());
            taken.insert(taken.end(), front.samples.begin(), front.samples.begin() + static_cast<std::ptrdiff_t>(due));
            if (due == front.samples.size()) {
                sounds_.pop_front();
                continue;
            }
            // A sound only partly due keeps its rest, restamped to start at the time taken.
            front.samples.erase(front.samples.begin(), front.samples.begin() + static_cast<std::ptrdiff_t>(due));
            front.length = static_cast<double>(front.samples.size() / 2) / kSoundRate;
            front.time = time;
            break;
        }
    }
    // Notified on each call, so an audio decoder waiting for room sees sound leave.
    changed_.notify_all();
    return taken;
}

// ---- the demuxer's thread ------------------------------------------------------

int FfmpegSource::interruptCallback(void* opaque) {
    auto* self = static_cast<FfmpegSource*>(opaque);
    // Asked twice before each read and again after each tenth of a second
    // the read waited for the network. Counted from the last byte received,
    // not the last packet: a packet larger than one read is not a wait.
    const AVIOContext* input = self->format_ ? self->format_->pb : nullptr;
    const std::int64_t received = input ? input->bytes_read : 0;
    // Example: after new bytes the count restarts and reaches 1 on this poll. Polls 1 and 2 stay
    // quiet, and each later one calls wake.
    if (received != self->receivedAtLastPoll_) {
        self->receivedAtLastPoll_ = received;
        self->idlePolls_ = 0;
    }
    // A wait that found nothing: the player hears it may be starved.
    if (++self->idlePolls_ > 2 && !self->interrupt_) self->wake();
    // Returning 1 makes FFmpeg abandon the blocking call with an exit error.
    return self->interrupt_ ? 1 : 0;
}

// Every URL the demuxer opens (the source, a playlist's segments and keys)
// passes the player's rule first, and TLS is verified on each.
int FfmpegSource::ioOpen(AVFormatContext* context, AVIOContext** pb, const char* url, int flags,
                         AVDictionary** options) {
    auto* self = static_cast<FfmpegSource*>(context->opaque);
    // With no rule given, every URL is refused.
    std::optional<std::string> refusal =
        self->options_.refusal ? self->options_.refusal(url) : std::optional<std::string>("no rule for URLs");
    if (refusal) {
        self->fail(*refusal);
        // The reason is recorded first, so the player sees it rather than only the open error that
        // follows.
        return AVERROR(EPERM);
    }
    AVDictionary* none = nullptr;
    // FFmpeg may pass no dictionary, in which case a local one is used and freed after the call; a
    // caller's dictionary is left to the caller.
    if (!options) options = &none;
    av_dict_set(options, "tls_verify", "1", 0);
    av_dict_set(options, "protocol_whitelist", self->options_.protocolWhitelist.c_str(), 0);
    // Hands on to FFmpeg's own opener, saved in openInput before it was replaced.
    int result = self->defaultIoOpen_(context, pb, url, flags, options);
    av_dict_free(&none);
    return result;
}

void FfmpegSource::demuxMain() {
    // Whether opening failed or reading ended, failed or was aborted, end markers go to both
    // queues.
    if (openInput()) readPackets();
    std::lock_guard lock(mutex_);
    // The decoders drain what is queued and stop.
    for (Decoder* decoder : {&video_, &audio_}) decoder->packets.push({nullptr, true});
    changed_.notify_all();
}

bool FfmpegSource::openInput() {
    format_ = avformat_alloc_context();
    if (!format_) {
        fail("out of memory");
        return false;
    }
    // Both the interrupt callback and ioOpen find this object through these two pointers.
    format_->interrupt_callback = {&FfmpegSource::interruptCallback, this};
    format_->opaque = this;
    defaultIoOpen_ = format_->io_open;
    format_->io_open = &FfmpegSource::ioOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", options_.protocolWhitelist.c_str(), 0);
    av_dict_set(&options, "format_whitelist", options_.formatWhitelist.c_str(), 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    if (options_.live) {
        av_dict_set(&options, "analyzeduration", kLiveProbeDuration, 0);
        av_dict_set(&options, "probesize", kLiveProbeBytes, 0);
    }
    int result = avformat_open_input(&format_, options_.url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        // avformat_open_input frees the context when it fails.
        fail("cannot open the source: " + errorText(result));
        return false;
    }
    // Reads ahead to learn codecs and sizes; this may block on the network and can be interrupted.
    result = avformat_find_stream_info(format_, nullptr);
    if (result < 0) {
        fail("cannot read the source's streams: " + errorText(result));
        return false;
    }
    int videoStream = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The sound stream is chosen as related to the picture stream when there is one.
    int audioStream = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
    if (videoStream < 0 && audioStream < 0) {
        fail("the source has neither picture nor sound");
        return false;
    }
    if (videoStream >= 0) {
        const AVCodecParameters* parameters = format_->streams[videoStream]->codecpar;
        // Checked before any decoder opens; takeVideoFrame checks each decoded frame again.
        if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMostSide ||
            parameters->height > kMostSide) {
            fail("picture size not allowed: " + std::to_string(parameters->width) + "x" +
                 std::to_string(parameters->height));
            return false;
        }
        AVRational rate = av_guess_frame_rate(format_, format_->streams[videoStream], nullptr);
        // Frame length is the inverse of the guessed rate, so 25/1 gives 0.04 s; without a rate it
        // keeps its initial value.
        if (rate.num > 0 && rate.den > 0) frameLength_ = av_q2d(av_inv_q(rate));
    }
    if ((videoStream >= 0 && !openDecoder(video_, videoStream)) ||
        (audioStream >= 0 && !openDecoder(audio_, audioStream)))
        return false;
    // Media time 0 is the first picture (a transport stream starts later, and
    // its sound a little before the picture).
    if (videoStream >= 0 && format_->streams[videoStream]->start_time != AV_NOPTS_VALUE)
        startOffset_ = static_cast<double>(format_->streams[videoStream]->start_time) * video_.timeBase;
    else if (format_->start_time != AV_NOPTS_VALUE)
        startOffset_ = static_cast<double>(format_->start_time) / AV_TIME_BASE;
    {
        // The UI thread sees the source as opened only from here, after decoders and start offset
        // are ready.
        std::lock_guard lock(mutex_);
        status_.opened = true;
        status_.hasVideo = videoStream >= 0;
        status_.hasAudio = audioStream >= 0;
        // Zero when the container gives no length, and then the seek clamp and the cut check skip
        // their length rules.
        status_.duration =
            format_->duration != AV_NOPTS_VALUE ? static_cast<double>(format_->duration) / AV_TIME_BASE : 0;
        for (Decoder* decoder : {&video_, &audio_}) {
            // A seek asked for before or during opening is kept; its target becomes the starting
            // point, and readPackets performs it first.
            decoder->until = decoder->readUntil = seekRequested_ ? seekTarget_ : 0;
            decoder->seekPending = decoder->stream >= 0;
        }
    }
    // Decoder threads start only once their codec is open and their stream index set.
    if (video_.stream >= 0) video_.thread = std::thread([this] { decodeMain(video_); });
    if (audio_.stream >= 0) audio_.thread = std::thread([this] { decodeMain(audio_); });
    // Wakes the player so it can read the opened status.
    wake();
    return true;
}

bool FfmpegSource::openDecoder(Decoder& decoder, int stream) {
    const AVStream* avStream = format_->streams[stream];
    const AVCodec* codec = avcodec_find_decoder(avStream->codecpar->codec_id);
    if (!codec) {
        fail("no decoder for a stream of the source");
        return false;
    }
    decoder.codec = avcodec_alloc_context3(codec);
    if (!decoder.codec || avcodec_parameters_to_context(decoder.codec, avStream->codecpar) < 0) {
        fail("cannot set up a decoder");
        return false;
    }
    // One thread inside FFmpeg per decoder, beside this object's own decoder thread.
    decoder.codec->thread_count = 1;
    if (int result = avcodec_open2(decoder.codec, codec, nullptr); result < 0) {
        fail("cannot open a decoder: " + errorText(result));
        return false;
    }
    decoder.stream = stream;
    decoder.timeBase = av_q2d(avStream->time_base);
    return true;
}

void FfmpegSource::readPackets() {
    AVPacket* packet = av_packet_alloc();
    while (true) {
        std::optional<std::pair<double, std::uint64_t>> seekTo;
        {
            std::unique_lock lock(mutex_);
            // Reading pauses while either queue is full or the input has ended; a seek or an abort
            // always lets the wait return.
            changed_.wait(lock, [&] {
                return abort_ || seekRequested_ ||
                       (!status_.inputEnded && !video_.packets.full() && !audio_.packets.full());
            });
            // An error recorded anywhere stops reading.
            if (abort_ || !status_.error.empty()) break;
            // The serial travels with the target so performSeek can tell whether a newer seek
            // overtook it.
            if (seekRequested_) seekTo = std::pair{seekTarget_, serial_};
        }
        if (seekTo) {
            performSeek(seekTo->first, seekTo->second);
            continue;
        }
        int result = av_read_frame(format_, packet);
        if (result == AVERROR(EAGAIN)) continue;
        // A failed read at the end of the byte stream, unless interrupted, also counts as the end.
        if (result == AVERROR_EOF || (result < 0 && format_->pb && avio_feof(format_->pb) && !interrupt_)) {
            std::lock_guard lock(mutex_);
            // Example: a 60 s source whose packets stop at 58.5 is cut, while one stopping at 59.2
            // counts as ended.
            if (status_.duration > 0 && status_.readUntil < status_.duration - kCutSlack) {
                // The input ended well before its own length: it was cut.
                status_.error = "the source breaks off";
                changed_.notify_all();
                wake();
                break;
            }
            status_.inputEnded = true;
            // The end markers let the decoders drain, and inputEnded then holds reading until a
            // seek or an abort.
            for (Decoder* decoder : {&video_, &audio_}) decoder->packets.push({nullptr, true});
            changed_.notify_all();
            wake();
            continue;
        }
        if (result < 0) {
            // An interrupted read is the destructor's abort, not a failure to report.
            if (!interrupt_) fail("reading the source failed: " + errorText(result));
            break;
        }
        bytesRead_ += static_cast<std::uint64_t>(packet->size);
        idlePolls_ = 0;
        // Packets of streams not being decoded are dropped.
        Decoder* decoder = packet->stream_index == video_.stream   ? &video_
                           : packet->stream_index == audio_.stream ? &audio_
                                                                   : nullptr;
        if (!decoder) {
            av_packet_unref(packet);
            continue;
        }
        std::lock_guard lock(mutex_);
        if (seekRequested_) {
            // Read before a seek came: of no use any more.
            av_packet_unref(packet);
            continue;
        }
        bool readMore = false;
        if (packet->pts != AV_NOPTS_VALUE) {
            // Example: a packet at 2.6 after readUntil 2.4 crosses the mark at 2.5, so the player
            // is woken.
            double time = static_cast<double>(packet->pts) * decoder->timeBase - startOffset_;
            // Every half second read: the buffer ahead may be enough now.
            readMore = std::floor(time * 2) > std::floor(status_.readUntil * 2);
            status_.readUntil = std::max(status_.readUntil, time);
            decoder->readUntil =
                std::max(decoder->readUntil, time + static_cast<double>(packet->duration) * decoder->timeBase);
        }
        // The queue gets its own reference to the packet, and the reusable one is reset for the
        // next read.
        decoder->packets.push({av_packet_clone(packet), false});
        av_packet_unref(packet);
        changed_.notify_all();
        if (readMore) wake();
    }
    av_packet_free(&packet);
}

void FfmpegSource::performSeek(double time, std::uint64_t serial) {
    // The keyframe at or before the target; the decoders drop what lies before it.
    auto target = static_cast<std::int64_t>((time + startOffset_) * AV_TIME_BASE);
    // The first try asks for a position at or before the target; if the demuxer cannot, a position
    // after it is accepted too.
    int result = avformat_seek_file(format_, -1, std::numeric_limits<std::int64_t>::min(), target, target, 0);
    if (result < 0)
        result = avformat_seek_file(format_, -1, std::numeric_limits<std::int64_t>::min(), target,
                                    std::numeric_limits<std::int64_t>::max(), 0);
    std::lock_guard lock(mutex_);
    if (serial != serial_) return;  // a newer seek replaces it
    seekRequested_ = false;
    // A seek interrupted by the destructor is not reported.
    if (result < 0 && !interrupt_) {
        status_.error = "seeking failed: " + errorText(result);
        changed_.notify_all();
        wake();
        return;
    }
    for (Decoder* decoder : {&video_, &audio_}) {
        decoder->packets.clear();
        // The empty, non-end item tells each decoder a seek happened, and the packets queued
        // before it are discarded.
        decoder->packets.push({nullptr, false});
        decoder->readUntil = time;
    }
    status_.inputEnded = false;
    status_.readUntil = time;
    changed_.notify_all();
}

// ---- the decoders' threads ------------------------------------------------------

double FfmpegSource::frameTime(const Decoder& decoder, const AVFrame* frame) const {
    // A frame without any timestamp is placed at the decoder's decoded-until time.
    std::int64_t stamp = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (stamp == AV_NOPTS_VALUE) return decoder.until;
    return static_cast<double>(stamp) * decoder.timeBase - startOffset_;
}

void FfmpegSource::decodeMain(Decoder& decoder) {
    AVFrame* frame = av_frame_alloc();
    // This is the serial of the seek this thread last flushed for, and the take functions drop
    // frames whose serial has been overtaken.
    std::uint64_t serial = 0;
    bool running = true;
    while (running) {
        PacketQueue::Item item;
        {
            std::unique_lock lock(mutex_);
            // busy is false only while this thread waits for a packet.
            decoder.busy = false;
            changed_.wait(lock, [&] { return abort_ || !decoder.packets.empty(); });
            if (abort_) break;
            item = decoder.packets.pop();
            decoder.busy = true;
            // Popping frees queue room the demuxer may be waiting for.
            changed_.notify_all();
            if (!item.packet && !item.end) {
                // A seek: decode from its keyframe, dropping up to its target.
                serial = serial_;
                decoder.dropBefore = seekTarget_;
                // Flushing ensures no frame from before the seek comes out after it.
                avcodec_flush_buffers(decoder.codec);
                continue;
            }
        }
        int result = avcodec_send_packet(decoder.codec, item.packet);  // null: drain
        av_packet_free(&item.packet);
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) continue;  // a damaged packet is skipped
        while (running) {
            result = avcodec_receive_frame(decoder.codec, frame);
            if (result == AVERROR(EAGAIN)) break;
            // The end is marked only if no seek came since; the flush lets the decoder take
            // packets again after a later seek.
            if (result == AVERROR_EOF) {
                std::lock_guard lock(mutex_);
                if (serial == serial_) {
                    decoder.ended = true;
                    decoder.seekPending = false;
                }
                avcodec_flush_buffers(decoder.codec);
                changed_.notify_all();
                wake();
                break;
            }
            if (result < 0) break;
            // A false result from either take function ends the thread, which happens on abort or
            // on a failure recorded with fail.
            running =
                &decoder == &video_ ? takeVideoFrame(decoder, frame, serial) : takeAudioFrame(decoder, frame, serial);
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
}

bool FfmpegSource::takeVideoFrame(Decoder& decoder, AVFrame* frame, std::uint64_t serial) {
    if (frame->width > kMostSide || frame->height > kMostSide || frame->width <= 0 || frame->height <= 0) {
        fail("picture size not allowed");
        return false;
    }
    double time = frameTime(decoder, frame);
    int boxWidth = 0;
    int boxHeight = 0;
    Scaling scaling = Scaling::aspectFit;
    {
        std::lock_guard lock(mutex_);
        // Frames of an older seek are dropped, but the thread keeps running.
        if (serial != serial_) return true;
        // Frames ending before the seek target are the keyframe's lead-in and are not shown.
        if (time + frameLength_ <= decoder.dropBefore + 1e-6) return true;
        // Over before it could be shown: a decoder behind the clock catches
        // up by decoding only, without the picture's memory and scaling.
        if (time + frameLength_ <= clock_ + 1e-6) {
            decoder.until = std::max(decoder.until, time + frameLength_);
            return true;
        }
        // The box is read under the lock and used outside it, so a change applies from the next
        // picture.
        boxWidth = boxWidth_;
        boxHeight = boxHeight_;
        scaling = scaling_;
    }
    auto [width, height] = fitted(frame->width, frame->height, boxWidth, boxHeight, scaling);
    // The cached scaler is rebuilt only when sizes or pixel format change.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   width, height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        fail("cannot scale the pictures");
        return false;
    }
    VideoPicture picture{time, frameLength_, width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    // BGRA bytes are ARGB words on a little-endian machine, opaque, so premultiplied.
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(picture.pixels.data()), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);

    std::unique_lock lock(mutex_);
    decoder.full = true;
    // Waits with the picture ready until fewer than kMostPictures are queued; a seek or an abort
    // ends the wait early.
    changed_.wait(lock, [&] { return abort_ || serial != serial_ || pictures_.size() < kMostPictures; });
    decoder.full = false;
    if (abort_) return false;
    if (serial != serial_) return true;
    decoder.until = std::max(decoder.until, time + frameLength_);
    // The UI thread looks at its clock often enough; it is woken only where
    // it may be waiting: for a seek's first picture, or with one or none left.
    bool awaited = decoder.seekPending || pictures_.size() < 2;
    decoder.seekPending = false;
    pictures_.push_back(std::move(picture));
    lock.unlock();
    if (awaited) wake();
    return true;
}

bool FfmpegSource::takeAudioFrame(Decoder& decoder, AVFrame* frame, std::uint64_t serial) {
    double time = frameTime(decoder, frame);
    // The frame's own length, with a zero sample rate taken as 1 so nothing divides by zero.
    double length = static_cast<double>(frame->nb_samples) / std::max(1, frame->sample_rate);
    double dropBefore = 0;
    {
        std::lock_guard lock(mutex_);
        if (serial != serial_) return true;
        // Sound the clock has passed is not heard late.
        dropBefore = std::max(decoder.dropBefore, clock_);
        if (time + length <= dropBefore) {
            decoder.until = std::max(decoder.until, time + length);
            return true;
        }
    }
    // The resampler is made from the first frame's layout, format and rate, and reused for every
    // later frame.
    if (!resampler_) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr) < 0 ||
            swr_init(resampler_) < 0) {
            fail("cannot convert the sound");
            return false;
        }
    }
    // An upper bound on output frames, including any the resampler still holds back.
    int most = swr_get_out_samples(resampler_, frame->nb_samples);
    if (most <= 0) return true;
    // Two values per output frame, as stereo is interleaved.
    Sound sound{time, 0, std::vector<std::int16_t>(std::size_t(most) * 2)};
    auto* out = reinterpret_cast<std::uint8_t*>(sound.samples.data());
    int made =
        swr_convert(resampler_, &out, most, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    if (made <= 0) return true;
    sound.samples.resize(std::size_t(made) * 2);
    sound.length = static_cast<double>(made) / kSoundRate;
    // Example: sound at 4.98 with dropBefore 5.0 loses 960 frames (1920 values) and then starts at
    // 5.0.
    if (sound.time < dropBefore) {
        auto drop =
            std::min(static_cast<std::size_t>((dropBefore - sound.time) * kSoundRate) * 2, sound.samples.size());
        sound.samples.erase(sound.samples.begin(), sound.samples.begin() + static_cast<std::ptrdiff_t>(drop));
        sound.length = static_cast<double>(sound.samples.size() / 2) / kSoundRate;
        sound.time = dropBefore;
    }

    std::unique_lock lock(mutex_);
    decoder.full = true;
    // Pushes when no sound waits or less than kMostSoundAhead does. Example: queued sound from 2.0
    // to 2.45 admits another frame, while 2.0 to 2.5 waits.
    changed_.wait(lock, [&] {
        return abort_ || serial != serial_ || sounds_.empty() ||
               sounds_.back().time + sounds_.back().length - sounds_.front().time < kMostSoundAhead;
    });
    decoder.full = false;
    if (abort_) return false;
    if (serial != serial_) return true;
    decoder.until = std::max(decoder.until, sound.time + sound.length);
    bool awaited = decoder.seekPending || sounds_.size() < 2;
    decoder.seekPending = false;
    sounds_.push_back(std::move(sound));
    lock.unlock();
    if (awaited) wake();
    return true;
}

// ---- any thread -----------------------------------------------------------------

void FfmpegSource::fail(const std::string& error) {
    {
        std::lock_guard lock(mutex_);
        // Only the first error is kept, and an empty text becomes "failed".
        if (status_.error.empty()) status_.error = error.empty() ? "failed" : error;
    }
    changed_.notify_all();
    wake();
}

void FfmpegSource::wake() {
    // Does nothing when no wake function was given.
    if (options_.wake) options_.wake();
}

}  // namespace media
