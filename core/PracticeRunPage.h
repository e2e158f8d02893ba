// The untimed practice screen (class "YVXingCeLianXiDetailViewController",
// question practice) as the screens of other features open it — the score
// report's exam points, the lessons, the wrong-question book — made by its
// class name through the screen factory and set up through this interface
// before it is pushed. The inputs are read when its view loads.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class PracticeRunPage {
public:
    virtual ~PracticeRunPage() = default;
    // The chosen category and its descendants: ids as the opener has them.
    virtual void setCategoryIds(const fnd::Value& ids) = 0;
    // The chosen category: the key of the saved position.
    virtual void setCategoryId(const std::string& id) = 0;
    virtual void setCategoryName(const std::string& name) = 0;
    // 0 when the opener has no count: the screen asks the server.
    virtual void setQuestionCount(long count) = 0;
    // The wrong-question book's review: its questions, no answers kept, no position saved.
    virtual void setIsFromCuoTiBen(bool value) = 0;
    // Opened from a lesson: without the way into the lessons.
    virtual void setIsFromJiangjie(bool value) = 0;
};
