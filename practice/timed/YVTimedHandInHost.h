// What a timed screen does for its hand-in (YVTimedHandIn): it is the
// screen the alerts stand over and the score report is pushed on top of,
// it knows how many questions the test or paper has, it rebuilds its
// current page when the candidate goes back to answering, it closes its
// pages to picks while a hand-in is on its way, and it leaves when the
// sitting turns out handed in already.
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
    // A hand-in went out (true), or came back refused or failed and the
    // candidate answers again (false). While one is on its way the pages
    // take no pick: the hand-in would not carry it.
    virtual void handInUnderWay(bool underWay) { (void)underWay; }
    // The server had the sitting already (an earlier hand-in whose answer
    // never came): there is nothing left to answer, and no report to show.
    virtual void handedInAlready() {}
};
