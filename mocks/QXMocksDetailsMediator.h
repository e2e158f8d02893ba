// The mock detail screen and its sign-up. For now what in-app links and the
// mock lists need: "kPushToOnlineMockDetailVcNotification" with an online
// mock's record pushes a new detail screen for it, animated, on the current
// navigation controller (a new screen each time, so one screen is never
// pushed twice). The sign-up and the shares come with the online mock exams.
#pragma once

#include "platform/mvc/Mediator.h"

class QXMocksDetailsMediator : public mvc::Mediator {
public:
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
};
