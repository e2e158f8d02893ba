// The lesson list of one live course (live feature) as its openers set it
// up: the course id, the course title, and whether an in-app web page's
// command opened it (the list then behaves as a page reached from the web).
#pragma once

#include <string>

class LiveLessonListPage {
public:
    virtual ~LiveLessonListPage() = default;
    virtual void setCourseId(const std::string& courseId) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Lists opened any other way never call this, so it does nothing unless
    // the list cares.
    virtual void setIsFromWebView(bool /*fromWebView*/) {}
};
