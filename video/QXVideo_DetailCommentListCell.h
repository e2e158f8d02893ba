// A reply in a comment's thread (QXVideoCommentRowCell) with its author's
// nickname.
#pragma once

#include "video/QXVideoCommentRowCell.h"

// A reply row in a comment's thread, filled from one comment through setData.
class QXVideo_DetailCommentListCell : public QXVideoCommentRowCell {
public:
    void setData(const QXCommentModelPtr& comment) override;

    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> commentUserNameLabel;
    // Bound from the scene but not written by setData.
    std::weak_ptr<ui::Label> commentReplySeparateLabel;
    // Bound from the scene but not written by setData.
    std::weak_ptr<ui::Label> replyUserNameLabel;

    // Binds each field to the storyboard outlet of the same name. Each call returns the table, so
    // the bindings chain.
    static void outlets(ui::OutletTable<QXVideo_DetailCommentListCell>& table) {
        table.outlet("iconView", &QXVideo_DetailCommentListCell::iconView)
            .outlet("commentUserNameLabel", &QXVideo_DetailCommentListCell::commentUserNameLabel)
            .outlet("commentReplySeparateLabel", &QXVideo_DetailCommentListCell::commentReplySeparateLabel)
            .outlet("replyUserNameLabel", &QXVideo_DetailCommentListCell::replyUserNameLabel);
    }
};
