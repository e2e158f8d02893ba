// The facade over the model (proxies by name), the view (mediators and
// observers) and the controller (commands). There is one facade per process;
// an application subclasses it and installs its class (installInstanceClass)
// so that getInstance answers the subclass's single instance.
//
// Used on the UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/mvc/Command.h"
#include "platform/mvc/Controller.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/Model.h"
#include "platform/mvc/Proxy.h"
#include "platform/mvc/View.h"

namespace mvc {

class Facade : public fnd::Object {
public:
    Facade();
    ~Facade() override;

    // The single facade, made on first use from the installed class.
    static std::shared_ptr<Facade> getInstance();
    // Chooses the class of the single facade; takes effect if none was made yet.
    static void installInstanceClass(std::function<std::shared_ptr<Facade>()> factory);
    // The single facade if it has been made, else nothing (never makes one).
    static std::shared_ptr<Facade> existingInstance();
    // Drops the single facade (between tests).
    static void resetInstance();

    void registerProxy(const ProxyPtr& proxy) { model_.registerProxy(proxy); }
    ProxyPtr retrieveProxy(std::string_view name) const { return model_.retrieveProxy(name); }
    template <class T>
    std::shared_ptr<T> retrieveProxyAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(retrieveProxy(name));
    }
    bool hasProxy(std::string_view name) const { return model_.hasProxy(name); }
    ProxyPtr removeProxy(std::string_view name) { return model_.removeProxy(name); }

    void registerMediator(const MediatorPtr& mediator) { view_.registerMediator(mediator); }
    MediatorPtr retrieveMediator(std::string_view name) const { return view_.retrieveMediator(name); }
    template <class T>
    std::shared_ptr<T> retrieveMediatorAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(retrieveMediator(name));
    }
    bool hasMediator(std::string_view name) const { return view_.hasMediator(name); }
    MediatorPtr removeMediator(std::string_view name) { return view_.removeMediator(name); }

    void registerCommand(const std::string& name, CommandFactory commandClassRef) {
        controller_.registerCommand(name, std::move(commandClassRef));
    }
    bool hasCommand(std::string_view name) const { return controller_.hasCommand(name); }
    void removeCommand(std::string_view name) { controller_.removeCommand(name); }

    void sendNotification(const std::string& name) { sendNotification(name, fnd::Value(), std::string()); }
    void sendNotification(const std::string& name, fnd::Value body) {
        sendNotification(name, std::move(body), std::string());
    }
    virtual void sendNotification(const std::string& name, fnd::Value body, std::string type);
    void notifyObservers(const Notification& notification) { view_.notifyObservers(notification); }

    // The view, for observers with a notify method and a context.
    View& view() { return view_; }

private:
    Model model_;
    View view_;
    Controller controller_{view_};
};

}  // namespace mvc
