// The note and error-report editor as a question screen opens it: the
// storyboard "Main" scene "stoayboardId_Note" (records/) answers this, so
// practice code sets it up without linking the study records. Set before it
// is shown; the opener sets its own back-pointer (`YVStudyRecordOpeners`),
// a note refreshes it once saved.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "questions/toolbar/YVStudyRecordOpeners.h"

class YVNoteEditorPage : public YVStudyRecordOpeners {
public:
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
    // Runs once the server has accepted the note or report (`setCallback:`),
    // for a screen that only changes a button's look.
    virtual void setCallback(std::function<void()> callback) = 0;
};
