// The favourite-folder chooser as a question screen opens it: the
// storyboard "Main" scene "stoayboardId_collect" (records/) answers this, so
// practice code sets it up without linking the study records. Set before it
// is shown; the opener sets its own back-pointer (`YVStudyRecordOpeners`),
// refreshed once the item is filed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "questions/toolbar/YVStudyRecordOpeners.h"

class YVFolderChooserPage : public YVStudyRecordOpeners {
public:
    // "0" for a question, "1" for an exam-point lesson.
    virtual void setTyp(const std::string& typ) = 0;
    virtual void setQuestionId(const std::string& questionId) = 0;
    virtual void setModuleId(const std::string& moduleId) = 0;
    // Runs once the server has filed the question (`setCallabck:`, so spelt by its callers).
    virtual void setCallabck(std::function<void()> callback) = 0;
};
