// The timed test (scene "YVXingCeCeShiDetailViewController" of "Main",
// question practice) as a score report opens it again for the same
// categories: made from the scene through the screen factory and set up
// through this interface before it is pushed.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class TimedTestPage {
public:
    virtual ~TimedTestPage() = default;
    // The categories to test: ids as the tree's reply gave them.
    virtual void setCategoryIds(const fnd::Value& ids) = 0;
    // "2" for a test.
    virtual void setModuleId(const std::string& moduleId) = 0;
    virtual void setQuestionSubjectTitle(const std::string& title) = 0;
};
