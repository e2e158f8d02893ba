// What an answer card needs of the timed screen it covers: moving the screen
// to one question (0-based position in the screen's question list; the
// screen clamps a position outside it) and asking for the hand-in (the
// screen decides: its alerts, a hand-in already in flight, …). The timed
// test and paper screens implement it.
#pragma once

class YVAnswerCardHost {
public:
    virtual ~YVAnswerCardHost() = default;
    virtual void scrollViewToRow(long row) = 0;
    virtual void readyJiaojuan() = 0;
};
