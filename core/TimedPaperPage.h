// The timed paper screen (scene "YVKaoShiDetailViewController" of "Main",
// question practice) as the mock lists open a past or mock paper: one kept
// screen, made from the scene through the screen factory, given each paper
// through this interface and started over before it is pushed again.
#pragma once

#include <string>

class TimedPaperPage {
public:
    virtual ~TimedPaperPage() = default;
    virtual void setQuestionSubjectTitle(const std::string& title) = 0;
    virtual void setSubjectId(const std::string& subjectId) = 0;
    // "3" a real paper, "4" a mock paper.
    virtual void setModuleId(const std::string& moduleId) = 0;
    // Allowed time, in seconds.
    virtual void setDoTime(int seconds) = 0;
    // The attempt before ends and the questions load again from the first.
    virtual void startOver() = 0;
};
