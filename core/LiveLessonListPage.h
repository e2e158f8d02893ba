// The lesson list of one live course (live feature) as its openers set it
// up: the course id and the course title.
#pragma once

#include <string>

class LiveLessonListPage {
public:
    virtual ~LiveLessonListPage() = default;
    virtual void setCourseId(const std::string& courseId) = 0;
    virtual void setTitle(const std::string& title) = 0;
};
