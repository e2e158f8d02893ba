// A mediator that records the facade notifications of the names it is given
// (name and body), for suites that check what a screen or mediator sent.
#pragma once

#include <string>
#include <vector>

#include "core/WQClient.h"
#include "platform/mvc/Mediator.h"

namespace qd::test {

class NotificationRecorder : public mvc::Mediator {
public:
    std::vector<std::string> interests;
    std::vector<std::string> names;
    std::vector<fnd::Value> bodies;

    // A recorder of these names, registered on the facade.
    static std::shared_ptr<NotificationRecorder> listenTo(std::vector<std::string> names) {
        auto recorder = mvc::Mediator::withMediatorName<NotificationRecorder>("NotificationRecorder");
        recorder->interests = std::move(names);
        WQClient::getInstance()->registerMediator(recorder);
        return recorder;
    }

    std::vector<std::string> listNotificationInterests() override { return interests; }
    void handleNotification(const mvc::Notification& notification) override {
        names.push_back(notification.name());
        bodies.push_back(notification.body());
    }
};

}  // namespace qd::test
