// The user centre, the tab shell's third tab. For now the least screen the
// shell needs: it is told whose centre to show. The header and the menu
// come with the user-centre feature.
#pragma once

#include <string>

#include "shell/QXUTableViewController.h"
#include "shell/QXUserCenterScreen.h"

class QXUserCenter_RootViewController : public QXUTableViewController, public QXUserCenterScreen {
public:
    void setUserId(const std::string& userId) override { this->userId = userId; }

    // The id of the user whose centre is shown; "" when nobody is logged in.
    std::string userId;
};
