// Hears the logout the user centre asks for ("kUserActiveLogoutNotification";
// "kUserUnactiveLogoutNotification" is heard the same way) and hands it to
// the logout proxy. Registered on the facade under its class name.
#pragma once

#include <string>
#include <vector>

#include "platform/mvc/Mediator.h"

class QXUserLogoutMediator : public mvc::Mediator {
public:
    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;
};
