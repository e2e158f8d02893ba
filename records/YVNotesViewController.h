// The note and error-report editor (storyboard "Main", scene
// "stoayboardId_Note"), in its least form: a text box (the existing note
// to edit) and a "提交" button. A note posts "note/operateNote"; once the
// server accepts it the editor shows "提交成功！", asks the question screen
// it was opened from to read the question again (`loadOneQuestion`) and
// goes back. An error report posts
// "correct/addCorr" and goes back the same way without reading anything again.
// A refusal shows the server's text and the editor stays. A block set with
// `setCallback` runs once the server has accepted (the exam hall turns its
// note button on with it). The study
// records' full editor comes later.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "practice/toolbar/YVNoteEditorPage.h"

class YVNotesViewController : public ui::ViewController, public YVNoteEditorPage {
public:
    void setIsCorr(bool value) override { isCorr = value; }  // true: an error report; false: a note
    void setModuleId(const std::string& value) override { moduleId = value; }
    void setQuestionId(const std::string& value) override { questionId = value; }
    void setType(const std::string& value) override { type = value; }  // "0" for a question
    void setNoteString(const std::string& value) override { noteString = value; }
    void setNoteID(const std::string& value) override { noteID = value; }
    void setChoice(const std::string& value) override { choice = value; }
    // The screen to refresh after a saved note.
    void setQuestionScreen(const std::weak_ptr<YVOneQuestionLoader>& screen) override { questionScreen = screen; }
    void setCallback(std::function<void()> block) override { callback = std::move(block); }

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
    std::weak_ptr<YVOneQuestionLoader> questionScreen;
    std::function<void()> callback;

private:
    void accepted();

    std::shared_ptr<ui::TextView> textView_;
};
