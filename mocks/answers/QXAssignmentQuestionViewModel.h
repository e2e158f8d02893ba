// One numbered tile of an answer sheet or a score sheet: its number (from 1,
// as text) and whether it is marked (answered on the answer sheet, answered
// right on a score sheet).
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class QXAssignmentQuestionViewModel : public fnd::Object {
public:
    void setSelect(bool value) { select = value; }
    void setCount(std::string value) { count = std::move(value); }

    bool select = false;
    std::string count;
};

using QXAssignmentQuestionViewModelPtr = std::shared_ptr<QXAssignmentQuestionViewModel>;
