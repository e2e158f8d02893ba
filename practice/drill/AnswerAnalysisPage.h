// The answer-analysis pager as the screens below the exam folder open it:
// the storyboard "Main" scene "YVChengJiJieXiViewController" answers this,
// so practice code sets it up without linking the exam library. Set before
// the pager is shown.
#pragma once

#include <string>
#include <vector>

#include "practice/records/YVXingCeDetail.h"

class AnswerAnalysisPage {
public:
    virtual ~AnswerAnalysisPage() = default;
    // The question shown first (clamped to the questions there are).
    virtual void setSelectedIndex(int index) = 0;
    // The questions to page through, with the answers recorded in them.
    virtual void setData(std::vector<YVXingCeDetailPtr> questions) = 0;
    // The title line.
    virtual void setSubTitle(const std::string& subTitle) = 0;
};
