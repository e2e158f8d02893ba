#include "platform/services/PushService.h"

namespace services {

PushService& PushService::shared() {
    static PushService service;
    return service;
}

void PushService::startWithAppkey(const std::string& appKey, const fnd::Value& launchOptions) {
    log_.record("startWithAppkey", {{"appKey", appKey}, {"launchOptions", launchOptions}}, CallLog::Logged::NameOnly);
    started_ = true;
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

void PushService::reset() { *this = PushService(); }

}  // namespace services
