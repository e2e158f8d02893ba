// What the practice page needs of the screen behind it: whether answers are
// kept at all (the wrong-question book keeps none) and where a practice
// answer record goes. A page without a screen marks answers and keeps
// nothing.
#pragma once

#include "platform/foundation/Value.h"

class YVPracticeAnswerSink {
public:
    virtual ~YVPracticeAnswerSink() = default;
    // Wrong-question book mode: the page hands over no records.
    virtual bool isFromCuoTiBen() const { return false; }
    // One practice answer record: {"categoryId", "questionId", "userChoice", "isRight", "doTime"}.
    virtual void lianxiPlistFileWrite(const fnd::Value& record) = 0;
};
