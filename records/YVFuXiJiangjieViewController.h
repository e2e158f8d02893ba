// One exam-point lesson (scene "YVFuXiJiangjieViewController" of "Main"),
// opened with the lesson's id, the kind of request and the title. For now
// the least screen: titled as asked, it shows what it was given; loading
// and showing the lesson come with the study records.
#pragma once

#include <string>

#include "core/LessonPage.h"
#include "platform/ui/ViewController.h"

class YVFuXiJiangjieViewController : public ui::ViewController, public LessonPage {
public:
    void setResolveId(const std::string& value) override { resolveId = value; }
    void setReqType(const std::string& value) override { reqType = value; }
    void setTitleName(const std::string& value) override { titleName = value; }
    void viewDidLoad() override;

    std::string resolveId;
    std::string reqType;
    std::string titleName;
};
