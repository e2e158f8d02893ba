// A candidate's comment under the video: avatar, nickname, time, star bar
// with its rating ("%0.1f"), likes with their mark ("视频_点评2" liked,
// "视频_点评1" not), the reply count and the text. The like button likes
// the comment (QXVideoCommentLike); the reply-count button carries the
// comment for the screen's thread action.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXStarRateView.h"
#include "shell/QXUControl.h"
#include "video/QXCommentModel.h"

class QXVideo_DetailCommentCell : public ui::TableViewCell {
public:
    static constexpr const char* kAvatarPlaceholder = "默认图_头像";
    static constexpr const char* kLikedImage = "视频_点评2";
    static constexpr const char* kNotLikedImage = "视频_点评1";

    void setData(const QXCommentModelPtr& comment);
    void onZan(const fnd::ObjectPtr& sender);

    QXCommentModelPtr model;
    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> contentLabel;
    std::weak_ptr<ui::Label> timeLabel;
    std::weak_ptr<QXStarRateView> starView;
    std::weak_ptr<ui::Label> starLabel;
    std::weak_ptr<ui::Label> voteLabel;
    std::weak_ptr<ui::ImageView> voteStateLabel;
    std::weak_ptr<ui::Label> replyLabel;
    std::weak_ptr<QXUControl> voteButton;
    std::weak_ptr<QXUControl> commentButton;

    static void outlets(ui::OutletTable<QXVideo_DetailCommentCell>& table) {
        table.outlet("iconView", &QXVideo_DetailCommentCell::iconView)
            .outlet("titleLabel", &QXVideo_DetailCommentCell::titleLabel)
            .outlet("contentLabel", &QXVideo_DetailCommentCell::contentLabel)
            .outlet("timeLabel", &QXVideo_DetailCommentCell::timeLabel)
            .outlet("starView", &QXVideo_DetailCommentCell::starView)
            .outlet("starLabel", &QXVideo_DetailCommentCell::starLabel)
            .outlet("voteLabel", &QXVideo_DetailCommentCell::voteLabel)
            .outlet("voteStateLabel", &QXVideo_DetailCommentCell::voteStateLabel)
            .outlet("replyLabel", &QXVideo_DetailCommentCell::replyLabel)
            .outlet("voteButton", &QXVideo_DetailCommentCell::voteButton)
            .outlet("commentButton", &QXVideo_DetailCommentCell::commentButton);
    }

private:
    void likeChanged(const QXCommentModelPtr& comment);
};
