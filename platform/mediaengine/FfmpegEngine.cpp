// The module's entry: the engine that opens sources with FFmpeg.
#include "platform/media/MediaEngine.h"

#include <malloc.h>

extern "C" {
#include <libavutil/log.h>
}

#include "platform/mediaengine/FfmpegSource.h"

namespace media {

namespace {

class FfmpegEngine final : public MediaEngine {
public:
    FfmpegEngine() {
        // A damaged source would fill the log with the decoders' complaints;
        // what matters reaches the player as its failure.
        av_log_set_level(AV_LOG_FATAL);
        // Pictures of up to a few MiB are made and let go 25 times a second.
        // With the allocator's defaults each lands in fresh pages (mapped
        // apart, or given back by a trim) and pays their faults: a third of
        // the player's time. Keeping such blocks in the heap avoids that.
        mallopt(M_MMAP_THRESHOLD, 16 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    }

    std::unique_ptr<MediaSource> open(SourceOptions options) override {
        return std::make_unique<FfmpegSource>(std::move(options));
    }
};

}  // namespace

}  // namespace media

extern "C" media::MediaEngine* qd_media_engine_create() {
    static media::FfmpegEngine engine;
    return &engine;
}
