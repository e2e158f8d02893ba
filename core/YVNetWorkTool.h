// The request entry of the older screens (an absolute URL and {"data": JSON
// text}) and the network monitor started at launch.
#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/DataTask.h"
#include "platform/net/Error.h"

class YVNetWorkTool {
public:
    using Success = std::function<void(const fnd::Value& reply)>;
    using Failure = std::function<void(const net::ErrorPtr& error)>;

    // Posts the parsed "data" text of the parameters through the shared client
    // (unparsable or missing "data" posts no parameters); the client's task.
    static net::DataTaskPtr postHttpResquestWithUrl(const std::string& url, const fnd::Value& parameters,
                                                    Success success, Failure failure);
    // Starts the shared reachability monitor: reachable posts
    // "UIApplicationLaunchOptionsRemoteNotificationKey"; otherwise the error
    // display "网络暂时无法访问".
    static void startMonitorNetWork();
};
