/*
 * Backs the system messages and live-lesson notices. List paging runs through
 * `checkWhetherPageTurning`, `requestMsgListData` and `pageArrived`, and `mCurPage` and
 * `mLastDataCount` change only in `pageArrived` after an accepted, readable page. Each other
 * request sends one call and hands the callback a record or nothing, plus a text. `textOf` gives
 * every refusal and failure the same wording rules.
 */
#include "home/QXSystemMessageProxy.h"

#include "core/NavigationAccess.h"
#include "core/ServerRequest.h"

QD_REGISTER_CLASS(QXSystemMessageProxy);

namespace {

// The server's own text for a refusal, else the proxy's wording of a failure.
// A refusal's own text; a failure on the way, or data the screens cannot read, "请求消息列表失败!".
std::string textOf(const ServerAnswer& answer) {
    // A refusal with no text of its own, like any answer that was not a refusal, gets kFailed.
    return answer.error().refused() ? answer.error().textOr(QXSystemMessageProxy::kFailed)
                                    : QXSystemMessageProxy::kFailed;
}

}  // namespace

bool QXSystemMessageProxy::checkWhetherPageTurning(long mode) {
    // Mode 0 always goes out for page 1, whatever was received before.
    if (mode == 0) {
        askPage_ = 1;
        return true;
    }
    // Mode 1 goes out only after a full page. With `mCurPage` 3 and `mLastDataCount` 10 it asks
    // page 4; with 7 rows it asks nothing. Any other mode asks nothing.
    if (mode == 1 && mLastDataCount >= kPageSize) {
        askPage_ = mCurPage + 1;
        return true;
    }
    return false;
}

ServerRequest QXSystemMessageProxy::listRequest(std::uint64_t page) {
    // "page" goes as a number and "size" as the text "10".
    return ServerRequest{"sysmsg/listMsg",
                         fnd::Value(fnd::Dictionary{{"page", page}, {"size", std::to_string(kPageSize)}})};
}

std::optional<fnd::Array> QXSystemMessageProxy::readList(const ServerReply& reply) {
    const fnd::Value data = reply.data();
    // No "data" is an empty page; data of another kind is no page at all.
    if (data.isNil()) return fnd::Array{};
    if (!data.isArray()) return std::nullopt;
    return data.array();
}

void QXSystemMessageProxy::requestMsgListData(long mode, ListCallback callback) {
    if (!checkWhetherPageTurning(mode)) {
        // Only mode 1 gets the no-more text; other refused modes return without calling back.
        if (mode == 1 && callback) callback(std::nullopt, kNoMore);
        return;
    }
    // The page is captured so `pageArrived` records the page actually asked, even if a later call
    // changes `askPage_`.
    const std::uint64_t page = askPage_;
    listRequest(page).send(this,
                           [this, page, callback](const ServerAnswer& answer) { pageArrived(page, answer, callback); });
}

// Only an accepted page moves the paging, so a refused or failed one is asked again.
void QXSystemMessageProxy::pageArrived(std::uint64_t page, const ServerAnswer& answer, const ListCallback& callback) {
    if (!answer) {
        if (callback) callback(std::nullopt, textOf(answer));
        return;
    }
    auto messages = readList(*answer);
    if (!messages) {
        // Data that is not a list is reported like a failure, and the paging stays where it was.
        if (callback) callback(std::nullopt, kFailed);
        return;
    }
    // After an accepted page, the next mode 1 asks the page after this one only if it held ten
    // messages.
    mCurPage = page;
    mLastDataCount = messages->size();
    if (callback) callback(std::move(messages), kRefreshed);
}

void QXSystemMessageProxy::requestMsgDetailData(std::int64_t messageId, NoticeCallback callback) {
    fnd::Value parameters(fnd::Dictionary{{"msgId", static_cast<long long>(messageId)}});
    ServerRequest{"livePersonal/liveNotice", parameters}.send(this, [callback](const ServerAnswer& answer) {
        if (!callback) return;
        if (!answer) return callback(nullptr, textOf(answer));
        // `adapterDataWithMap` always returns a model, so every accepted reply calls back with
        // one.
        callback(adapterDataWithMap(answer->data()), kRefreshed);
    });
}

QXSystemMesageDetailModelPtr QXSystemMessageProxy::adapterDataWithMap(const fnd::Value& map) {
    auto model = std::make_shared<QXSystemMesageDetailModel>();
    // The course is read from inside "noticeData", and its description becomes `htmlDesc`.
    const fnd::Value notice = map.safeObjectForKey("noticeData");
    const fnd::Value course = notice.safeObjectForKey("liveCourseData");
    model->liveCourseData = QXLiveListModel::withDictionary(course);
    model->leftTime = notice.safeObjectForKey("leftTime").integerValue();
    model->htmlDesc = course.safeObjectForKey("description").text();
    model->lessonId = notice.safeObjectForKey("lessonId").integerValue();
    model->lessonStatus = notice.safeObjectForKey("lessonStatus").integerValue();
    return model;
}

void QXSystemMessageProxy::requestEnterRoomData(const fnd::Value& lessonId, RoomCallback callback) {
    fnd::Value parameters(fnd::Dictionary{{"lessonId", lessonId}});
    ServerRequest{"api/liveCourse/enterRoom", parameters}.send(this, [callback](const ServerAnswer& answer) {
        if (!callback) return;
        // A refusal or failure calls back with no room and the text from `textOf`.
        if (!answer) return callback(nullptr, textOf(answer));
        // A reply without a record is left alone: the notice stays as it was.
        if (auto room = QXLiveLivePlayModel::withDictionary(answer->data())) callback(room, kRefreshed);
    });
}

void QXSystemMessageProxy::requestPlaybackRoomData(const fnd::Value& lessonId, PlaybackCallback callback) {
    fnd::Value parameters(fnd::Dictionary{{"lessonId", lessonId}});
    ServerRequest{"liveLesson/playback", parameters}.send(this, [callback](const ServerAnswer& answer) {
        if (!callback) return;
        if (!answer) return callback(nullptr, textOf(answer));
        // As with the room, a reply whose data is no playback record gets no callback.
        if (auto playback = QXLivePlaybackModel::objectWithKeyValues(answer->data())) callback(playback, kRefreshed);
    });
}

void QXSystemMessageProxy::requestEditReadMsgWithId(std::int64_t messageId, ReadCallback callback) {
    fnd::Value parameters(fnd::Dictionary{{"id", static_cast<long long>(messageId)}});
    ServerRequest{"sysmsg/editRead", parameters}.send(this, [callback](const ServerAnswer& answer) {
        // An accepted answer counts as code 0; otherwise the error's code is used.
        const long long code = answer ? 0 : answer.error().code();
        // The toast shows when there is no reply at all or when the code is 999; other refusals
        // stay silent.
        if (!hasReply(answer) || code == 999) NavigationAccess::toastInTheMiddle(kReadFailed);
        // The callback gets true only for an accepted answer.
        if (callback) callback(answer && code == 0);
    });
}
