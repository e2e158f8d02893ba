/*
 * Fills a row of the user's own comments: the base row gets the comment and head view first, then
 * this cell sets a two-style title, the star score, the reply count, and the video's picture,
 * comment count and rating. titleText builds the title separately and is static, so it needs no
 * cell.
 */
#include "video/QXVideo_MyCommentViewCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"

QD_REGISTER_UI_CLASS(QXVideo_MyCommentViewCell);

ui::AttributedString QXVideo_MyCommentViewCell::titleText(const std::string& nickName, const std::string& videoTitle) {
    ui::TextAttributes rest;
    rest.font = ui::Font::systemFontOfSize(11);
    rest.foregroundColor = ui::Color::white(0.471);
    // The whole string starts in the grey 11-point style, and the nickname is restyled below.
    ui::AttributedString title(fnd::format("%@ 点评了视频[%@]", nickName, videoTitle), rest);
    ui::TextAttributes name;
    name.font = ui::Font::systemFontOfSize(13);
    name.foregroundColor = ui::Color::rgba(0.141, 0.675, 0.78, 1);
    // The nickname opens the string, so its range starts at 0; the length counts UTF-16 units, so
    // "小明" gives {0, 2}.
    title.addAttributes(name, {0, fnd::text::utf16Length(nickName)});
    return title;
}

void QXVideo_MyCommentViewCell::setData(const QXCommentModelPtr& comment) {
    // fillRow runs before the null check, so a null comment still reaches the base row.
    fillRow(comment, headView);
    if (!comment) return;
    auto user = comment->userInfo;
    auto video = comment->video;
    if (auto label = titleLabel.lock()) {
        label->setAttributedText(titleText(user ? textfields::textOrEmpty(user->nickName) : std::string(),
                                           video ? textfields::textOrEmpty(video->videoTitle) : std::string()));
    }
    // Stars are out of 5, so a star of 4 gives a score of 0.8.
    if (auto stars = starView.lock()) stars->setScorePercent(comment->star / 5.0);
    outlets::setText(replyLabel, textfields::textOrEmpty(comment->replyCount));
    if (auto view = iconView.lock()) {
        // A missing video or screenshot gives an empty URL, and the placeholder image stays.
        netimage::setImageWithURL(view, video ? textfields::textOrEmpty(video->videoScreenshot) : std::string(),
                                  ui::Image::imageNamed(kVideoPlaceholder));
    }
    outlets::setText(reply1Label,
                     fnd::format("(%@人评论)", video ? textfields::textOrEmpty(video->commentCount) : std::string()));
    outlets::setText(star1Label, fnd::format("%0.1f", video ? static_cast<double>(video->evaluate) : 0.0));
}
