/*
 * Fills a reply row in a thread: fillRow fills the shared parts, then the author's nickname, which
 * is empty when the reply has no user.
 */
#include "video/QXVideo_DetailCommentListCell.h"

#include "core/TextFields.h"
#include "video/OutletCollections.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailCommentListCell);

void QXVideo_DetailCommentListCell::setData(const QXCommentModelPtr& comment) {
    fillRow(comment, iconView);
    if (!comment) return;
    auto user = comment->userInfo;
    outlets::setText(commentUserNameLabel, user ? textfields::textOrEmpty(user->nickName) : std::string());
}
