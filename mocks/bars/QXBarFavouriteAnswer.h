// What a mock bar (the hall's, the analysis's, the lesson's) does with the
// answer to its favourite ("remember/add", "remember/cancel"): the item takes
// what the answer left at once (`take`), the favourite's pass lands, and
// then, after an accepted change or a refusal, the item is read again
// (`readAgain`). The button is free while that reading is out: a tap acts on
// what the answer left, and the bar's `ReadingOrder` drops the reading if it
// lands after a newer change of the item has been answered. An ended
// session's answer (the reply dropped unread) says nothing of the item:
// the pass lands, and nothing is taken, stored or read.
#pragma once

#include <functional>

#include "core/OnTheirWay.h"
#include "core/ServerAnswer.h"
#include "core/YVStudyRecordChange.h"

struct QXBarFavouriteAnswer {
    using PassPtr = OnTheirWay<long long>::PassPtr;

    static void handle(const ServerAnswer& answer, bool cancel, const PassPtr& pass,
                       const std::function<void(const YVStudyRecordChange&)>& take,
                       const std::function<void()>& readAgain) {
        if (sessionEnded(answer)) {
            // Not "perhaps stale": the record belongs to the session before, and is left as it was.
            if (pass) pass->land();
            return;
        }
        auto change = YVStudyRecordChange::ofFavourite(answer, cancel);
        if (change) take(*change);
        if (pass) pass->land();
        if (change && change->readAgain) readAgain();
    }
};
