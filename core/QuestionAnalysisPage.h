// The question with its analysis (scene "YVFuXiNoteDetailViewController" of
// "Main") as screens below the study records open it: the kind of layout,
// the question's id and the title, set before it is pushed.
#pragma once

#include <string>

class QuestionAnalysisPage {
public:
    virtual ~QuestionAnalysisPage() = default;
    virtual void setReqType(const std::string& reqType) = 0;
    virtual void setQuestionId(const std::string& questionId) = 0;
    virtual void setTitleName(const std::string& titleName) = 0;
};
