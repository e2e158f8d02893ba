/*
 * Each module keeps lists of the proxy, mediator and command names it put on the WQClient facade,
 * so removeAll* and the destructor take off only those. The ...OfClass methods build an instance
 * from the class registry, name and initialize it, and pass it to the plain register methods,
 * which record the name and then register.
 */
#include "core/Module.h"

#include "core/WQClient.h"
#include "platform/foundation/Log.h"

Module::~Module() {
    // Each list is checked first, so a module that registered nothing never reaches the facade
    // while it is destroyed.
    if (!m_vecProxyName.empty()) removeAllProxy();
    if (!m_vecCommandName.empty()) removeAllCommand();
    if (!m_vecMediatorName.empty()) removeAllMediator();
}

void Module::registerProxy(const mvc::ProxyPtr& proxy) {
    // A null proxy is neither recorded nor registered, and the same goes for a null mediator.
    if (!proxy) return;
    m_vecProxyName.push_back(proxy->proxyName());
    WQClient::getInstance()->registerProxy(proxy);
}

void Module::registerMediator(const mvc::MediatorPtr& mediator) {
    if (!mediator) return;
    m_vecMediatorName.push_back(mediator->mediatorName());
    WQClient::getInstance()->registerMediator(mediator);
}

// Commands are not checked for duplicates: registering a name twice records it twice, so
// removeAllCommand calls removeCommand once for each registration.
void Module::registerCommand(const std::string& notificationName, mvc::CommandFactory command) {
    m_vecCommandName.push_back(notificationName);
    WQClient::getInstance()->registerCommand(notificationName, std::move(command));
}

void Module::registerProxyOfClass(std::string_view className, std::string_view registeredName) {
    auto proxy = fnd::ClassRegistry::shared().createAs<mvc::Proxy>(className);
    if (!proxy) {
        fnd::log("%@: no proxy class %@; not registered", moduleName(), std::string(className));
        return;
    }
    // An empty registeredName falls back to the class name, so registerProxyOfClass("XProxy")
    // registers the proxy as "XProxy".
    proxy->setProxyName(std::string(registeredName.empty() ? className : registeredName));
    proxy->initializeProxy();
    registerProxy(proxy);
}

void Module::registerMediatorOfClass(std::string_view className, std::string_view registeredName) {
    auto mediator = fnd::ClassRegistry::shared().createAs<mvc::Mediator>(className);
    if (!mediator) {
        fnd::log("%@: no mediator class %@; not registered", moduleName(), std::string(className));
        return;
    }
    mediator->setMediatorName(std::string(registeredName.empty() ? className : registeredName));
    mediator->initializeMediator();
    registerMediator(mediator);
}

void Module::removeAllProxy() {
    auto facade = WQClient::getInstance();
    for (const auto& name : m_vecProxyName) facade->removeProxy(name);
    m_vecProxyName.clear();
}

void Module::removeAllCommand() {
    auto facade = WQClient::getInstance();
    for (const auto& name : m_vecCommandName) facade->removeCommand(name);
    m_vecCommandName.clear();
}

void Module::removeAllMediator() {
    auto facade = WQClient::getInstance();
    for (const auto& name : m_vecMediatorName) facade->removeMediator(name);
    m_vecMediatorName.clear();
}

std::shared_ptr<Module> makeModuleOfClass(std::string_view className) {
    auto module = fnd::ClassRegistry::shared().createAs<Module>(className);
    if (!module) fnd::log("no module class %@; not added", std::string(className));
    return module;
}
