// The waiting screen after a hand-in whose score is not yet published,
// titled "交卷": "<when>公布成绩，请耐心等待!". Its back button returns to the
// mock main screen, never into the hall it came from.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "shell/QXUViewController.h"

class QXOnlineMockAssignmentViewController : public QXUViewController {
public:
    // When the score will be published, as the server words it; nothing or
    // "" reads "即将".
    void setTipsContent(const std::string& when);
    const std::string& tipsContent() const { return tipsContent_; }
    const std::shared_ptr<ui::Label>& timeTipsLabel() const { return timeTipsLabel_; }

    void viewDidLoad() override;
    bool navigationShouldPopOnBackButton() override;

private:
    std::string tipsContent_ = "即将公布成绩，请耐心等待!";
    std::shared_ptr<ui::Label> timeTipsLabel_;
};
