/*
 * Sends the older screens' requests through the shared session manager, and turns reachability
 * changes into a notification or an error display.
 */
#include "core/YVNetWorkTool.h"

#include "core/JWHTTPSessionManager.h"
#include "core/QXSimpleAPI.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/ui/StatusHUD.h"

net::DataTaskPtr YVNetWorkTool::postHttpResquestWithUrl(const std::string& url, const fnd::Value& parameters,
                                                        Success success, Failure failure) {
    const fnd::Value& data = parameters["data"];
    // Only a text "data" is parsed; any other value, or none, posts a nil value.
    fnd::Value object = data.isText() ? QXSimpleAPI::jsonConvertObject(data.text()) : fnd::Value();
    return JWHTTPSessionManager::sharedManager()->POST(
        url, object,
        [success](const net::DataTaskPtr&, const fnd::Value& reply) {
            if (success) success(reply);
        },
        [failure](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            if (failure) failure(error);
        });
}

void YVNetWorkTool::startMonitorNetWork() {
    auto monitor = net::ReachabilityManager::sharedManager();
    monitor->setReachabilityStatusChangeBlock([](net::ReachabilityStatus status) {
        // Any status other than WWAN or WiFi, including an unknown one, shows the error display.
        if (status == net::ReachabilityStatus::ReachableViaWWAN || status == net::ReachabilityStatus::ReachableViaWiFi)
            fnd::NotificationCenter::defaultCenter().post("UIApplicationLaunchOptionsRemoteNotificationKey");
        else ui::StatusHUD::showErrorWithStatus("网络暂时无法访问");
    });
    monitor->startMonitoring();
}
