/*
 * Registers one handler for a list of notification names on the default centre, and remembers the
 * names so they can be removed and registered again.
 */
#include "shell/EasyObserver.h"

QD_REGISTER_CLASS(EasyObserver);

EasyObserver::~EasyObserver() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

void EasyObserver::startUpListen(Handler block, std::vector<std::string> list) {
    mNotificationFunc = std::move(block);
    registerObserver(std::move(list));
}

void EasyObserver::registerObserver(std::vector<std::string> list) {
    removeRegisteredObserver();
    // An empty list returns after the removal and leaves the remembered names as they were.
    if (list.empty()) return;
    for (const auto& name : list) {
        // Each name is registered separately, so a name listed twice calls the handler twice for
        // each post.
        fnd::NotificationCenter::defaultCenter().addObserver(self<EasyObserver>(), name,
                                                             &EasyObserver::handNotification);
    }
    mNotificationList = std::move(list);
}

void EasyObserver::handNotification(const fnd::Notification& notification) {
    // With no handler set, the notification is ignored.
    if (mNotificationFunc) mNotificationFunc(notification);
}

void EasyObserver::removeRegisteredObserver() {
    for (const auto& name : mNotificationList) fnd::NotificationCenter::defaultCenter().removeObserver(this, name);
}
