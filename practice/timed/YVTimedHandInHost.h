// What a timed screen does for its hand-in (YVTimedHandIn): it is the
// screen the alerts stand over and the score report is pushed on top of,
// it knows how many questions the test or paper has, and it rebuilds its
// current page when the candidate goes back to answering.
#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

class YVTimedHandInHost {
public:
    virtual ~YVTimedHandInHost() = default;

    virtual std::shared_ptr<ui::ViewController> handInScreen() = 0;
    virtual long handInQuestionCount() = 0;
    // "取消" on the open-questions alert with time left (papers reload the
    // current question's row).
    virtual void handInCancelled() {}
};
