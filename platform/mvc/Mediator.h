// The view side of the facade: a named object that lists the notifications it
// wants (asked once, at registration) and handles them. The view component
// is held strongly, as the framework does: the mediator's owner removes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/mvc/Notification.h"

namespace mvc {

class Mediator : public fnd::Object {
public:
    template <class T = Mediator>
    static std::shared_ptr<T> withMediatorName(std::string name, fnd::ObjectPtr viewComponent = nullptr) {
        auto mediator = std::make_shared<T>();
        mediator->mediatorName_ = std::move(name);
        mediator->viewComponent_ = std::move(viewComponent);
        mediator->initializeMediator();
        return mediator;
    }

    const std::string& mediatorName() const { return mediatorName_; }
    void setMediatorName(std::string name) { mediatorName_ = std::move(name); }
    const fnd::ObjectPtr& viewComponent() const { return viewComponent_; }
    void setViewComponent(fnd::ObjectPtr component) { viewComponent_ = std::move(component); }

    virtual void initializeMediator() {}
    virtual std::vector<std::string> listNotificationInterests() { return {}; }
    virtual void handleNotification(const Notification&) {}
    virtual void onRegister() {}
    virtual void onRemove() {}

private:
    std::string mediatorName_;
    fnd::ObjectPtr viewComponent_;
};

using MediatorPtr = std::shared_ptr<Mediator>;

}  // namespace mvc
