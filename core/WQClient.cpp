/*
 * Makes the mvc facade a WQClient by installing its factory during static initialization, and
 * hands module work to the WQModule manager.
 */
#include "core/WQClient.h"

#include "core/WQModule.h"

namespace {
// Installed before main runs, so that the framework's getInstance makes a WQClient.
const bool installed = [] {
    mvc::Facade::installInstanceClass(
        [] { return std::static_pointer_cast<mvc::Facade>(std::make_shared<WQClient>()); });
    return true;
}();
}  // namespace

std::shared_ptr<WQClient> WQClient::sharedWQClient() {
    (void)installed;
    // The cast relies on the installed factory having made the instance.
    return std::static_pointer_cast<WQClient>(mvc::Facade::getInstance());
}

void WQClient::registerAllModules() {
    // Nothing happens when the manager gives no instance.
    if (auto modules = WQModule::getInstance()) modules->registerAllModules();
}

void WQClient::unRregisterAllModules() {
    if (auto modules = WQModule::getInstance()) modules->removeAllModules();
}
