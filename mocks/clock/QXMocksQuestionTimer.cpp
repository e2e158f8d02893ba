/*
 * Times questions with one 1-second mission at a time, which bumps a pending counter shared with
 * its block. note folds the pending seconds into the closed question's total under that question's
 * own user and subject, resets them, and registers the new question's mission. total reads only
 * folded seconds; spent adds the pending ones when asked about the question being timed.
 */
#include "mocks/clock/QXMocksQuestionTimer.h"

#include "platform/foundation/Format.h"

QXMocksQuestionTimer::QXMocksQuestionTimer() : scheduler_(std::make_shared<UQMissionMaster>()) {}

QXMocksQuestionTimer::~QXMocksQuestionTimer() { scheduler_->stop(); }

std::string QXMocksQuestionTimer::missionKey(long long subjectId, long long index) {
    // The plus sign between subject and index is the full-width one.
    return fnd::format("%@%ld＋%ld", std::string("OnlineMockAnswerQuestionTimer+"), subjectId, index);
}

void QXMocksQuestionTimer::note(long long userId, long long subjectId, long long index) {
    if (index < 0) return;
    // Stopping first keeps any tick from landing between the folding and the reset.
    scheduler_->stop();
    if (!lastMissionKey_.empty()) {
        scheduler_->removeMission(lastMissionKey_);
        // Example: 7 pending seconds on question 2 are added to question 2's total under last_'s
        // user and subject, even if the new note names another mock.
        totals_[{last_.userId, last_.subjectId}][last_.index] += *pending_;
    }
    *pending_ = 0;
    // Creating an empty entry here makes totals() return an empty map, not nothing, after the
    // first note.
    totals_.try_emplace({userId, subjectId});

    std::string key = missionKey(subjectId, index);
    // The block holds its own share of the counter and returns true, so the mission keeps
    // repeating.
    scheduler_->registerMission(key, UQMission::withBlock([pending = pending_](double) {
                                    ++*pending;
                                    return true;
                                }),
                                1.0);
    scheduler_->fire();
    last_ = {userId, subjectId, index};
    lastMissionKey_ = std::move(key);
}

long long QXMocksQuestionTimer::total(long long userId, long long subjectId, long long index) const {
    auto mock = totals_.find({userId, subjectId});
    if (mock == totals_.end()) return 0;
    auto found = mock->second.find(index);
    return found == mock->second.end() ? 0 : found->second;
}

long long QXMocksQuestionTimer::spent(long long userId, long long subjectId, long long index) const {
    // lastMissionKey_ stays empty until the first note, so no pending seconds count before it.
    bool timed =
        !lastMissionKey_.empty() && last_.userId == userId && last_.subjectId == subjectId && last_.index == index;
    return total(userId, subjectId, index) + (timed ? *pending_ : 0);
}

std::optional<QXMocksQuestionTimer::Totals> QXMocksQuestionTimer::totals(long long userId, long long subjectId) const {
    auto mock = totals_.find({userId, subjectId});
    if (mock == totals_.end()) return std::nullopt;
    return mock->second;
}
