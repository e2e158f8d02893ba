// The video detail screen (video feature) as an in-app link opens it: it is
// given the video record (a JSON-mapped model holding at least "videoId").
// Core code makes the screen and the record by name and hands the record on
// through this interface.
#pragma once

#include <memory>

#include "core/QXJsonModel.h"

class VideoDetailPage {
public:
    virtual ~VideoDetailPage() = default;
    virtual void setVideoModel(const std::shared_ptr<QXJsonModel>& model) = 0;
};
