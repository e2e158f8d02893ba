// The hand-in of a mock as "onlineExam/handInExam" takes it:
//   {"doQuestion": {"doCount", "doRightCount", "doTime", "endTime",
//                   "moduleId" (8), "startTime", "subjectId"},
//    "doQuestionDetails": [one dictionary per answer record, in rising
//                          question index order]}
// doCount counts the records, doRightCount those whose isRight is 1, and
// doTime is the exam length less the remaining seconds, never below 0: a
// hand-in at time up (0 remaining) reports the whole length.
#pragma once

#include "mocks/answers/QXMocksUserAnswerViewModel.h"
#include "platform/foundation/Value.h"

struct QXMocksHandInPayload {
    long long subjectId = 0;
    unsigned long long startTime = 0;  // seconds since 1970
    unsigned long long endTime = 0;
    long long examLength = 0;  // seconds
    long long remaining = 0;   // seconds
    QXMocksAnswerMap answers;

    fnd::Dictionary dictionary() const;
};
