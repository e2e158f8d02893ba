// The answer-analysis pager as the screens that open it see it: the
// storyboard "Main" scene "YVChengJiJieXiViewController" answers this, so
// practice code (and the score reports) set it up by identifier without
// linking the exam library. Set before the pager is shown, then push it.
#pragma once

#include <string>
#include <vector>

#include "questions/records/YVXingCeDetail.h"

class AnswerAnalysisPage {
public:
    virtual ~AnswerAnalysisPage() = default;
    // The question shown first (clamped to the questions there are).
    virtual void setSelectedIndex(int index) = 0;
    // The questions to page through, with the answers recorded in them.
    virtual void setData(std::vector<YVXingCeDetailPtr> questions) = 0;
    // The screen's title (the paper's title or the category's name).
    virtual void setSubTitle(const std::string& subTitle) = 0;
    // True: the analyses of a timed paper, false (the default) those of a
    // timed test or a practice run; it names the analytics pages only.
    virtual void setIsKaoShi(bool paper) = 0;
};
