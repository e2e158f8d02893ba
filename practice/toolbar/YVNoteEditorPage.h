// The note and error-report editor as a question screen opens it: the
// storyboard "Main" scene "stoayboardId_Note" (records/) answers this, so
// practice code sets it up without linking the study records. Set before it
// is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/YVOneQuestionLoader.h"

class YVNoteEditorPage {
public:
    virtual ~YVNoteEditorPage() = default;
    // True: an error report; false: a note.
    virtual void setIsCorr(bool isCorr) = 0;
    virtual void setModuleId(const std::string& moduleId) = 0;
    virtual void setQuestionId(const std::string& questionId) = 0;
    // "0" for a question.
    virtual void setType(const std::string& type) = 0;
    // The note to edit and its id ("" for a new one).
    virtual void setNoteString(const std::string& note) = 0;
    virtual void setNoteID(const std::string& noteId) = 0;
    virtual void setChoice(const std::string& choice) = 0;
    // The screen that reads the question again once a note is saved.
    virtual void setQuestionScreen(const std::weak_ptr<YVOneQuestionLoader>& screen) = 0;
    // Runs once the server has accepted the note or report (`setCallback:`),
    // for a screen that only changes a button's look.
    virtual void setCallback(std::function<void()> callback) = 0;
};
