// The lesson list of one live course, made by plain creation and opened
// with the course's id and title. For now the least screen: it shows the
// course it was given; the lessons come with the live-lesson feature.
#pragma once

#include <string>

#include "core/LiveLessonListPage.h"
#include "shell/QXUViewController.h"

class QXLive_LessonListViewController : public QXUViewController, public LiveLessonListPage {
public:
    void setCourseId(const std::string& value) override { courseId = value; }
    void setTitle(const std::string& value) override { title = value; }
    void setIsFromWebView(bool value) override { isFromWebView = value; }
    void viewDidLoad() override;

    std::string courseId;
    bool isFromWebView = false;
};
