// The saved progress of one timed test or paper, read and written through
// the saved-paper store: the answers picked so far, the time left and the
// start time of the attempt. Subject ids are compared by integer value, so a
// test and a paper with the same id share their progress.
//
// The answers are YVSavedAnswers' (the one reader of the answer store); where
// the store holds several time entries of one subject, the first counts.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class YVSavedProgress {
public:
    explicit YVSavedProgress(std::string subjectId) : subjectId_(std::move(subjectId)) {}

    const std::string& subjectId() const { return subjectId_; }

    // Whether any answer of the subject is saved.
    bool hasAnswers() const;
    // The subject's answer list: one-key dictionaries {question id: answer
    // entry}, in the order they were saved; empty when none is saved.
    fnd::Array answers() const;
    // The answer entries themselves, in the same order.
    fnd::Array answerEntries() const;

    // The saved seconds left, when a time is saved (negative texts read as 0).
    std::optional<int> remainingSeconds() const;
    void saveRemainingSeconds(int seconds) const;

    // The saved start of the attempt, when one is saved.
    std::optional<fnd::Date> startTime() const;
    void saveStartTime(fnd::Date moment) const;

    // Drops answers, time left and start time, in that order.
    void clear() const;

private:
    std::string subjectId_;
};
