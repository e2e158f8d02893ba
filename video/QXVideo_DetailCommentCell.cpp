/*
 * Fills a comment row: fillRow fills the shared parts, then the nickname, the star bar, the rating
 * text and the reply count.
 */
#include "video/QXVideo_DetailCommentCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "video/OutletCollections.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailCommentCell);

void QXVideo_DetailCommentCell::setData(const QXCommentModelPtr& comment) {
    fillRow(comment, iconView);
    // With a null comment only fillRow has run, and the labels keep their old text.
    if (!comment) return;
    auto user = comment->userInfo;
    outlets::setText(titleLabel, user ? textfields::textOrEmpty(user->nickName) : std::string());
    // The bar takes a fraction of five stars: 4 stars gives 0.8.
    if (auto stars = starView.lock()) stars->setScorePercent(comment->star / 5.0);
    // A rating of 4 reads "4.0".
    outlets::setText(starLabel, fnd::format("%0.1f", static_cast<double>(comment->star)));
    outlets::setText(replyLabel, textfields::textOrEmpty(comment->replyCount));
}
