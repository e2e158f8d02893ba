/*
 * Records each push-service call, keeps its switches, and routes incoming payloads to the
 * installed receiver, whether they come from deliver or from a PushChannel opened at start.
 */
#include "platform/services/PushService.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PushChannel.h"

namespace services {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

void PushService::startWithAppkey(const std::string& appKey, const fnd::Value& launchOptions) {
    log_.record("startWithAppkey", {{"appKey", appKey}, {"launchOptions", launchOptions}}, CallLog::Logged::NameOnly);
    started_ = true;
    const std::string channel = fnd::Settings::shared().string("push.channel");
    // At most one channel is opened. An empty push.channel setting opens none, and a failed open
    // leaves channel_ empty, so a later start tries again.
    if (!channel.empty() && !channel_) {
        channel_ = PushChannel::open(channel, [this](const fnd::Value& payload) { deliver(payload); });
    }
}

bool PushService::deliver(const fnd::Value& payload) {
    log_.record("deliver", {{"payload", payload}});
    // Payloads that arrive before setReceiver are logged and dropped, not queued.
    if (!receiver_) {
        fnd::log("push service: a push arrived before the application registered; dropped");
        return false;
    }
    receiver_(payload);
    return true;
}

void PushService::registerForRemoteNotifications() {
    log_.record("registerForRemoteNotifications");
    registered_ = true;
}

void PushService::setAutoAlert(bool enabled) {
    log_.record("setAutoAlert", {{"enabled", enabled}});
    autoAlert_ = enabled;
}

void PushService::setLogEnabled(bool enabled) {
    log_.record("setLogEnabled", {{"enabled", enabled}});
    logEnabled_ = enabled;
}

void PushService::didReceiveRemoteNotification(const fnd::Value& payload) {
    log_.record("didReceiveRemoteNotification", {{"payload", payload}});
    received_.push_back(payload);
}

// Assigning a fresh instance drops the receiver and this object's hold on any channel.
void PushService::reset() { *this = PushService(); }

}  // namespace services
