// What one row of the online-mock list shows of a mock: its title, the exam
// time (the window while it has not closed, the length in whole minutes
// once it has), the sign-ups, what the candidate can do with it and whether
// it is running now, with the colours of those texts. Worked out once, when
// the row is made, on the run loop's clock.
#pragma once

#include <memory>
#include <string>

#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/ui/Color.h"

class QXOnlineMockViewModel : public fnd::Object {
public:
    static const ui::Color kThemeColor;
    static const ui::Color kGreenColor;
    static const ui::Color kLightGreyColor;
    static const ui::Color kTitleGreyColor;

    static std::shared_ptr<QXOnlineMockViewModel> initWithModel(std::shared_ptr<QXOnlineMockModel> model);

    std::shared_ptr<QXOnlineMockModel> mocksModel;
    bool showExamStatus = false;
    std::string title;
    std::string timeText;
    std::string registedCountText;
    std::string userStatusText;
    std::string examStatusText;
    ui::Color userStatusColor;
    ui::Color titleColor;

private:
    void setTimeText(const QXOnlineMockModel& mock);
    void setUserStatus(const QXOnlineMockModel& mock);
    void setExamStatus(const QXOnlineMockModel& mock);
};
