// What a score report answers so that a hand-in can open it without linking
// it: the report screens live above question practice and are made by
// storyboard identifier. The setters take what the hand-in hands over and
// are called before the report is shown.
#pragma once

#include <string>

#include "platform/foundation/Value.h"

class YVScoreReportPage {
public:
    virtual ~YVScoreReportPage() = default;

    // True: opened straight after a hand-in.
    virtual void setOpenedAfterHandIn(bool opened) = 0;
    // The score dictionary, kept as given ("doCount", "doTime",
    // "doRightCount", "createTime", "rank", "doUsersCount", "SubjectTitle",
    // "advise", for a paper also "categorys").
    virtual void setChengJiDic(const fnd::Value& scores) = 0;
    // The id of the handed-in record.
    virtual void setId1(const std::string& id) = 0;
    virtual void setModuleId(const std::string& moduleId) = 0;
    virtual void setSubjectId(const std::string& subjectId) = 0;
    // A test's categories and title (a paper's report has none).
    virtual void setCategoryIds(const fnd::Value&) {}
    virtual void setQuestionSubjectTitle(const std::string&) {}
};
