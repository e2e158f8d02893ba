// A screen that can read one question again from the server after a note,
// favourite or folder change made elsewhere (`loadOneQuestion:`): the
// practice, test and paper screens. The note editor, the favourite-folder
// chooser and the lessons hold it weakly and call it when they have saved.
#pragma once

#include <string>

class YVOneQuestionLoader {
public:
    virtual ~YVOneQuestionLoader() = default;
    virtual void loadOneQuestion(const std::string& questionId) = 0;
};
