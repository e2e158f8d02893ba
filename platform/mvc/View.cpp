/*
 * Keeps observers per notification name and mediators per name. A mediator's interests become
 * observers with the mediator as context, and the list is stored so that removal takes away
 * exactly those observers.
 */
#include "platform/mvc/View.h"

#include "platform/foundation/OwnerBound.h"

#include <algorithm>

namespace mvc {

void View::registerObserver(const std::string& name, Observer observer) {
    // Held by shared pointer so delivery can recognize each observer by identity.
    observers_[name].push_back(std::make_shared<const Observer>(std::move(observer)));
}

void View::removeObserver(std::string_view name, const void* context) {
    auto it = observers_.find(name);
    if (it == observers_.end()) return;
    std::erase_if(it->second, [&](const auto& observer) { return observer->compareNotifyContext(context); });
    // A name with no observers left leaves the map, so it holds no empty lists.
    if (it->second.empty()) observers_.erase(it);
}

void View::notifyObservers(const Notification& notification) {
    auto it = observers_.find(notification.name());
    if (it == observers_.end()) return;
    // Copied so handlers may change this name's observers mid-loop; observers added during the
    // delivery are not called until the next one.
    const auto snapshot = it->second;
    for (const auto& observer : snapshot) {
        // Skip an observer that an earlier handler of this delivery removed.
        auto current = observers_.find(notification.name());
        if (current == observers_.end() ||
            std::find(current->second.begin(), current->second.end(), observer) == current->second.end())
            continue;
        observer->notifyObserver(notification);
    }
}

void View::registerMediator(const MediatorPtr& mediator) {
    // A second mediator under a taken name is ignored; the first stays.
    if (!mediator || mediators_.count(mediator->mediatorName())) return;
    const std::string name = mediator->mediatorName();
    mediators_[name] = mediator;
    // Interests are asked once; removal uses this stored list, not a new call.
    auto interests = mediator->listNotificationInterests();
    for (const auto& interest : interests)
        registerObserver(
            interest,
            Observer{fnd::bindToOwner<const Notification&>(mediator, &Mediator::handleNotification), mediator.get()});
    mediatorInterests_[name] = std::move(interests);
    mediator->onRegister();
}

MediatorPtr View::retrieveMediator(std::string_view name) const {
    auto it = mediators_.find(name);
    return it == mediators_.end() ? nullptr : it->second;
}

bool View::hasMediator(std::string_view name) const { return mediators_.find(name) != mediators_.end(); }

MediatorPtr View::removeMediator(std::string_view name) {
    auto it = mediators_.find(name);
    if (it == mediators_.end()) return nullptr;
    MediatorPtr mediator = it->second;
    // Its observers go before onRemove runs, so the mediator receives no more notifications from
    // then on.
    for (const auto& interest : mediatorInterests_[it->first]) removeObserver(interest, mediator.get());
    mediatorInterests_.erase(it->first);
    mediators_.erase(it);
    mediator->onRemove();
    return mediator;
}

}  // namespace mvc
