#include "video/QXVideo_DetailCommentListCell.h"

#include "core/TextFields.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/QXVideoCommentLike.h"
#include "video/QXVideo_DetailCommentCell.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailCommentListCell);

void QXVideo_DetailCommentListCell::setData(const QXCommentModelPtr& comment) {
    model = comment;
    if (!comment) return;
    auto user = comment->userInfo;
    if (auto view = iconView.lock()) {
        netimage::setImageWithURL(view, user ? textfields::textOrEmpty(user->headUrl) : std::string(),
                                  ui::Image::imageNamed(kAvatarPlaceholder));
    }
    outlets::setText(commentUserNameLabel, user ? textfields::textOrEmpty(user->nickName) : std::string());
    outlets::setText(contentLabel, textfields::textOrEmpty(comment->content));
    outlets::setText(timeLabel, textfields::textOrEmpty(comment->createTime));
    outlets::setText(voteLabel, std::to_string(comment->voteCount));
    if (auto mark = voteStateLabel.lock()) {
        mark->setImage(ui::Image::imageNamed(comment->voteStatus ? QXVideo_DetailCommentCell::kLikedImage
                                                                 : QXVideo_DetailCommentCell::kNotLikedImage));
    }
    if (auto button = voteButton.lock()) {
        button->addTarget(self<QXVideo_DetailCommentListCell>(), &QXVideo_DetailCommentListCell::onZan,
                          ui::ControlEvent::TouchUpInside);
    }
}

void QXVideo_DetailCommentListCell::onZan(const fnd::ObjectPtr&) {
    auto comment = model;
    videolike::likeComment(comment,
                           [me = self<QXVideo_DetailCommentListCell>(), comment] { me->likeChanged(comment); });
}

void QXVideo_DetailCommentListCell::likeChanged(const QXCommentModelPtr& comment) {
    if (model == comment) setData(comment);
}
