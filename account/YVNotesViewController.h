// The note and error-report editor (storyboard "Main", scene
// "stoayboardId_Note"), in its least form: it keeps what the question
// screens hand over; writing and posting the note come with the study
// records.
#pragma once

#include <memory>
#include <string>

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
};
