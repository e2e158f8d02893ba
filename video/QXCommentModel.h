// One comment on a video, or one reply to a comment. Text fields are
// optional text; `star` is the author's rating (0 to 5), `voteCount` the
// likes (unsigned), `voteStatus` whether the current user liked it; `type`
// is "1" for a comment on the video and "2" for a reply. The author and the
// commented video (filled in the user's own comment list) are records of
// their own, nothing when the entry is not an object. Cells change
// `voteStatus` and `voteCount` in place, for every holder.
#pragma once

#include <cstdint>
#include <memory>

#include "account/QXUserModel.h"
#include "core/QXJsonModel.h"
#include "video/QXVideoModel.h"

class QXCommentModel : public QXJsonModel {
public:
    fnd::Value commentId;
    fnd::Value content;
    fnd::Value createTime;  // shown as received
    fnd::Value replyCount;
    fnd::Value type;
    float star = 0;
    std::uint64_t voteCount = 0;
    bool voteStatus = false;
    std::shared_ptr<QXUserModel> userInfo;
    QXVideoModelPtr video;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXCommentModel)
    BOOST_DESCRIBE_CLASS(QXCommentModel, (QXJsonModel), (commentId, content, createTime, replyCount, type), (), ())
};

using QXCommentModelPtr = std::shared_ptr<QXCommentModel>;
