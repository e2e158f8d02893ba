#include "video/QXVideoDetailContent.h"

#include <algorithm>
#include <utility>

#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "video/QXVideoCommentMenu.h"
#include "video/QXVideoToggleGate.h"
#include "video/QXVideo_ViewModel.h"

namespace {

// A count changed by the delta, never below 0 (a count the server refused counts as 0).
std::string plus(const fnd::Value& count, long long delta) {
    return std::to_string(std::max<long long>(textfields::countOf(count).value_or(0) + delta, 0));
}

}  // namespace

std::string QXVideoDetailContent::videoId() const {
    auto record = video();
    return record ? textfields::textOrEmpty(record->videoId) : std::string();
}

QXVideoDetailContent::Failure QXVideoDetailContent::failureOf(const ServerAnswer& answer) {
    if (answer) return std::nullopt;
    const std::string text = QXVideo_ViewModel::refusalText(answer.error());
    return text.empty() ? kLoadFailed : text;
}

namespace {

PagedList::Settings commentListSettings() {
    PagedList::Settings settings;
    settings.pageSize = QXVideoDetailContent::kPageSize;
    settings.more = PagedList::More::WhileListedFill;
    settings.failureText = QXVideoDetailContent::kLoadFailed;
    // The screen says why a page failed, and only while a record is on show.
    settings.failureInPlace = false;
    settings.footerIdentifier = "videoCommentFooter";
    return settings;
}

}  // namespace

QXVideoDetailContent::QXVideoDetailContent()
    : comments(CommentList::make(
          commentListSettings(), [this](const PagedList::Ask& ask, PagedList::Reply reply) { loadPage(ask, reply); },
          [](const ServerReply& reply, std::vector<QXCommentModelPtr>& rows) -> std::optional<std::size_t> {
              rows = QXVideo_ViewModel::commentsOf(reply.data());
              return rows.size();
          })) {
    comments->settled = [this] { commentsSettled(); };
}

void QXVideoDetailContent::loadDetail() { comments->loadFirst(); }

void QXVideoDetailContent::reloadComments() {
    commentsOnly_ = true;
    comments->loadFirst();
}

void QXVideoDetailContent::loadPage(const PagedList::Ask& ask, const PagedList::Reply& reply) {
    lastAsk_ = ask;
    const bool withDetail = ask.page == comments->settings().firstPage && !std::exchange(commentsOnly_, false);
    if (!withDetail) return requestComments(ask, reply);
    requestDetail(ask, reply);
}

void QXVideoDetailContent::requestDetail(const PagedList::Ask& ask, const PagedList::Reply& reply) {
    const std::string asked = videoId();
    auto ticket = readings->sending(asked);
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        asked, fnd::bindToOwner<const ServerAnswer&>(this, [this, ask, ticket, reply](const ServerAnswer& answer) {
            detailAnswered(ask, ticket, reply, answer);
        }));
}

void QXVideoDetailContent::detailAnswered(const PagedList::Ask& ask, const ReadingOrder::Ticket& ticket,
                                          const PagedList::Reply& reply, const ServerAnswer& answer) {
    const std::string& askedVideoId = ticket.item;
    // A recommended video was tapped meanwhile: this reply is another video's.
    if (askedVideoId != videoId()) return;
    // Nothing read, and nothing more asked: the page ends here.
    if (sessionEnded(answer)) return pageAnswered(reply, answer);
    // Accepted data that is no record is a failure as much as a refusal is.
    auto detail = answer ? QXVideo_ViewModel::detailOf(answer->data()) : nullptr;
    // Read before a toggle or a comment of the video was answered, or overtaken by a newer reading: its flags
    // and counts are older than the ones shown. The detail is asked again, and the page goes on from that.
    if (detail && !readings->take(ticket)) return requestDetail(ask, reply);
    if (detail) {
        model = detail;
        detailFor_ = askedVideoId;
    }
    const Failure failure = detail ? std::nullopt : answer ? Failure(kLoadFailed) : failureOf(answer);
    if (detailLanded) detailLanded(failure);
    requestComments(ask, reply);
}

void QXVideoDetailContent::requestComments(const PagedList::Ask& ask, const PagedList::Reply& reply) {
    auto ticket = commentReadings_.sending(videoId());
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoCommentListWithVideoId(
        videoId(), ask.page, kPageSize,
        fnd::bindToOwner<const ServerAnswer&>(this, [this, ask, ticket, reply](const ServerAnswer& answer) {
            commentsAnswered(ask, ticket, reply, answer);
        }));
}

void QXVideoDetailContent::commentsAnswered(const PagedList::Ask& ask, const ReadingOrder::Ticket& ticket,
                                            const PagedList::Reply& reply, const ServerAnswer& answer) {
    // A page the list no longer awaits (a pull, a reload or a video played in place asked since): the list
    // drops it, and it counts for no order.
    const bool awaited = ask.generation == lastAsk_.generation && ask.page == lastAsk_.page;
    if (awaited && answer && !commentReadings_.take(ticket)) {
        // Sent before a change of the comments was answered: it may hold a comment deleted since. The rows
        // stay as the change left them, and the comments are read again.
        return reloadComments();
    }
    pageAnswered(reply, answer);
}

