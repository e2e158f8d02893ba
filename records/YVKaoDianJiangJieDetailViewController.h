// The exam-point lesson pages (storyboard "Main", scene
// "YVKaoDianJiangJieDetailViewController"), in their least form: they keep
// the categories and title handed over; the lessons ("resolve/list") come
// with the study records.
#pragma once

#include <string>

#include "core/YVOneLessonLoader.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"
#include "practice/toolbar/YVLessonsPage.h"

class YVKaoDianJiangJieDetailViewController : public ui::ViewController,
                                              public YVLessonsPage,
                                              public YVOneLessonLoader {
public:
    void setCategoryIds(const fnd::Value& ids) override { categoryIds = ids; }
    void setTitleName(const std::string& value) override { titleName = value; }
    // True hides the lesson screen's own way into a practice run.
    void setIsfromLianxi(bool value) override { isfromLianxi = value; }
    void setModuleId(const std::string& value) override { moduleId = value; }  // "5" from practice

    void viewDidLoad() override;
    // The note editor and the folder chooser ask for the lesson again; the
    // least form shows no lesson, so there is nothing to read yet.
    void loadOneQuestion(const std::string&, const std::string&) override {}

    fnd::Value categoryIds;
    std::string titleName;
    bool isfromLianxi = false;
    std::string moduleId;
};
