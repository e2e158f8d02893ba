// The favourite-folder chooser (storyboard "Main", scene
// "stoayboardId_collect"), in its least form: it keeps what the question
// screens hand over; the folders and the filing come with the study records.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "core/YVOneQuestionLoader.h"

class YVCollectViewController : public ui::ViewController {
public:
    void setTyp(const std::string& value) { typ = value; }  // "0" for a question
    void setQuestionId(const std::string& value) { questionId = value; }
    void setModuleId(const std::string& value) { moduleId = value; }
    void setLianxiDetailVC(const std::weak_ptr<YVOneQuestionLoader>& screen) { lianxiDetailVC = screen; }
    void setCeshiDetailVC(const std::weak_ptr<YVOneQuestionLoader>& screen) { ceshiDetailVC = screen; }
    void setKaoshiDetailVC(const std::weak_ptr<YVOneQuestionLoader>& screen) { kaoshiDetailVC = screen; }

    void viewDidLoad() override;

    std::string typ;
    std::string questionId;
    std::string moduleId;
    std::weak_ptr<YVOneQuestionLoader> lianxiDetailVC;
    std::weak_ptr<YVOneQuestionLoader> ceshiDetailVC;
    std::weak_ptr<YVOneQuestionLoader> kaoshiDetailVC;
};
