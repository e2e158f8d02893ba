// The account module: the login, logout, current-user and account-security
// proxies and their mediators.
#pragma once

#include "core/Module.h"

class QXUserConfigCenterModule : public Module {
public:
    void onRegister() override;
    void onRemove() override;
};
