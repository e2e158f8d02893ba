#include "video/QXVideoCommentLike.h"

#include "core/TextFields.h"
#include "video/QXVideoKeyWindowHUD.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_ViewModel.h"

namespace videolike {

void likeComment(const QXCommentModelPtr& comment, std::function<void()> changed) {
    if (!comment) return;
    if (comment->voteStatus) {
        videohud::showOnKeyWindow("您已点赞");
        return;
    }
    const std::string commentId = textfields::textOrEmpty(comment->commentId);
    auto ticket = QXVideoToggleGate::begin("commentVote", commentId);
    if (!ticket) return;
    // The reply changes the record it was asked for, whatever row shows it by then.
    QXVideo_ViewModel::sharedViewModel()->requestToAddVoteCommentWithCommentId(
        commentId, comment->voteStatus, [comment, changed = std::move(changed), ticket](const ServerAnswer& answer) {
            if (!answer) {
                videohud::showOnKeyWindow(QXVideo_ViewModel::failureText(answer.error()));
                return;
            }
            comment->voteStatus = !comment->voteStatus;
            if (comment->voteStatus) ++comment->voteCount;
            else if (comment->voteCount > 0) --comment->voteCount;
            if (changed) changed();
        });
}

}  // namespace videolike
