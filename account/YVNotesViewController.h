// The note and error-report editor (storyboard "Main", scene
// "stoayboardId_Note"), in its least form: a text box (the existing note
// to edit) and a "提交" button. A note posts "note/operateNote"; once the
// server accepts it the editor shows "提交成功！", asks the question screen
// that is set as back-pointer to read the question again
// (`loadOneQuestion`) and goes back. An error report posts
// "correct/addCorr" and goes back the same way without the back-pointer.
// A refusal shows the server's text and the editor stays. The study
// records' full editor comes later.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "core/YVOneQuestionLoader.h"

class YVNotesViewController : public ui::ViewController {
public:
    void setIsCorr(bool value) { isCorr = value; }  // true: an error report; false: a note
    void setModuleId(const std::string& value) { moduleId = value; }
    void setQuestionId(const std::string& value) { questionId = value; }
    void setType(const std::string& value) { type = value; }  // "0" for a question
    void setNoteString(const std::string& value) { noteString = value; }
    void setNoteID(const std::string& value) { noteID = value; }
    void setChoice(const std::string& value) { choice = value; }
    // The screen to refresh after a saved note (whichever is set).
    void setLianxiDetailVC(const std::weak_ptr<YVOneQuestionLoader>& screen) { lianxiDetailVC = screen; }
    void setCeshiDetailVC(const std::weak_ptr<YVOneQuestionLoader>& screen) { ceshiDetailVC = screen; }
    void setKaoshiDetailVC(const std::weak_ptr<YVOneQuestionLoader>& screen) { kaoshiDetailVC = screen; }

    void viewDidLoad() override;
    // Posts what the text box holds (the "提交" button).
    void submit();
    const std::shared_ptr<ui::TextView>& textView() const { return textView_; }

    bool isCorr = false;
    std::string moduleId;
    std::string questionId;
    std::string type;
    std::string noteString;
    std::string noteID;
    std::string choice;
    std::weak_ptr<YVOneQuestionLoader> lianxiDetailVC;
    std::weak_ptr<YVOneQuestionLoader> ceshiDetailVC;
    std::weak_ptr<YVOneQuestionLoader> kaoshiDetailVC;

private:
    void accepted();

    std::shared_ptr<ui::TextView> textView_;
};
