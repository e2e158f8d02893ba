// One exam-point lesson page (scene "YVFuXiJiangjieViewController" of
// "Main", in records/) as the screens below the study records open it — the
// score reports, the message detail — by identifier, without linking the
// study records. Set before it is pushed; it loads the lesson with
// "resolve/get".
#pragma once

#include <string>

class YVLessonPage {
public:
    virtual ~YVLessonPage() = default;
    // The lesson's id, as text.
    virtual void setResolveId(const std::string& resolveId) = 0;
    // "4" when a score report opens it.
    virtual void setReqType(const std::string& reqType) = 0;
    // The title until the lesson's own arrives.
    virtual void setTitleName(const std::string& titleName) = 0;
};
