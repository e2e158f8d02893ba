// The decoding engine (FFmpeg), loaded at the first play. It lives in a
// module of its own (libqd_mediaengine.so, next to this library) that is
// opened then, so that a start that plays nothing maps no FFmpeg library.
#pragma once

#include <memory>

#include "platform/media/MediaSource.h"

namespace media {

class MediaEngine {
public:
    virtual ~MediaEngine() = default;

    // The engine, loading it on the first call; nothing (and a log line
    // saying why) when the module cannot be loaded.
    static MediaEngine* shared();
    // Whether shared() has loaded the engine (tests of the start-up cost).
    static bool isLoaded();

    // Starts opening the source on workers; never waits on the network.
    virtual std::unique_ptr<MediaSource> open(SourceOptions options) = 0;
};

}  // namespace media

// What the module exports: the engine, made once.
extern "C" media::MediaEngine* qd_media_engine_create();
