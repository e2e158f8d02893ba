/*
 * Fills the detail record from a reply dictionary and builds the two lists the detail's rows show
 * in pairs. Each pair list is rebuilt from its source on every call and stored in a member, so the
 * returned reference is the member itself and is overwritten by the next call of the same method.
 */
#include "video/QXVideoDetailModel.h"

#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXVideoDetailModel);

bool QXVideoDetailModel::initWithDictionary(const fnd::Value& dictionary) {
    // Only a value that is not a dictionary is refused. Otherwise every field is assigned from its
    // key, so nothing from an earlier parse survives.
    if (!dictionary.isDictionary()) return false;
    commentStatus = videofields::flag(dictionary["commentStatus"]);
    favoriteStatus = videofields::flag(dictionary["favoriteStatus"]);
    subscibeStatus = videofields::flag(dictionary["subscibeStatus"]);
    voteStatus = videofields::flag(dictionary["voteStatus"]);
    video = videofields::record<QXVideoModel>(dictionary["video"]);
    channel = videofields::record<QXChannelModel>(dictionary["channel"]);
    comment = videofields::record<QXCommentModel>(dictionary["comment"]);
    videoList = videofields::list<QXVideoModel>(dictionary["videoList"]);
    recommendVideoList = videofields::list<QXVideoModel>(dictionary["recommendVideoList"]);
    articleList = videofields::list<QXArticleModel>(dictionary["articleList"]);
    return true;
}

const std::vector<std::vector<QXVideoModelPtr>>& QXVideoDetailModel::videoListForDispaly() {
    _videoListForDispaly = videofields::pairs(videoList);
    return _videoListForDispaly;
}

// Without a channel the stored list is set to empty, so an earlier channel's teachers never linger
// in it.
const std::vector<std::vector<std::shared_ptr<QXUserModel>>>& QXVideoDetailModel::channelUserListForDispaly() {
    _channelUserListForDispaly = channel ? videofields::pairs(channel->channelUserList)
                                         : std::vector<std::vector<std::shared_ptr<QXUserModel>>>{};
    return _channelUserListForDispaly;
}
