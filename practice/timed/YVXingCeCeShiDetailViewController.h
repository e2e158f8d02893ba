// The timed test of the older screens, with its one-second countdown. For
// now the least form the test tree opens: it keeps what the tree hands over.
#pragma once

#include <string>

#include "core/QXCountdownScreen.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ViewController.h"

class YVXingCeCeShiDetailViewController : public ui::ViewController, public QXCountdownScreen {
public:
    void zanting() override;
    void start() override;

    // The leaf categories to test: ids as the tree's reply gave them.
    void setCategoryIds(const fnd::Value& ids) { categoryIds = ids; }
    void setCateGoryId(const std::string& id) { cateGoryId = id; }
    void setModuleId(const std::string& id) { moduleId = id; }
    void setQuestionSubjectTitle(const std::string& text) { questionSubjectTitle = text; }

    fnd::Value categoryIds;
    std::string cateGoryId;
    std::string moduleId;
    std::string questionSubjectTitle;
};
