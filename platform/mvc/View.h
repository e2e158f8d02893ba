// Mediators by name, and observers by notification name. Delivery is
// synchronous and re-entrant: a handler may send, register or remove while a
// notification is being delivered. Delivery works on a snapshot of the
// observers; one removed during the delivery is not called any more.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mvc/Mediator.h"
#include "platform/mvc/Observer.h"

namespace mvc {

class View {
public:
    void registerObserver(const std::string& name, Observer observer);
    void removeObserver(std::string_view name, const void* context);
    void notifyObservers(const Notification& notification);

    // Keeps the mediator (unless one of that name is kept already), observes
    // every name it lists for it, and tells it.
    void registerMediator(const MediatorPtr& mediator);
    MediatorPtr retrieveMediator(std::string_view name) const;
    bool hasMediator(std::string_view name) const;
    MediatorPtr removeMediator(std::string_view name);

private:
    std::map<std::string, std::vector<std::shared_ptr<const Observer>>, std::less<>> observers_;
    std::map<std::string, MediatorPtr, std::less<>> mediators_;
    std::map<std::string, std::vector<std::string>, std::less<>> mediatorInterests_;
};

}  // namespace mvc