void QXVideoDetailContent::pageAnswered(const PagedList::Reply& reply, const ServerAnswer& answer) {
    // The list drops a page of an earlier generation before it settles, so only a page it takes is told.
    commentFailure_ = failureOf(answer);
    commentsSessionEnded_ = sessionEnded(answer);
    reply(answer);
}

void QXVideoDetailContent::commentsSettled() {
    // The list's wait has ended; there is nothing to say, and nothing changed.
    if (commentsSessionEnded_) return;
    if (commentsLanded) commentsLanded(commentFailure_);
}

void QXVideoDetailContent::toggleLike() { toggle(true); }

void QXVideoDetailContent::toggleFavourite() { toggle(false); }

void QXVideoDetailContent::toggle(bool like) {
    auto detail = model;
    // The detail of a video left would send the video shown with another video's flag.
    if (!detail || !detailShown()) return;
    const std::string id = videoId();
    auto ticket = QXVideoToggleGate::begin(like ? "videoVote" : "videoFav", id);
    if (!ticket) return;
    auto answered =
        fnd::bindToOwner<const ServerAnswer&>(this, [this, detail, like, id, ticket](const ServerAnswer& answer) {
            ticket->land();
            toggleAnswered(detail, like, id, answer);
        });
    auto& requests = *QXVideo_ViewModel::sharedViewModel();
    if (like) requests.requestToAddVoteVideoWithVideoId(id, detail->voteStatus, std::move(answered));
    else requests.requestToAddFavVideoWithVideoId(id, detail->favoriteStatus, std::move(answered));
}

void QXVideoDetailContent::toggleAnswered(const QXVideoDetailModelPtr& detail, bool like, const std::string& id,
                                          const ServerAnswer& answer) {
    const Failure failure = failureOf(answer);
    if (!failure) readings->changeAnswered(id);
    if (!failure && like) {
        detail->voteStatus = !detail->voteStatus;
        if (detail->video)
            detail->video->voteCount =
                std::max<std::int64_t>(detail->video->voteCount + (detail->voteStatus ? 1 : -1), 0);
    } else if (!failure) {
        detail->favoriteStatus = !detail->favoriteStatus;
    }
    if (toggleLanded) toggleLanded(detail, failure);
    if (!answer && QXVideo_ViewModel::readsFlagAgain(answer.error())) readFlagAgain(detail, like, id);
}

void QXVideoDetailContent::readFlagAgain(const QXVideoDetailModelPtr& detail, bool like, const std::string& id) {
    auto ticket = readings->sending(id);
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        id, fnd::bindToOwner<const ServerAnswer&>(this, [this, detail, like, ticket](const ServerAnswer& answer) {
            auto fresh = answer ? QXVideo_ViewModel::detailOf(answer->data()) : nullptr;
            // Not read: the flag stays, and the next tap is answered by the server again.
            if (!fresh) return;
            // Older than a toggle answered since, or than a reading taken since: the flag shown is newer.
            if (!readings->take(ticket)) return;
            // Only the toggle's own flag: the other toggle's request may be out, and its answer flips its flag.
            if (like) {
                detail->voteStatus = fresh->voteStatus;
                if (detail->video && fresh->video) detail->video->voteCount = fresh->video->voteCount;
            } else {
                detail->favoriteStatus = fresh->favoriteStatus;
            }
            if (toggleLanded) toggleLanded(detail, std::nullopt);
        }));
}

void QXVideoDetailContent::adoptOwnComment(const std::string& userId) {
    if (!model || userId.empty()) return;
    for (const auto& comment : comments->rows()) {
        if (comment && comment->userInfo && textfields::textOrEmpty(comment->userInfo->userId) == userId) {
            model->comment = comment;
            break;
        }
    }
}

void QXVideoDetailContent::commentsChanged() {
    readings->changeAnswered(videoId());
    commentReadings_.changeAnswered(videoId());
}

std::optional<std::size_t> QXVideoDetailContent::forgetComment(const QXCommentModelPtr& comment) {
    commentsChanged();
    const std::string id = textfields::textOrEmpty(comment->commentId);
    if (model && model->comment && textfields::textOrEmpty(model->comment->commentId) == id) model->comment = nullptr;
    return QXVideoCommentMenu::indexIn(comments->rows(), comment);
}

QXVideoModelPtr QXVideoDetailContent::changeCommentCount(long long delta) {
    // A detail read before holds the count as it was.
    readings->changeAnswered(videoId());
    auto record = video();
    if (record) record->commentCount = plus(record->commentCount, delta);
    if (model && model->video && model->video != record)
        model->video->commentCount = plus(model->video->commentCount, delta);
    // A video opened by a link has no count of its own: the detail's is the one shown.
    return model && model->video ? model->video : record;
}
