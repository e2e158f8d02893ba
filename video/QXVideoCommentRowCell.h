// What every comment row of the video feature shows the same way (the
// detail screen's comments, a thread's replies, the user's own comments):
// the author's picture ("默认图_头像" without one), the text, the time as
// sent, the likes with their mark ("视频_点评2" liked, "视频_点评1" not), the
// like button, which likes the comment (QXVideoCommentLike) and redraws the
// row, and the comment button carrying the comment for the screen's action.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "shell/QXUControl.h"
#include "video/QXCommentModel.h"

class QXVideoCommentRowCell : public ui::TableViewCell {
public:
    static constexpr const char* kAvatarPlaceholder = "默认图_头像";
    static constexpr const char* kLikedImage = "视频_点评2";
    static constexpr const char* kNotLikedImage = "视频_点评1";

    virtual void setData(const QXCommentModelPtr& comment) = 0;
    void onZan(const fnd::ObjectPtr& sender);

    QXCommentModelPtr model;
    std::weak_ptr<ui::Label> contentLabel;
    std::weak_ptr<ui::Label> timeLabel;
    std::weak_ptr<ui::Label> voteLabel;
    std::weak_ptr<ui::ImageView> voteStateLabel;
    std::weak_ptr<QXUControl> voteButton;
    std::weak_ptr<QXUControl> commentButton;

    static void outlets(ui::OutletTable<QXVideoCommentRowCell>& table) {
        table.outlet("contentLabel", &QXVideoCommentRowCell::contentLabel)
            .outlet("timeLabel", &QXVideoCommentRowCell::timeLabel)
            .outlet("voteLabel", &QXVideoCommentRowCell::voteLabel)
            .outlet("voteStateLabel", &QXVideoCommentRowCell::voteStateLabel)
            .outlet("voteButton", &QXVideoCommentRowCell::voteButton)
            .outlet("commentButton", &QXVideoCommentRowCell::commentButton);
    }

protected:
    // Keeps the comment and fills the shared outlets, the author's picture into `avatar`.
    void fillRow(const QXCommentModelPtr& comment, const std::weak_ptr<ui::ImageView>& avatar);

private:
    void likeChanged(const QXCommentModelPtr& comment);
};
