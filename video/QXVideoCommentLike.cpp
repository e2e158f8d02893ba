#include "video/QXVideoCommentLike.h"

#include "core/ReadingOrder.h"
#include "core/TextFields.h"
#include "video/QXVideoDetailCommentModel.h"
#include "video/QXVideoKeyWindowHUD.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_ViewModel.h"

namespace videolike {

namespace {

// The readings of comments by id, wherever a comment is listed: its like goes from any of its rows.
ReadingOrder& commentReadings() {
    static ReadingOrder order;
    return order;
}

// The comment as the server holds it now, into the record; `changed` once it came.
void readAgain(const QXCommentModelPtr& comment, const std::string& commentId, std::function<void()> changed) {
    auto ticket = commentReadings().sending(commentId);
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailCommentListWithCommentId(
        commentId, 0, 1, [comment, commentId, changed = std::move(changed), ticket](const ServerAnswer& answer) {
            auto page = answer ? QXVideo_ViewModel::replyPageOf(answer->data()) : nullptr;
            auto fresh = page ? page->comment : nullptr;
            // Not read: the state stays, and the next tap is answered by the server again.
            if (!fresh || textfields::textOrEmpty(fresh->commentId) != commentId) return;
            // Older than a like answered since, or than a reading taken since: the state shown is newer.
            if (!commentReadings().take(ticket)) return;
            comment->voteStatus = fresh->voteStatus;
            comment->voteCount = fresh->voteCount;
            if (changed) changed();
        });
}

}  // namespace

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
        commentId, comment->voteStatus,
        [comment, commentId, changed = std::move(changed), ticket](const ServerAnswer& answer) {
            ticket->land();
            if (!answer) {
                videohud::showOnKeyWindow(QXVideo_ViewModel::failureText(answer.error()));
                if (QXVideo_ViewModel::readsFlagAgain(answer.error())) readAgain(comment, commentId, changed);
                return;
            }
            commentReadings().changeAnswered(commentId);
            comment->voteStatus = !comment->voteStatus;
            if (comment->voteStatus) ++comment->voteCount;
            else if (comment->voteCount > 0) --comment->voteCount;
            if (changed) changed();
        });
}

}  // namespace videolike
