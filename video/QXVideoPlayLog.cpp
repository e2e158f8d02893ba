#include "video/QXVideoPlayLog.h"

#include <algorithm>
#include <cmath>

#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "video/QXVideo_ViewModel.h"

void QXVideoPlayLog::start(const std::string& videoId, fnd::Date openedAt) {
    fnd::Dictionary record;
    record.set("playTime", fnd::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(openedAt));
    if (!videoId.empty()) record.set("videoId", videoId);
    playLog_ = std::move(record);
}

void QXVideoPlayLog::finish(double position, const std::string& shownVideoId) {
    fnd::Value record = playLog_;
    record.mutableDictionary().set("duration", position);
    playLog_ = record;
    uploadPlayLogWithDictionary(record);
    fnd::NotificationCenter::defaultCenter().post(
        kPlayCountNotification, nullptr, fnd::Value(fnd::Dictionary{{"videoId", shownVideoId}, {"plusCount", 1}}));
}

void QXVideoPlayLog::switchTo(const std::string& nextVideoId, double positionLeft, fnd::Date now) {
    finish(positionLeft, textfields::textOrEmpty(playLog_["videoId"]));
    start(nextVideoId, now);
}

bool QXVideoPlayLog::passes(const fnd::Value& record) {
    const fnd::Value& duration = record["duration"];
    if (!duration.isNumber() || std::isnan(duration.doubleValue())) return false;
    return !record["videoId"].isNil() && !record["playTime"].isNil();
}

void QXVideoPlayLog::uploadPlayLogWithDictionary(const fnd::Value& record) {
    if (!passes(record)) return;
    mPlaylogList.push_back({nextNumber_++, record});
    uploadPlayLog();
}

void QXVideoPlayLog::uploadPlayLog() {
    auto me = self<QXVideoPlayLog>();
    for (auto& pending : mPlaylogList) {
        if (pending.sending) continue;
        pending.sending = true;
        // The reply holds the log, as the screen's requests hold the screen, so its list outlives a closed screen;
        // a request let go without an answer is heard as a failure, so the record is not left "sending". A
        // record whose session ended goes off the list: the server may hold it already, and sent again it
        // would count under the next login.
        QXVideo_ViewModel::sharedViewModel()->requestToUploadPlayVideoLogWithParameters(
            pending.record,
            ServerRequest::answeredEvenIfLost([me, number = pending.number](const ServerAnswer& answer) {
                me->uploadAnswered(number, answer.ok() || sessionEnded(answer));
            }));
    }
}

void QXVideoPlayLog::uploadAnswered(std::uint64_t number, bool done) {
    auto it = std::find_if(mPlaylogList.begin(), mPlaylogList.end(),
                           [number](const Pending& pending) { return pending.number == number; });
    if (it == mPlaylogList.end()) return;
    // A refused record stays and goes again only with the next record queued.
    if (done) mPlaylogList.erase(it);
    else it->sending = false;
}

std::vector<fnd::Value> QXVideoPlayLog::pendingRecords() const {
    std::vector<fnd::Value> records;
    for (const auto& pending : mPlaylogList) records.push_back(pending.record);
    return records;
}
