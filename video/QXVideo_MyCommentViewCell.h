// A row of the user's own comments (QXVideoCommentRowCell): the title
// "<nickname> 点评了视频[<video title>]" (the nickname at 13 points in the
// theme colour, the rest grey at 11), the stars, likes and replies of the
// comment, and the video's picture ("默认图_视频图" without one), comment
// count "(%@人评论)" and rating.
#pragma once

#include "platform/ui/AttributedString.h"
#include "shell/QXStarRateView.h"
#include "video/QXVideoCommentRowCell.h"

class QXVideo_MyCommentViewCell : public QXVideoCommentRowCell {
public:
    static constexpr const char* kIdentifier = "QXVideo_MyCommentViewCell";
    static constexpr const char* kVideoPlaceholder = "默认图_视频图";

    void setData(const QXCommentModelPtr& comment) override;
    // "%@ 点评了视频[%@]" in its two styles.
    static ui::AttributedString titleText(const std::string& nickName, const std::string& videoTitle);

    std::weak_ptr<ui::ImageView> headView;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<QXStarRateView> starView;
    std::weak_ptr<ui::Label> replyLabel;
    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> reply1Label;
    std::weak_ptr<ui::Label> star1Label;

    static void outlets(ui::OutletTable<QXVideo_MyCommentViewCell>& table) {
        table.outlet("headView", &QXVideo_MyCommentViewCell::headView)
            .outlet("titleLabel", &QXVideo_MyCommentViewCell::titleLabel)
            .outlet("starView", &QXVideo_MyCommentViewCell::starView)
            .outlet("replyLabel", &QXVideo_MyCommentViewCell::replyLabel)
            .outlet("iconView", &QXVideo_MyCommentViewCell::iconView)
            .outlet("reply1Label", &QXVideo_MyCommentViewCell::reply1Label)
            .outlet("star1Label", &QXVideo_MyCommentViewCell::star1Label);
    }
};
