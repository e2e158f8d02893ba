#include "video/QXVideoDetailContent.h"

#include <algorithm>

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

void QXVideoDetailContent::loadDetail() {
    _willChangedPageNo = 0;
    const std::string asked = videoId();
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoDetailWithVideoId(
        asked, fnd::bindToOwner<const ServerAnswer&>(
                   this, [this, asked](const ServerAnswer& answer) { detailAnswered(asked, answer); }));
}

void QXVideoDetailContent::detailAnswered(const std::string& askedVideoId, const ServerAnswer& answer) {
    // A recommended video was tapped meanwhile: this reply is another video's.
    if (askedVideoId != videoId()) return;
    // Accepted data that is no record is a failure as much as a refusal is.
    auto detail = answer ? QXVideo_ViewModel::detailOf(answer->data()) : nullptr;
    if (detail) model = detail;
    const Failure failure = detail ? std::nullopt : answer ? Failure(kLoadFailed) : failureOf(answer);
    if (detailLanded) detailLanded(failure);
    requestComments();
}

void QXVideoDetailContent::reloadComments() {
    _willChangedPageNo = 0;
    requestComments();
}

void QXVideoDetailContent::loadNextComments() {
    _willChangedPageNo = _currentPageNo + 1;
    requestComments();
}

void QXVideoDetailContent::requestComments() {
    const std::string asked = videoId();
    const std::uint64_t page = _willChangedPageNo;
    if (page == 0) ++commentGeneration_;
    const std::uint64_t generation = commentGeneration_;
    QXVideo_ViewModel::sharedViewModel()->requestGetVideoCommentListWithVideoId(
        asked, page, kPageSize,
        fnd::bindToOwner<const ServerAnswer&>(this, [this, asked, generation, page](const ServerAnswer& answer) {
            commentsAnswered(asked, generation, page, answer);
        }));
}

void QXVideoDetailContent::commentsAnswered(const std::string& askedVideoId, std::uint64_t generation,
                                            std::uint64_t page, const ServerAnswer& answer) {
    // Old data never lands on the list: another video's page, or one asked before a reload from page 0.
    if (askedVideoId != videoId() || generation != commentGeneration_) return;
    const Failure failure = failureOf(answer);
    if (!failure) {
        _currentPageNo = page;
        std::vector<QXCommentModelPtr> comments = QXVideo_ViewModel::commentsOf(answer->data());
        if (page == 0) commentModels = std::move(comments);
        else commentModels.insert(commentModels.end(), comments.begin(), comments.end());
    }
    if (commentsLanded) commentsLanded(failure);
}

void QXVideoDetailContent::toggleLike() {
    auto detail = model;
    if (!detail) return;
    auto ticket = QXVideoToggleGate::begin("videoVote", videoId());
    if (!ticket) return;
    QXVideo_ViewModel::sharedViewModel()->requestToAddVoteVideoWithVideoId(
        videoId(), detail->voteStatus,
        fnd::bindToOwner<const ServerAnswer&>(
            this, [this, detail, ticket](const ServerAnswer& answer) { toggleAnswered(detail, true, answer); }));
}

void QXVideoDetailContent::toggleFavourite() {
    auto detail = model;
    if (!detail) return;
    auto ticket = QXVideoToggleGate::begin("videoFav", videoId());
    if (!ticket) return;
    QXVideo_ViewModel::sharedViewModel()->requestToAddFavVideoWithVideoId(
        videoId(), detail->favoriteStatus,
        fnd::bindToOwner<const ServerAnswer&>(
            this, [this, detail, ticket](const ServerAnswer& answer) { toggleAnswered(detail, false, answer); }));
}

void QXVideoDetailContent::toggleAnswered(const QXVideoDetailModelPtr& detail, bool like, const ServerAnswer& answer) {
    const Failure failure = failureOf(answer);
    if (!failure && like) {
        detail->voteStatus = !detail->voteStatus;
        if (detail->video)
            detail->video->voteCount =
                std::max<std::int64_t>(detail->video->voteCount + (detail->voteStatus ? 1 : -1), 0);
    } else if (!failure) {
        detail->favoriteStatus = !detail->favoriteStatus;
    }
    if (toggleLanded) toggleLanded(detail, failure);
}

void QXVideoDetailContent::adoptOwnComment(const std::string& userId) {
    if (!model || userId.empty()) return;
    for (const auto& comment : commentModels) {
        if (comment && comment->userInfo && textfields::textOrEmpty(comment->userInfo->userId) == userId) {
            model->comment = comment;
            break;
        }
    }
}

std::optional<std::size_t> QXVideoDetailContent::forgetComment(const QXCommentModelPtr& comment) {
    const std::string id = textfields::textOrEmpty(comment->commentId);
    if (model && model->comment && textfields::textOrEmpty(model->comment->commentId) == id) model->comment = nullptr;
    return QXVideoCommentMenu::indexIn(commentModels, comment);
}

QXVideoModelPtr QXVideoDetailContent::changeCommentCount(long long delta) {
    auto record = video();
    if (record) record->commentCount = plus(record->commentCount, delta);
    if (model && model->video && model->video != record)
        model->video->commentCount = plus(model->video->commentCount, delta);
    // A video opened by a link has no count of its own: the detail's is the one shown.
    return model && model->video ? model->video : record;
}
