#include "video/QXVideo_DetailCommentCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/QXVideoCommentLike.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailCommentCell);

void QXVideo_DetailCommentCell::setData(const QXCommentModelPtr& comment) {
    model = comment;
    if (!comment) return;
    auto user = comment->userInfo;
    if (auto view = iconView.lock()) {
        netimage::setImageWithURL(view, user ? textfields::textOrEmpty(user->headUrl) : std::string(),
                                  ui::Image::imageNamed(kAvatarPlaceholder));
    }
    outlets::setText(titleLabel, user ? textfields::textOrEmpty(user->nickName) : std::string());
    outlets::setText(contentLabel, textfields::textOrEmpty(comment->content));
    outlets::setText(timeLabel, textfields::textOrEmpty(comment->createTime));
    if (auto stars = starView.lock()) stars->setScorePercent(comment->star / 5.0);
    outlets::setText(starLabel, fnd::format("%0.1f", static_cast<double>(comment->star)));
    outlets::setText(voteLabel, std::to_string(comment->voteCount));
    outlets::setText(replyLabel, textfields::textOrEmpty(comment->replyCount));
    if (auto mark = voteStateLabel.lock())
        mark->setImage(ui::Image::imageNamed(comment->voteStatus ? kLikedImage : kNotLikedImage));
    if (auto button = voteButton.lock()) {
        button->addTarget(self<QXVideo_DetailCommentCell>(), &QXVideo_DetailCommentCell::onZan,
                          ui::ControlEvent::TouchUpInside);
    }
    if (auto button = commentButton.lock()) button->userObject = fnd::Value(comment);
}

void QXVideo_DetailCommentCell::onZan(const fnd::ObjectPtr&) {
    auto comment = model;
    videolike::likeComment(comment, [me = self<QXVideo_DetailCommentCell>(), comment] { me->likeChanged(comment); });
}

void QXVideo_DetailCommentCell::likeChanged(const QXCommentModelPtr& comment) {
    if (model == comment) setData(comment);
}
