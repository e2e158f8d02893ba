// A reply in a comment's thread: avatar, nickname, time, likes with their
// mark and the text; the like button likes the reply (QXVideoCommentLike).
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUControl.h"
#include "video/QXCommentModel.h"

class QXVideo_DetailCommentListCell : public ui::TableViewCell {
public:
    static constexpr const char* kAvatarPlaceholder = "默认图_头像";

    void setData(const QXCommentModelPtr& comment);
    void onZan(const fnd::ObjectPtr& sender);

    QXCommentModelPtr model;
    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> commentUserNameLabel;
    std::weak_ptr<ui::Label> commentReplySeparateLabel;
    std::weak_ptr<ui::Label> replyUserNameLabel;
    std::weak_ptr<ui::Label> contentLabel;
    std::weak_ptr<ui::Label> timeLabel;
    std::weak_ptr<ui::ImageView> voteStateLabel;
    std::weak_ptr<ui::Label> voteLabel;
    std::weak_ptr<QXUControl> voteButton;
    std::weak_ptr<QXUControl> commentButton;

    static void outlets(ui::OutletTable<QXVideo_DetailCommentListCell>& table) {
        table.outlet("iconView", &QXVideo_DetailCommentListCell::iconView)
            .outlet("commentUserNameLabel", &QXVideo_DetailCommentListCell::commentUserNameLabel)
            .outlet("commentReplySeparateLabel", &QXVideo_DetailCommentListCell::commentReplySeparateLabel)
            .outlet("replyUserNameLabel", &QXVideo_DetailCommentListCell::replyUserNameLabel)
            .outlet("contentLabel", &QXVideo_DetailCommentListCell::contentLabel)
            .outlet("timeLabel", &QXVideo_DetailCommentListCell::timeLabel)
            .outlet("voteStateLabel", &QXVideo_DetailCommentListCell::voteStateLabel)
            .outlet("voteLabel", &QXVideo_DetailCommentListCell::voteLabel)
            .outlet("voteButton", &QXVideo_DetailCommentListCell::voteButton)
            .outlet("commentButton", &QXVideo_DetailCommentListCell::commentButton);
    }

private:
    void likeChanged(const QXCommentModelPtr& comment);
};
