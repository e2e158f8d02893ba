// The commands that turn the application's background and foreground
// transitions into notifications for the feature modules:
//   background: pause (nothing), then shutdown -> the mock exam hall stops its clock;
//   foreground: power up -> the mock exam hall checks its clock, then resume (nothing).
#pragma once

#include "platform/mvc/Command.h"

class QXSystemEnterForegroundCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

class QXSystemEnterBackgroundCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

class QXSystemPowerUpTimerCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

class QXSystemShutdownTimerCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};

class QXSystemPauseTimerCommand : public mvc::Command {
public:
    void execute(const mvc::Notification&) override {}
};

class QXSystemResumeTimerCommand : public mvc::Command {
public:
    void execute(const mvc::Notification&) override {}
};
