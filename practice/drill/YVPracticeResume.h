// Where a practice run starts: the saved position of the category
// ("ph/getPracticeIndex", −1 when none), kept only when the server says the
// candidate has practised these categories before ("do/latestNo" answers
// "respCode" 0), and the number of questions, asked of the server
// ("category/questionCount", the sum over the categories) when the opener
// gave none.
//
// The requests go one after the other: "do/latestNo" only once the saved
// position has answered, so its reply can never be read before the
// position it keeps. A failed or refused saved position, or a refused or
// failed "do/latestNo", starts at the first question. The start is then
// clamped into the questions (a category that shrank since the position
// was saved starts at its last question).
//
// A step whose answer was dropped because the login session ended (it
// belongs to nobody now) ends the resume there: the outcome says so and
// nothing more is asked under the next session.
//
// The outcome comes once, through the block given (bind it to its owner).
// The requests keep the resume alive until they have answered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVPracticeResume : public fnd::Object {
public:
    struct Outcome {
        // False when the count was asked and refused or failed: no questions known.
        bool counted = true;
        long questionCount = 0;
        // Within the questions; 0 when there are none.
        long startSlot = 0;
        // The per-category counts of "category/questionCount" as received (nil when not asked).
        fnd::Value categoryCounts;
        // A step's answer was dropped because the login session ended: no
        // further step was asked, and nothing is known of the start.
        bool sessionEnded = false;
    };
    using Done = std::function<void(const Outcome& outcome)>;

    // The practice and lesson modes: saved position, then "do/latestNo", then the count if needed.
    static void resume(const std::string& categoryId, const fnd::Value& categoryIds, long questionCount, Done done);
    // The wrong-question book: opens at the first question; only the count if needed.
    static void count(const fnd::Value& categoryIds, long questionCount, Done done);

    YVPracticeResume(fnd::Value categoryIds, long questionCount, Done done);

private:
    void askSavedPosition(const std::string& categoryId);
    void savedPositionAnswered(long slot);
    void askLatestNo();
    void askCountIfNeeded();
    void finish();
    // A step's answer came from a session that has ended.
    void sessionEndedOnTheWay();

    fnd::Value categoryIds_;
    long savedSlot_ = 0;
    Outcome outcome_;
    Done done_;
};
