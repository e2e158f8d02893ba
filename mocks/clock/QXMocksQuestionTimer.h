// The seconds a candidate spends on each question of a mock: whole seconds
// counted on a 1 s mission scheduler while a question page is the current
// one, summed per question over all its visits. `note` closes the question
// timed so far (its pending seconds join its total) and starts timing the
// given one. Totals belong to a user and a subject, so that another user on
// the device starts from nothing, and pending seconds always go to the
// question they were counted on, also when the next note names another mock.
// The totals live in memory for the run.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/UQMissionMaster.h"

class QXMocksQuestionTimer {
public:
    using Totals = std::map<long long, long long>;  // question index -> seconds

    QXMocksQuestionTimer();
    ~QXMocksQuestionTimer();
    QXMocksQuestionTimer(const QXMocksQuestionTimer&) = delete;
    QXMocksQuestionTimer& operator=(const QXMocksQuestionTimer&) = delete;

    // The mission key of a question: "OnlineMockAnswerQuestionTimer+<subject>＋<index>".
    static std::string missionKey(long long subjectId, long long index);

    // Closes the question timed so far and times this one; a negative index changes nothing.
    void note(long long userId, long long subjectId, long long index);
    // The seconds summed for the question, without those still pending.
    long long total(long long userId, long long subjectId, long long index) const;
    // The question's total with the seconds pending on it when it is the one being timed.
    long long spent(long long userId, long long subjectId, long long index) const;
    // The totals of a user's mock; nothing before its first note.
    std::optional<Totals> totals(long long userId, long long subjectId) const;

    // The question last noted (0 before any).
    long long lastSubjectId() const { return last_.subjectId; }
    long long lastIndex() const { return last_.index; }
    long long pendingSeconds() const { return *pending_; }

    // Stops, pauses and resumes the counting (the pending seconds stay).
    void stop() { scheduler_->stop(); }
    void pause() { scheduler_->pause(); }
    void resume() { scheduler_->resume(); }
    const std::shared_ptr<UQMissionMaster>& scheduler() const { return scheduler_; }

private:
    struct Question {
        long long userId = 0;
        long long subjectId = 0;
        long long index = 0;
    };
    using Mock = std::pair<long long, long long>;  // user, subject

    std::shared_ptr<UQMissionMaster> scheduler_;
    std::map<Mock, Totals> totals_;
    std::shared_ptr<long long> pending_ = std::make_shared<long long>(0);
    Question last_;
    std::string lastMissionKey_;
};
