/*
 * Records each analytics call and keeps the state tests read back: whether it started, the report
 * policy, the app version, and a count of open page views per page.
 */
#include "platform/services/AnalyticsService.h"

namespace services {

AnalyticsService& AnalyticsService::shared() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId) {
    // NameOnly keeps the key and channel out of the log line, though the call log still stores
    // them.
    log_.record("startWithAppkey", {{"appKey", appKey}, {"reportPolicy", reportPolicy}, {"channelId", channelId}},
                CallLog::Logged::NameOnly);
    started_ = true;
    reportPolicy_ = reportPolicy;
}

void AnalyticsService::setAppVersion(const std::string& version) {
    log_.record("setAppVersion", {{"version", version}});
    appVersion_ = version;
}

void AnalyticsService::beginLogPageView(const std::string& pageName) {
    log_.record("beginLogPageView", {{"page", pageName}});
    ++openPages_[pageName];
}

void AnalyticsService::endLogPageView(const std::string& pageName) {
    log_.record("endLogPageView", {{"page", pageName}});
    auto open = openPages_.find(pageName);
    // Each end undoes one begin: a page begun twice and ended once stays open with count 1, and
    // ending an unopened page changes nothing.
    if (open != openPages_.end() && --open->second == 0) openPages_.erase(open);
}

void AnalyticsService::event(const std::string& eventId, fnd::Dictionary attributes) {
    log_.record("event", {{"eventId", eventId}, {"attributes", fnd::Value(std::move(attributes))}});
}

void AnalyticsService::reset() { *this = AnalyticsService(); }

}  // namespace services
