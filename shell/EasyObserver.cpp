#include "shell/EasyObserver.h"

QD_REGISTER_CLASS(EasyObserver);

EasyObserver::~EasyObserver() { fnd::NotificationCenter::defaultCenter().removeObserver(this); }

void EasyObserver::startUpListen(Handler block, std::vector<std::string> list) {
    mNotificationFunc = std::move(block);
    registerObserver(std::move(list));
}

void EasyObserver::registerObserver(std::vector<std::string> list) {
    removeRegisteredObserver();
    if (list.empty()) return;
    auto self = weakSelf<EasyObserver>();
    for (const auto& name : list) {
        fnd::NotificationCenter::defaultCenter().addObserver(shared_from_this(), name,
                                                             [self](const fnd::Notification& notification) {
                                                                 if (auto observer = self.lock())
                                                                     observer->handNotification(notification);
                                                             });
    }
    mNotificationList = std::move(list);
}

void EasyObserver::handNotification(const fnd::Notification& notification) {
    if (mNotificationFunc) mNotificationFunc(notification);
}

void EasyObserver::removeRegisteredObserver() {
    for (const auto& name : mNotificationList) fnd::NotificationCenter::defaultCenter().removeObserver(this, name);
}
