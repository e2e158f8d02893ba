// What a practice run needs of the screen it records for: the questions it
// shows (an answer is written into the record with its question id), the
// screen's run clock, and the moves the run's alerts lead to. The practice
// screen answers it; the run holds it weakly and skips a step once it is
// gone.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"
#include "practice/drill/YVPracticeRunPayload.h"
#include "questions/records/YVXingCeDetail.h"

class YVPracticeRunHost {
public:
    virtual ~YVPracticeRunHost() = default;

    // The question records loaded so far, in any order; slots not loaded yet may be left out.
    virtual std::vector<YVXingCeDetailPtr> practiceRunQuestions() = 0;

    // The screen's run clock: when it last started (`startTime`, seconds
    // since 1970) and the seconds it has counted since (`doTime`, 7200 less
    // the seconds left); the run sets the end itself.
    virtual YVPracticeRunPayload::Clock practiceRunClock() = 0;

    // "好" on the last-question alert: the first question of the category is shown.
    virtual void practiceRunBackToFirstQuestion() = 0;
    // "查看解析": the run's analysis pager goes on top of the screen (pushed, animated).
    virtual void practiceRunPushScreen(const std::shared_ptr<ui::ViewController>& screen) = 0;
    // The run has nothing left to send (or the candidate chose to leave
    // anyway): the screen stops its countdown and is popped.
    virtual void practiceRunLeave() = 0;
};
