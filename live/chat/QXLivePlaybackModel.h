// A recorded lesson with its stored chat: the "data" of "liveLesson/playback"
// (and of a playback opened from a system message). A missing or empty
// "chatLogs" is a recording without chat; entries that are no objects are
// left out.
#pragma once

#include <memory>
#include <vector>

#include "live/QXLiveLessonModel.h"
#include "live/chat/QXLiveChatMessageComesModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXLivePlaybackModel : public fnd::Object {
public:
    // Newest first (descending `seconds`), as the server sends it; the chat
    // panel turns it round for the replay.
    std::vector<QXLiveChatMessageComesModelPtr> chatLogs;
    QXLiveLessonModelPtr lesson;

    // Nothing when the value is no dictionary.
    static std::shared_ptr<QXLivePlaybackModel> objectWithKeyValues(const fnd::Value& dictionary);
};

using QXLivePlaybackModelPtr = std::shared_ptr<QXLivePlaybackModel>;
