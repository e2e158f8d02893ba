/*
 * Routes facade notifications for a list of names to one stored callback. startUpListen swaps both
 * the callback and the names, shutDown clears them, and listenNotify registers or removes this
 * object only when its listening state changes.
 */
#include "core/EasyMediator.h"

#include "core/WQClient.h"
#include "platform/foundation/OwnerBound.h"

EasyMediator::~EasyMediator() {
    // The facade's observers call back through a weak reference, so a listener
    // freed while still listening is never called; its registrations go too.
    if (mbListen_ && mvc::Facade::existingInstance()) listenNotify(false);
}

void EasyMediator::startUpListen(Handler handler, std::vector<std::string> listInterests) {
    // Unregisters the old names first; otherwise they would stay registered and reach the new
    // handler.
    listenNotify(false);
    mHandleFunc_ = std::move(handler);
    mpListInterests_ = std::move(listInterests);
    listenNotify(true);
}

void EasyMediator::handleNotification(const mvc::Notification& notification) {
    if (mHandleFunc_) mHandleFunc_(notification);
}

void EasyMediator::shutDown() {
    listenNotify(false);
    mHandleFunc_ = nullptr;
    mpListInterests_.clear();
}

void EasyMediator::listenNotify(bool listen) {
    // With no names, or no change of state, nothing happens, so no name is registered twice.
    if (mpListInterests_.empty() || mbListen_ == listen) return;
    mbListen_ = listen;
    auto& view = WQClient::getInstance()->view();
    if (listen) {
        for (const auto& name : mpListInterests_)
            view.registerObserver(
                name, mvc::Observer{fnd::bindToOwner<const mvc::Notification&>(this, &EasyMediator::handleNotification),
                                    this});
    } else {
        for (const auto& name : mpListInterests_) view.removeObserver(name, this);
    }
}
