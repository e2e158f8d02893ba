/*
 * Asks the server for the start data and for single advertisements, and decides whether the launch
 * advertisement should show now. A start-data request goes out with fixed parameters; an answer
 * without a reply may call back with the error's envelope, and any other answer goes to
 * handleStartData. That method maps the reply's "data" into a QXStartDataModel, stores it as the
 * envelope's `data` and passes checkNeedDispaly's verdict on the advertisement's window to the
 * callback.
 */
#include "core/QXAdvertisementProxy.h"

#include <cmath>
#include <cstdint>

#include "core/NavigationAccess.h"
#include "core/QXSimpleAPI.h"
#include "core/QXStartDataModel.h"
#include "core/ServerRequest.h"
#include "platform/foundation/Date.h"

QD_REGISTER_CLASS(QXAdvertisementProxy);

namespace {

constexpr const char* kStartDataPath = "system/startData";
constexpr std::string_view kWindowFormat = "yyyy-MM-dd HH:mm:ss";

fnd::Value startDataParameters() { return fnd::Dictionary{{"platform", 2}, {"versionNo", 28}, {"channelNo", "1"}}; }

}  // namespace

void QXAdvertisementProxy::requestSystemStartDataInfoWithCallback(StartDataCallback callback, bool flag) {
    // Passing `this` to send ties the reply to the proxy's life, so the lambda's captured `this`
    // is only used while the proxy exists.
    ServerRequest{kStartDataPath, startDataParameters()}.send(this, [this, callback, flag](const ServerAnswer& answer) {
        // No reply means a transport failure: the envelope is built from the error and
        // needDisplayAd is always false.
        if (!hasReply(answer)) {
            if (callback && flag) callback(QXHttpObject::initWithAnswer(answer), false);
            return;
        }
        handleStartData(answer, callback);
    });
}

void QXAdvertisementProxy::handleStartData(const ServerAnswer& answer, const StartDataCallback& callback) const {
    // An answer that carries a reply the server did not accept stops here with the toast, and the
    // callback is never called.
    if (!answer) {
        NavigationAccess::toastInTheMiddle("请求广告数据无效");
        return;
    }
    auto envelope = QXHttpObject::initWithAnswer(answer);
    auto startData = QXStartDataModel::modelWithDictionary(envelope->originalData);
    bool needDisplay = false;
    // needDisplay stays false when the model could not be built or has no advertisement.
    if (startData && startData->ad) needDisplay = checkNeedDispaly(startData->ad->startTime, startData->ad->endTime);
    // The envelope's data is replaced by the model even when the model is null.
    envelope->setData(fnd::Value(startData));
    if (callback) callback(envelope, needDisplay);
}

void QXAdvertisementProxy::requsetAdInfoWithAdvertiseId(long long advertiseId, Callback callback) {
    // One advertisement is asked of the start-data path itself, by its id
    // (the older detail screen's "ad/info" is another road).
    ServerRequest{kStartDataPath, fnd::Dictionary{{"id", advertiseId}}}.send(
        QXHttpObject::completing(std::move(callback)));
}

bool QXAdvertisementProxy::checkNeedDispaly(std::string_view start, std::string_view end) const {
    // Seconds since 1970, floored: 1700000000.7 becomes 1700000000.
    const auto now = static_cast<std::uint64_t>(std::floor(fnd::Date::now().since1970));
    const std::uint64_t from = QXSimpleAPI::dateTimeWithFormat(kWindowFormat, start);
    const std::uint64_t until = QXSimpleAPI::dateTimeWithFormat(kWindowFormat, end);
    // Both ends count: with from 100 and until 200, a now of 200 still shows the advertisement; an
    // end that reads as 0 never does.
    return now >= from && until >= now;
}
