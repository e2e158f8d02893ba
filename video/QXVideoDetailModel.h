// Everything the detail screen shows for one video (the reply of
// "sv/detail"): the user's flags, the video, its channel, the user's own
// comment, the channel's videos, recommended videos and related articles.
// The two pair lists are made again from their source on every read and
// kept, so they always follow the current lists.
#pragma once

#include <memory>
#include <vector>

#include "core/QXJsonModel.h"
#include "video/QXArticleModel.h"
#include "video/QXChannelModel.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoModel.h"

class QXVideoDetailModel : public QXJsonModel {
public:
    bool commentStatus = false;
    bool favoriteStatus = false;
    bool subscibeStatus = false;
    bool voteStatus = false;
    QXVideoModelPtr video;
    QXChannelModelPtr channel;
    QXCommentModelPtr comment;
    std::vector<QXVideoModelPtr> videoList;
    std::vector<QXVideoModelPtr> recommendVideoList;
    std::vector<QXArticleModelPtr> articleList;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    // `videoList` in groups of two.
    const std::vector<std::vector<QXVideoModelPtr>>& videoListForDispaly();
    // The channel's teachers in groups of two; empty without a channel.
    const std::vector<std::vector<std::shared_ptr<QXUserModel>>>& channelUserListForDispaly();

private:
    std::vector<std::vector<QXVideoModelPtr>> _videoListForDispaly;
    std::vector<std::vector<std::shared_ptr<QXUserModel>>> _channelUserListForDispaly;
};

using QXVideoDetailModelPtr = std::shared_ptr<QXVideoDetailModel>;
