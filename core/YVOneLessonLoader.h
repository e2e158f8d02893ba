// A screen that can read one exam-point lesson again after a note or a
// favourite saved elsewhere (`loadOneQuestion:reqType:`): the lesson pager.
// The note editor and the favourite-folder chooser call it with the lesson's
// id and the request type "3" once the server has accepted, after telling
// it what the save left (`studyRecordChanged`).
#pragma once

#include <string>

#include "core/YVStudyRecordHolder.h"

class YVOneLessonLoader : public YVStudyRecordHolder {
public:
    virtual void loadOneQuestion(const std::string& lessonId, const std::string& reqType) = 0;
};
