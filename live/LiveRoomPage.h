// The live room (class "QXLiveViewController") as screens of other features
// open it — a live-lesson notice's "go to the lesson" or "watch the
// recording" — made by its class name through the screen factory and set up
// through this interface before it is pushed: the stream's or the
// recording's address first, then the enter-room record (live) or the
// playback record (recording).
#pragma once

#include <memory>
#include <string>

#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLivePlaybackModel.h"

class LiveRoomPage {
public:
    virtual ~LiveRoomPage() = default;
    // An address beginning with "http" takes the recording road, any other the live road.
    virtual void setLiveUrl(const std::string& url) = 0;
    virtual void setPlayModel(const QXLiveLivePlayModelPtr& model) = 0;
    virtual void setPlayBackModel(const std::shared_ptr<QXLivePlaybackModel>& model) = 0;
};
