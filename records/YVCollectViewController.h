// The favourite-folder chooser (storyboard "Main", scene
// "stoayboardId_collect"), in its least form: one row, the default folder
// ("favoriteId" the empty text), until the study records bring the user's
// folders. Choosing it posts "remember/addOrCancelReme"; once the server
// accepts, the chooser asks the question screen it was opened from to read
// the question again (`loadOneQuestion`) and goes back; a refusal shows the
// server's text and the chooser stays. A block set with `setCallabck` runs
// once the server has filed it (the exam hall turns its favourite button on).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "practice/toolbar/YVFolderChooserPage.h"

class YVCollectViewController : public ui::ViewController, public YVFolderChooserPage {
public:
    void setTyp(const std::string& value) override { typ = value; }  // "0" for a question
    void setQuestionId(const std::string& value) override { questionId = value; }
    void setModuleId(const std::string& value) override { moduleId = value; }
    void setQuestionScreen(const std::weak_ptr<YVOneQuestionLoader>& screen) override { questionScreen = screen; }
    void setCallabck(std::function<void()> block) override { callback = std::move(block); }

    void viewDidLoad() override;
    // Files the question in the folder.
    void chooseFolder(const std::string& favoriteId);
    void chooseDefaultFolder() { chooseFolder(""); }

    std::string typ;
    std::string questionId;
    std::string moduleId;
    std::weak_ptr<YVOneQuestionLoader> questionScreen;
    std::function<void()> callback;
};
