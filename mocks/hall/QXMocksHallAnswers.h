// The exam hall's answers as its question pages' `AnswerSink`: one paper's
// picks kept through the exam-hall data (QXMocksExamHallProxy), each in
// QXDS.db when `record` returns, so a kill the instant after loses nothing.
//
// A pick is kept with the page's judgement of its rightness, the question's
// type, id and first category from the paper, and the seconds the exam clock
// has counted on the question (the page's own count when no clock runs). A
// choice taken back to nothing removes the question's record; a pick of a
// place outside the paper is dropped. A pick that names another paper is
// not kept and the hall is told (`onWrongPaper`). A pick the store could
// not keep (its write failed: a full disk, a store that may not be written,
// an I/O error) is kept in memory and told at once (`onUnsaved`), once until
// a write of the progress commits again; after every write, kept or not,
// the hall hears of it (`onWritten`), so what it shows of the progress
// being saved follows each pick. While the paper's hand-in is on its way
// no pick is taken (`takesPicks`): the hand-in carries what was kept when
// it went out, and a failed one gives the hall back with exactly that.
#pragma once

#include <functional>

#include "core/AnswerSink.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/foundation/Object.h"

class QXMocksHallAnswers : public fnd::Object, public AnswerSink {
public:
    explicit QXMocksHallAnswers(QXOnlineMockExaminationDatasModelPtr paper) : paper_(std::move(paper)) {}

    const QXOnlineMockExaminationDatasModelPtr& paper() const { return paper_; }
    // Called for a pick of another paper (bound to its owner by the hall).
    std::function<void()> onWrongPaper;
    // Called when a pick could not be written (bound to its owner by the hall).
    std::function<void()> onUnsaved;
    // Called after each pick's write, kept or not (bound to its owner by the hall).
    std::function<void()> onWritten;

    fnd::Value keptChoice(const fnd::Value& questionId, long long index) const override;
    void record(const AnswerPick& pick) override;
    bool takesPicks() const override;

private:
    void checkSaved(long long subjectId);

    QXOnlineMockExaminationDatasModelPtr paper_;
    bool unsavedTold_ = false;
};
