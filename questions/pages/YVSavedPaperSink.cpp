/*
 * Adapts YVSavedAnswers to AnswerSink for one subject: keptChoice reads a question's saved choice,
 * and record writes a pick and then calls onRecorded.
 */
#include "questions/pages/YVSavedPaperSink.h"

#include "questions/pages/YVSavedAnswers.h"

std::shared_ptr<YVSavedPaperSink> YVSavedPaperSink::forSubject(fnd::Value subjectId) {
    return std::make_shared<YVSavedPaperSink>(std::move(subjectId));
}

// The position argument is unused; a question without a saved dictionary gives nil.
fnd::Value YVSavedPaperSink::keptChoice(const fnd::Value& questionId, long long) const {
    fnd::Value saved = YVSavedAnswers::entryFor(subjectId_, questionId);
    return saved.isDictionary() ? saved["userChoice"] : fnd::Value();
}

void YVSavedPaperSink::record(const AnswerPick& pick) {
    fnd::Dictionary entry;
    entry.set("questionId", pick.questionId);
    entry.set("userChoice", pick.userChoice);
    // Stored as the integer 1 or 0.
    entry.set("isRight", static_cast<long long>(pick.isRight ? 1 : 0));
    entry.set("doTime", pick.doTime);
    YVSavedAnswers::write(subjectId_, fnd::Value(std::move(entry)));
    if (onRecorded) onRecorded();
}
