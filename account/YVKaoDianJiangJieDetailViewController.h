// The exam-point lesson pages (storyboard "Main", scene
// "YVKaoDianJiangJieDetailViewController"), in their least form: they keep
// the categories and title handed over; the lessons ("resolve/list") come
// with the study records.
#pragma once

#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class YVKaoDianJiangJieDetailViewController : public ui::ViewController {
public:
    void setCategoryIds(const fnd::Value& ids) { categoryIds = ids; }
    void setTitleName(const std::string& value) { titleName = value; }
    // True hides the lesson screen's own way into a practice run.
    void setIsfromLianxi(bool value) { isfromLianxi = value; }
    void setModuleId(const std::string& value) { moduleId = value; }  // "5" from practice

    void viewDidLoad() override;

    fnd::Value categoryIds;
    std::string titleName;
    bool isfromLianxi = false;
    std::string moduleId;
};
