// The base of every feature module: it registers proxies, mediators and
// commands on the facade and remembers their names so that it can remove
// them again. A module's name is its class name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mvc/Command.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Proxy.h"

class Module : public fnd::Object {
public:
    ~Module() override;

    std::string moduleName() const { return className(); }

    virtual void onRegister() {}
    virtual void onRemove() {}

    void registerProxy(const mvc::ProxyPtr& proxy);
    void registerMediator(const mvc::MediatorPtr& mediator);
    void registerCommand(const std::string& notificationName, mvc::CommandFactory command);

    // Registers a proxy or mediator made from its class name and named after
    // it (or after `registeredName`). A class that is not linked in is
    // reported and skipped.
    void registerProxyOfClass(std::string_view className, std::string_view registeredName = {});
    void registerMediatorOfClass(std::string_view className, std::string_view registeredName = {});

    void removeAllProxy();
    void removeAllCommand();
    void removeAllMediator();

    const std::vector<std::string>& proxyNames() const { return m_vecProxyName; }
    const std::vector<std::string>& mediatorNames() const { return m_vecMediatorName; }
    const std::vector<std::string>& commandNames() const { return m_vecCommandName; }

private:
    std::vector<std::string> m_vecMediatorName;
    std::vector<std::string> m_vecCommandName;
    std::vector<std::string> m_vecProxyName;
};

// Makes a module from its class name; nothing (and a log line) when the class is not linked in.
std::shared_ptr<Module> makeModuleOfClass(std::string_view className);
