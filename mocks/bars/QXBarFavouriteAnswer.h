// What a mock bar (the hall's, the analysis's, the lesson's) does with the
// answer to its favourite ("remember/add", "remember/cancel"): the item takes
// what the answer left at once (`take`), then, after an accepted change or a
// refusal, is read again (`readAgain`) with the favourite's pass riding
// along, so that no reading sent before a second favourite lands after it
// with what the server held before; otherwise the pass lands.
#pragma once

#include <functional>
#include <utility>

#include "core/OnTheirWay.h"
#include "core/ServerAnswer.h"
#include "core/YVStudyRecordChange.h"

struct QXBarFavouriteAnswer {
    using PassPtr = OnTheirWay<long long>::PassPtr;

    static void handle(const ServerAnswer& answer, bool cancel, PassPtr pass,
                       const std::function<void(const YVStudyRecordChange&)>& take,
                       const std::function<void(PassPtr)>& readAgain) {
        auto change = YVStudyRecordChange::ofFavourite(answer, cancel);
        if (change) take(*change);
        if (change && change->readAgain) {
            readAgain(std::move(pass));
            return;
        }
        if (pass) pass->land();
    }
};
