// The timed exam paper of the older screens, with its one-second countdown.
#pragma once

#include "core/QXCountdownScreen.h"
#include "platform/ui/ViewController.h"

class YVKaoShiDetailViewController : public ui::ViewController, public QXCountdownScreen {
public:
    void zanting() override;
    void start() override;
};
