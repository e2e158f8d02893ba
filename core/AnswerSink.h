// Where a question page of timed work records its picks, so that the page
// never knows the store: the saved-paper store of timed tests and papers is
// one sink, the exam hall's database another. Every pick goes to the sink
// when the tap is handled, and is kept (on disk, where the sink keeps
// anything) when `record` returns; a page filled again starts from the
// choice its sink kept.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

// One pick as the page made it.
struct AnswerPick {
    // The question's id as its record holds it (text or number).
    fnd::Value questionId = fnd::Value();
    // The question's place in its paper or test, from 0.
    long long index = 0;
    // The chosen options' positions among the options, from 0, in the order
    // chosen, joined by "|" ("0|2"); empty when the last choice was taken back.
    std::string userChoice;
    // The page's judgement, by its paper's rule: a practice test's page
    // takes a choice with no wrong option as right (so an emptied choice
    // counts as right), a mock paper's page one whose options are exactly the
    // right ones. The sink keeps it; nobody judges the pick again.
    bool isRight = true;
    // Seconds the page had been shown when the pick was made (a sink that
    // times its questions itself keeps its own count).
    long long doTime = 0;
    // The paper or test the question belongs to, where the page says; nil when
    // it does not. A sink kept for one paper keeps no pick of another.
    fnd::Value paperId;
};

class AnswerSink {
public:
    virtual ~AnswerSink() = default;
    // The choice kept for the question, as it was recorded (a "|"-joined text,
    // or a number); nil when the question has none.
    virtual fnd::Value keptChoice(const fnd::Value& questionId, long long index) const = 0;
    // Records the pick, replacing the question's earlier one.
    virtual void record(const AnswerPick& pick) = 0;
    // Whether a pick is taken now. A sink whose answers are on their way to
    // the server (a hand-in out) takes none: the page then neither shows nor
    // records a choice, whatever lies over the screen.
    virtual bool takesPicks() const { return true; }
};
