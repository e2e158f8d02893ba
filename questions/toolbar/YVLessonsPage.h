// The exam-point lessons as a question screen opens them: the storyboard
// "Main" scene "YVKaoDianJiangJieDetailViewController" (records/) answers
// this, so practice code sets it up without linking the study records. Set
// before it is shown.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVLessonsPage {
public:
    virtual ~YVLessonsPage() = default;
    virtual void setCategoryIds(const fnd::Value& ids) = 0;
    virtual void setTitleName(const std::string& titleName) = 0;
    // True hides the lessons' own way into a practice run.
    virtual void setIsfromLianxi(bool fromPractice) = 0;
    // "5" from practice.
    virtual void setModuleId(const std::string& moduleId) = 0;
};
