/*
 * Relays the application's foreground and background transitions through the WQClient facade as
 * named notifications. Each transition command sends two names in a fixed order. The power-up and
 * shutdown commands end the chain by posting the mock exam clock notifications.
 */
#include "core/QXSystemCommands.h"

#include "core/QXMocksSharedNotifications.h"
#include "core/WQClient.h"

void QXSystemEnterForegroundCommand::execute(const mvc::Notification&) {
    auto facade = WQClient::getInstance();
    facade->sendNotification("kQXSystemPowerUpTimerCommand");
    facade->sendNotification("kQXSystemResumeTimerCommand");
}

void QXSystemEnterBackgroundCommand::execute(const mvc::Notification&) {
    auto facade = WQClient::getInstance();
    facade->sendNotification("kQXSystemPauseTimerCommand");
    facade->sendNotification("kQXSystemShutdownTimerCommand");
}

void QXSystemPowerUpTimerCommand::execute(const mvc::Notification&) {
    WQClient::getInstance()->sendNotification(kMocksEnterForegroundCheckTimerNotification);
}

void QXSystemShutdownTimerCommand::execute(const mvc::Notification&) {
    WQClient::getInstance()->sendNotification(kMocksEnterBackgroundCheckTimerNotification);
}
