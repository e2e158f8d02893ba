// The mock detail screen and its sign-up. For now what in-app links and the
// mock lists need: "kPushToOnlineMockDetailVcNotification" with an online
// mock's record pushes a new detail screen for it, animated, on the current
// navigation controller (a new screen each time, so one screen is never
// pushed twice). "kOnlineMockUMShareNotification" (from the exam hall and
// the results) shows the share picker (QXOnlineMockSharePicker). The sign-up
// comes with the online mock exams.
#pragma once

#include <memory>

#include "mocks/QXOnlineMockSharePicker.h"
#include "platform/mvc/Mediator.h"

class QXMocksDetailsMediator : public mvc::Mediator {
public:
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    const std::shared_ptr<QXOnlineMockSharePicker>& sharePicker() const { return sharePicker_; }

private:
    std::shared_ptr<QXOnlineMockSharePicker> sharePicker_ = std::make_shared<QXOnlineMockSharePicker>();
};
