/*
 * Builds a lesson complaint from the notification body and device texts, then posts it once the
 * network speed is known. handleNotification hands the body to collectSystemInfo, which takes
 * snapshotParameters and starts curNetSpeed. The speed callback adds the speeds and calls
 * sendInfoToServer, whose answer decides the alert in showAlertView. Both asynchronous steps are
 * wrapped with bindToOwner on this mediator.
 */
#include "core/QXSystemMonitorsMediator.h"

#include "core/QXSysytemParameters.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/net/Error.h"
#include "platform/ui/AlertView.h"

QD_REGISTER_CLASS(QXSystemMonitorsMediator);

namespace {

const char* const kComplaintPath = "api/liveCourse/addComplaints";

void setIfPresent(fnd::Dictionary& parameters, const std::string& key, const fnd::Value& value) {
    // Nil and null values are both skipped, so a missing lessonId or content is left out of the
    // request, not sent empty.
    if (!value.isNil() && !value.isNull()) parameters.set(key, value);
}

}  // namespace

std::vector<std::string> QXSystemMonitorsMediator::listNotificationInterests() {
    return {kCollectionSystemInfoToServer};
}

void QXSystemMonitorsMediator::handleNotification(const mvc::Notification& notification) {
    if (notification.name() == kCollectionSystemInfoToServer) collectSystemInfo(notification.body());
}

fnd::Value QXSystemMonitorsMediator::snapshotParameters(const fnd::Value& body) {
    using P = QXSysytemParameters;
    fnd::Dictionary parameters;
    setIfPresent(parameters, "lessonId", body.safeObjectForKey("lessonId"));
    setIfPresent(parameters, "content", body.safeObjectForKey("content"));
    parameters.set("platform", fnd::Value(2));
    parameters.set("clientVersion", fnd::Value(fnd::format("%d", 28)));
    parameters.set("systemVersion", fnd::Value(P::curIOSVersion()));
    parameters.set("cpuCoreCount", fnd::Value(static_cast<long long>(P::curCPUCount())));
    parameters.set("cpu", fnd::Value(P::curCPUModel()));
    parameters.set("cpuRate", fnd::Value(P::curCPUUsageForApp()));
    parameters.set("netBiz", fnd::Value(P::curNetworkOperators()));
    parameters.set("netType", fnd::Value(P::curNetStatus()));
    parameters.set("phoneBrand", fnd::Value(P::curPhoneBrand()));
    parameters.set("phoneVersion", fnd::Value(P::curPhoneModel()));
    parameters.set("memory", fnd::Value(P::curPhoneMemorySize()));
    parameters.set("memoryUseRate", fnd::Value(P::curMemoryUsageForApp()));
    // The GPU name and model are joined by a space; the model text is always kCannotObtain, so a
    // known chip reads like "PowerVR G6430" followed by that text.
    parameters.set("graphics", fnd::Value(fnd::format("%@ %@", P::curPhoneGPUName(), P::curPhoneGPUModel())));
    return fnd::Value(std::move(parameters));
}

void QXSystemMonitorsMediator::collectSystemInfo(const fnd::Value& body) {
    fnd::Value parameters = snapshotParameters(body);
    QXSysytemParameters::curNetSpeed(fnd::bindToOwner<const std::string&, const std::string&>(
        this, [this, parameters](const std::string& download, const std::string& upload) mutable {
            fnd::Dictionary& complete = parameters.mutableDictionary();
            // Only non-empty speed texts are added.
            if (!download.empty()) complete.set("downStream", fnd::Value(download));
            if (!upload.empty()) complete.set("upStream", fnd::Value(upload));
            sendInfoToServer(parameters);
        }));
}

void QXSystemMonitorsMediator::sendInfoToServer(const fnd::Value& parameters) {
    // The answer converted to bool alone picks the success or failure message.
    ServerRequest{kComplaintPath, parameters}.send(
        this, [this](const ServerAnswer& answer) { showAlertView(static_cast<bool>(answer)); });
}

void QXSystemMonitorsMediator::showAlertView(bool succeeded) {
    std::string message =
        succeeded ? "吐槽成功!您的吐槽正在反馈给程序员们 处理完后，我们将以系统消息的形式反馈给您" : "吐槽失败!";
    // The alert has a single confirm button and no delegate.
    ui::AlertView::make("系统提示", message, nullptr, "确定")->show();
}
