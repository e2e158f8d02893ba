#include "live/chat/QXLivePlaybackModel.h"

QD_REGISTER_CLASS(QXLivePlaybackModel);

std::shared_ptr<QXLivePlaybackModel> QXLivePlaybackModel::objectWithKeyValues(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto playback = std::make_shared<QXLivePlaybackModel>();
    if (const fnd::Value& logs = dictionary["chatLogs"]; logs.isArray()) {
        for (const auto& entry : logs.array())
            if (auto message = QXLiveChatMessageComesModel::objectWithKeyValues(entry))
                playback->chatLogs.push_back(std::move(message));
    }
    // The lesson reads its teacher itself, so it is not mapped field by field here.
    playback->lesson = QXLiveLessonModel::withDictionary(dictionary["lesson"]);
    return playback;
}
