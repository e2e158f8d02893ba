// The push-notification service: started with the application key and the
// launch options, registered for remote notifications, its own alert and
// logging switched, and handed the pushes the application receives. It
// cannot exist here, so this stand-in records the calls (calls(), one log
// line each) and keeps the switches.
//
// It also delivers pushes, as the real service does once the application
// registered: `deliver` hands a payload to the receiver the application
// installed (tests push so), and when the setting "push.channel" names a
// stream address, starting the service opens a PushChannel there (the
// sample server's control interface: a person or a test pushes into the
// running application so).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/StandInService.h"

namespace services {

class PushService : public StandInService {
public:
    PushService() : StandInService("push service") {}

    static PushService& shared();

    void startWithAppkey(const std::string& appKey, const fnd::Value& launchOptions);
    void registerForRemoteNotifications();
    // The service's own alert for a push that arrives while the application runs.
    void setAutoAlert(bool enabled);
    void setLogEnabled(bool enabled);
    // The service's receive handling (its statistics) for one push payload.
    void didReceiveRemoteNotification(const fnd::Value& payload);

    // Where delivered pushes go (the application's remote-notification entry).
    using Receiver = std::function<void(const fnd::Value& payload)>;
    void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
    // Delivers one push payload to the receiver; false (logged) before one is installed.
    bool deliver(const fnd::Value& payload);

    bool started() const { return started_; }
    bool registered() const { return registered_; }
    bool autoAlert() const { return autoAlert_; }
    bool logEnabled() const { return logEnabled_; }
    const std::vector<fnd::Value>& receivedPayloads() const { return received_; }

    // Forgets what was recorded (between tests).
    void reset();

private:
    bool started_ = false;
    bool registered_ = false;
    // As the service starts: its own alert and its logging on.
    bool autoAlert_ = true;
    bool logEnabled_ = true;
    std::vector<fnd::Value> received_;
    Receiver receiver_;
    std::shared_ptr<class PushChannel> channel_;
};

}  // namespace services
