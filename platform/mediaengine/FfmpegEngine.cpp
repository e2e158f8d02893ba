// The module's entry: the engine that opens sources with FFmpeg.
#include "platform/media/MediaEngine.h"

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
