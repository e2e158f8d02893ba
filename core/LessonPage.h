// The single exam-point lesson page (scene "YVFuXiJiangjieViewController" of
// "Main") as screens below the study records open it: the lesson's id, the
// kind of request and the title, set before it is pushed.
#pragma once

#include <string>

class LessonPage {
public:
    virtual ~LessonPage() = default;
    virtual void setResolveId(const std::string& resolveId) = 0;
    virtual void setReqType(const std::string& reqType) = 0;
    virtual void setTitleName(const std::string& titleName) = 0;
};
