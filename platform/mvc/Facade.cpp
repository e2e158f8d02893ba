/*
 * Keeps the process's single facade in a function-local slot, made lazily by the installed
 * factory; notifications are delivered through the facade's view.
 */
#include "platform/mvc/Facade.h"

namespace mvc {

namespace {

struct InstanceSlot {
    std::shared_ptr<Facade> instance;
    std::function<std::shared_ptr<Facade>()> factory = [] { return std::make_shared<Facade>(); };
};

InstanceSlot& slot() {
    static InstanceSlot theSlot;
    return theSlot;
}

}  // namespace

Facade::Facade() = default;
Facade::~Facade() = default;

std::shared_ptr<Facade> Facade::getInstance() {
    auto& s = slot();
    // Made only when missing, so a factory installed later applies only after resetInstance.
    if (!s.instance) s.instance = s.factory();
    return s.instance;
}

std::shared_ptr<Facade> Facade::existingInstance() { return slot().instance; }

void Facade::installInstanceClass(std::function<std::shared_ptr<Facade>()> factory) {
    // An empty factory is ignored and the previous one stays.
    if (factory) slot().factory = std::move(factory);
}

void Facade::resetInstance() { slot().instance.reset(); }

void Facade::sendNotification(const std::string& name, fnd::Value body, std::string type) {
    Notification notification(name, std::move(body), std::move(type));
    view_.notifyObservers(notification);
}

}  // namespace mvc
