/*
 * Registers the application core's services by class name when the module is registered, and
 * removes them all when it is removed. It registers eleven proxies, then three mediators, then six
 * commands keyed by notification name.
 */
#include "core/QXSystemsModule.h"

#include "core/QXSystemCommands.h"

QD_REGISTER_CLASS(QXSystemsModule);

namespace {

constexpr const char* kProxies[] = {
    "QXUMProxy",
    "QXUMSocialProxy",
    "QXUMMessagePushProxy",
    "QXDataBaseProxy",
    "QXSystemPayProxy",
    "QXWeChatProxy",
    "QXAlixPayProxy",
    "QXNavigationControllerProxy",
    "QXSystemMessageProxy",
    "QXClientCommandProxy",
    "QXAdvertisementProxy",
};

constexpr const char* kMediators[] = {
    "QXSystemMonitorsMediator",
    "QXSystemMessageMeditaor",
    "QXSystemInterceptionCmdMediator",
};

}  // namespace

void QXSystemsModule::onRegister() {
    // The arrays' order is the order of registration.
    for (const char* name : kProxies) registerProxyOfClass(name);
    for (const char* name : kMediators) registerMediatorOfClass(name);
    // Each key is the notification name that runs its command, and senders must use it exactly as
    // written here.
    registerCommand("kQXSystemEnterForegroundCommand", mvc::commandClass<QXSystemEnterForegroundCommand>());
    registerCommand("QXSystemEnterBackgroundCommand", mvc::commandClass<QXSystemEnterBackgroundCommand>());
    registerCommand("kQXSystemPowerUpTimerCommand", mvc::commandClass<QXSystemPowerUpTimerCommand>());
    registerCommand("kQXSystemShutdownTimerCommand", mvc::commandClass<QXSystemShutdownTimerCommand>());
    registerCommand("kQXSystemPauseTimerCommand", mvc::commandClass<QXSystemPauseTimerCommand>());
    registerCommand("kQXSystemResumeTimerCommand", mvc::commandClass<QXSystemResumeTimerCommand>());
}

void QXSystemsModule::onRemove() {
    // Proxies, mediators and commands are all removed, whichever of them onRegister added.
    removeAllProxy();
    removeAllMediator();
    removeAllCommand();
}
