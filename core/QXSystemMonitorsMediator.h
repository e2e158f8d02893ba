// Lesson complaints with a snapshot of the device and its network. On
// "kCollectionSystemInfoToServer" (body: "lessonId", "content", either may be
// missing) the mediator gathers the device texts, measures the network speed
// for a second, posts everything to "api/liveCourse/addComplaints" and tells
// the candidate the outcome in an alert. Only the reply code "000" is success.
// A mediator that is gone when the speed or the reply arrives does nothing.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/mvc/Mediator.h"

class QXSystemMonitorsMediator : public mvc::Mediator {
public:
    static constexpr const char* kCollectionSystemInfoToServer = "kCollectionSystemInfoToServer";

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    void collectSystemInfo(const fnd::Value& body);
    void sendInfoToServer(const fnd::Value& parameters);
    void showAlertView(bool succeeded);

    // The request parameters before the speed is known, in the order they are sent.
    static fnd::Value snapshotParameters(const fnd::Value& body);
};
