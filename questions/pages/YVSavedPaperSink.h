// The saved-paper store as the answer sink of a timed test's or paper's
// pages: each pick is the subject's entry for its question in
// YVSavedAnswers ({"questionId", "userChoice", "isRight" 1/0, "doTime"}), on
// disk when `record` returns, so an interrupted attempt can be restored, the
// answer card can mark the question and the hand-in can send it. A pick the
// disk does not take is told at once and kept in memory for the card and
// the hand-in (core/ProgressWrites.h).
#pragma once

#include <functional>
#include <memory>

#include "core/AnswerSink.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVSavedPaperSink : public fnd::Object, public AnswerSink {
public:
    [[nodiscard]] static std::shared_ptr<YVSavedPaperSink> forSubject(fnd::Value subjectId);
    explicit YVSavedPaperSink(fnd::Value subjectId) : subjectId_(std::move(subjectId)) {}

    const fnd::Value& subjectId() const { return subjectId_; }
    // Called after each pick's write, kept or not (bound to its owner by the
    // screen, whose line of unsaved answers follows it).
    std::function<void()> onRecorded;

    fnd::Value keptChoice(const fnd::Value& questionId, long long index) const override;
    void record(const AnswerPick& pick) override;

private:
    fnd::Value subjectId_;
};
