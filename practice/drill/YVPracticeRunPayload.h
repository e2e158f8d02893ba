// The body of one "do/practice" post: {"doQuestion": {...}, "doQuestionDetails": [...]}.
// "doQuestion" holds, in this order: "id" (the run's id, "" before the server
// gave one), "moduleId" "1", "startTime" and "endTime" (whole seconds since
// 1970 as text), "doTime" (the seconds the run clock counted), "categoryId",
// "doCount" (records sent) and "doRightCount" (records whose "isRight" reads
// as the integer 1). The details are the records exactly as the page made
// them, in list order.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "practice/drill/YVPracticePendingAnswers.h"

class YVPracticeRunPayload {
public:
    struct Clock {
        double startTime = 0;  // seconds since 1970
        double endTime = 0;    // seconds since 1970
        long long doTime = 0;  // seconds counted
    };

    [[nodiscard]] static fnd::Value make(const YVPracticePendingAnswers::Snapshot& batch, const std::string& doId,
                                         const std::string& categoryId, const Clock& clock);
};
