// A candidate's comment under the video (QXVideoCommentRowCell) with the
// nickname, the star bar with its rating ("%0.1f") and the reply count on
// the comment button, which opens the comment's thread on the screen.
#pragma once

#include "shell/QXStarRateView.h"
#include "video/QXVideoCommentRowCell.h"

class QXVideo_DetailCommentCell : public QXVideoCommentRowCell {
public:
    void setData(const QXCommentModelPtr& comment) override;

    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<QXStarRateView> starView;
    std::weak_ptr<ui::Label> starLabel;
    std::weak_ptr<ui::Label> replyLabel;

    static void outlets(ui::OutletTable<QXVideo_DetailCommentCell>& table) {
        table.outlet("iconView", &QXVideo_DetailCommentCell::iconView)
            .outlet("titleLabel", &QXVideo_DetailCommentCell::titleLabel)
            .outlet("starView", &QXVideo_DetailCommentCell::starView)
            .outlet("starLabel", &QXVideo_DetailCommentCell::starLabel)
            .outlet("replyLabel", &QXVideo_DetailCommentCell::replyLabel);
    }
};
