// The analytics service: started with the application key, told the
// application's version, page views begun and ended by name, events. It
// cannot exist here, so this stand-in records the calls (calls(), one log
// line each) and keeps which pages are open.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/StandInService.h"

namespace services {

class AnalyticsService : public StandInService {
public:
    AnalyticsService() : StandInService("analytics service") {}

    // Report policies as the service numbers them; 1 sends at each start.
    static constexpr int kReportPolicyBatch = 1;

    static AnalyticsService& shared();

    // An empty channel id means none.
    void startWithAppkey(const std::string& appKey, int reportPolicy, const std::string& channelId);
    void setAppVersion(const std::string& version);
    void beginLogPageView(const std::string& pageName);
    void endLogPageView(const std::string& pageName);
    void event(const std::string& eventId, fnd::Dictionary attributes = {});

    bool started() const { return started_; }
    int reportPolicy() const { return reportPolicy_; }
    const std::string& appVersion() const { return appVersion_; }
    // Pages begun and not ended yet, with how many times each is open.
    const std::map<std::string, int>& openPages() const { return openPages_; }

    // Forgets what was recorded (between tests).
    void reset();

private:
    bool started_ = false;
    int reportPolicy_ = 0;
    std::string appVersion_;
    std::map<std::string, int> openPages_;
};

}  // namespace services
