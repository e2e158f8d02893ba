// One row of the exam-paper list: a real or mock paper with the user's best
// score and ranking. Every field keeps the reply's value (text or number).
// The row has no dictionary form.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVKaoshi : public fnd::Object {
public:
    static std::shared_ptr<YVKaoshi> withDict(const fnd::Value& dictionary);
    // Reads "categoryId", "doUsersCount", "provinceId", "questionCount",
    // "questionSubjectId", "questionSubjectTitle", "questionType", "rank",
    // "score", "doTime".
    void initWithDict(const fnd::Value& dictionary);

    fnd::Value categoryId;
    fnd::Value doUsersCount;
    fnd::Value provinceId;
    fnd::Value questionCount;
    fnd::Value questionSubjectId;  // passed on as "subjectId"
    fnd::Value questionSubjectTitle;
    fnd::Value questionType;
    fnd::Value rank;
    fnd::Value score;
    fnd::Value doTime;  // seconds allowed for the paper
};
