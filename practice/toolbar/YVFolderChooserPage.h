// The favourite-folder chooser as a question screen opens it: the
// storyboard "Main" scene "stoayboardId_collect" (records/) answers this, so
// practice code sets it up without linking the study records. Set before it
// is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/YVOneQuestionLoader.h"

class YVFolderChooserPage {
public:
    virtual ~YVFolderChooserPage() = default;
    // "0" for a question.
    virtual void setTyp(const std::string& typ) = 0;
    virtual void setQuestionId(const std::string& questionId) = 0;
    virtual void setModuleId(const std::string& moduleId) = 0;
    // The screen that reads the question again once it is filed.
    virtual void setQuestionScreen(const std::weak_ptr<YVOneQuestionLoader>& screen) = 0;
    // Runs once the server has filed the question (`setCallabck:`, so spelt by its callers).
    virtual void setCallabck(std::function<void()> callback) = 0;
};
