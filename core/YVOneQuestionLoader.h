// A screen that can read one question again from the server after a note,
// favourite or folder change made elsewhere (`loadOneQuestion:`): the
// practice, test and paper screens. The note editor, the favourite-folder
// chooser and the lessons hold it weakly and call it when they have saved,
// once they have told it what the save left (`studyRecordChanged`).
#pragma once

#include <string>

#include "core/YVStudyRecordHolder.h"

class YVOneQuestionLoader : public YVStudyRecordHolder {
public:
    virtual void loadOneQuestion(const std::string& questionId) = 0;
};
