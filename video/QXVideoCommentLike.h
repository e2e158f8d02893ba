// Liking a comment from its row (the detail screen's comment cell and the
// thread's reply cell). A comment already liked cannot be unliked here:
// "您已点赞" and nothing is sent. Otherwise "vote/add" goes with the
// comment's state, one request per comment at a time (taps meanwhile are
// ignored); a valid reply flips the record's state and moves its count by
// one, then `changed` runs so the row shows it; a refused or failed one
// shows the reply's text and leaves the record alone. A refusal (but a
// session one) means the record's state was stale (liked on another
// device): the comment is read again by its id ("sc/replyList" with one
// reply, whose "comment" is the comment itself, wherever it is listed) and
// its state and count taken from it, then `changed` runs, unless a like of
// the comment was answered meanwhile (the button is free again once the
// refusal is handled) or a newer reading of it came first.
#pragma once

#include <functional>

#include "video/QXCommentModel.h"

namespace videolike {

void likeComment(const QXCommentModelPtr& comment, std::function<void()> changed);

}  // namespace videolike
