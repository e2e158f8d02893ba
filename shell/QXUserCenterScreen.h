// What the tab shell asks of the user-centre screen (an account class the
// shell does not link to): whose centre to show. The user-centre screen
// answers it; the shell finds it by this interface.
#pragma once

#include <string>

class QXUserCenterScreen {
public:
    virtual ~QXUserCenterScreen() = default;
    // The id of the user whose centre is shown; "" when nobody is logged in.
    virtual void setUserId(const std::string& userId) = 0;
};
