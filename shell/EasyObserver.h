// Listens to a list of notifications of the default notification centre with
// one block. startUpListen replaces the block and the names (the old names are
// removed first); shutDown stops listening but keeps both, so registerObserver
// with the same list starts again. A name listed twice is heard twice.
// Going away removes every registration.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

class EasyObserver : public fnd::Object {
public:
    using Handler = std::function<void(const fnd::Notification&)>;

    ~EasyObserver() override;

    void startUpListen(Handler block, std::vector<std::string> list);
    // An empty list only removes the earlier registrations.
    void registerObserver(std::vector<std::string> list);
    void handNotification(const fnd::Notification& notification);
    void removeRegisteredObserver();
    void shutDown() { removeRegisteredObserver(); }

    const std::vector<std::string>& notificationList() const { return mNotificationList; }

private:
    Handler mNotificationFunc;
    std::vector<std::string> mNotificationList;
};
