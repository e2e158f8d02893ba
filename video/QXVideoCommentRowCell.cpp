/*
 * Fills the parts every comment row shares from one comment and wires its like button. Subclasses
 * call fillRow from their own setData. When a like is answered, the row is redrawn through setData
 * only if it still shows the comment that was liked.
 */
#include "video/QXVideoCommentRowCell.h"

#include "core/TextFields.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/QXVideoCommentLike.h"

QD_REGISTER_OUTLETS(QXVideoCommentRowCell);

// The model is stored before the null check, so a null comment clears the row's model but leaves
// the outlets as they were.
void QXVideoCommentRowCell::fillRow(const QXCommentModelPtr& comment, const std::weak_ptr<ui::ImageView>& avatar) {
    model = comment;
    if (!comment) return;
    auto user = comment->userInfo;
    if (auto view = avatar.lock()) {
        // Without an author record the URL is empty, so only the placeholder image is given.
        netimage::setImageWithURL(view, user ? textfields::textOrEmpty(user->headUrl) : std::string(),
                                  ui::Image::imageNamed(kAvatarPlaceholder));
    }
    outlets::setText(contentLabel, textfields::textOrEmpty(comment->content));
    outlets::setText(timeLabel, textfields::textOrEmpty(comment->createTime));
    outlets::setText(voteLabel, std::to_string(comment->voteCount));
    if (auto mark = voteStateLabel.lock())
        mark->setImage(ui::Image::imageNamed(comment->voteStatus ? kLikedImage : kNotLikedImage));
    if (auto button = voteButton.lock())
        button->addTarget(self<QXVideoCommentRowCell>(), &QXVideoCommentRowCell::onZan,
                          ui::ControlEvent::TouchUpInside);
    // The comment rides on the button so the screen's handler can tell which comment was tapped.
    if (auto button = commentButton.lock()) button->userObject = fnd::Value(comment);
}

void QXVideoCommentRowCell::onZan(const fnd::ObjectPtr&) {
    // The comment is taken at tap time, so the answer is matched against the comment liked, not
    // whatever the row holds later.
    auto comment = model;
    videolike::likeComment(comment, [me = self<QXVideoCommentRowCell>(), comment] { me->likeChanged(comment); });
}

void QXVideoCommentRowCell::likeChanged(const QXCommentModelPtr& comment) {
    // Rows are reused, so a row now showing another comment skips the redraw; the check compares
    // records, so a reloaded record with the same id does not match.
    if (model == comment) setData(comment);
}
