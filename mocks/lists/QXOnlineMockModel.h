// One online mock exam as the server describes it (a row of the online-mock
// list, or the reply of "onlineExam/info"). Built from one reply dictionary:
// an integer field takes the integer value of its entry (0 when absent), a
// text field the entry itself (nothing when absent); a missing dictionary
// gives a record of zeros without texts.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXOnlineMockModel : public fnd::Object {
public:
    static std::shared_ptr<QXOnlineMockModel> initWithDict(const fnd::Value& dict);

    long long id_ = 0;
    long long questionSubjectId = 0;
    long long price = 0;  // hundredths of a yuan; below 1 is free
    long long startTime = 0;
    long long endTime = 0;
    long long buyerCount = 0;
    long long userId = 0;
    long long status = 0;
    long long updateTime = 0;
    long long createTime = 0;
    fnd::Value description_;
    fnd::Value subjectTitle;
    long long startStatus = 0;
    long long doExamStatus = 0;
    long long buyerStatus = 0;
    fnd::Value examTime;
    fnd::Value shareUrl;
    fnd::Value author;
    long long leftHourToExam = 0;
    long long doTime = 0;
};
