#include "core/QXAdvertisementProxy.h"

#include <cmath>
#include <cstdint>

#include "core/JWHTTPSessionManager.h"
#include "core/NavigationAccess.h"
#include "core/QXSimpleAPI.h"
#include "core/QXStartDataModel.h"
#include "platform/foundation/Date.h"

QD_REGISTER_CLASS(QXAdvertisementProxy);

namespace {

constexpr const char* kStartDataPath = "system/startData";
constexpr const char* kAdInfoPath = "ad/info";
constexpr std::string_view kWindowFormat = "yyyy-MM-dd HH:mm:ss";

fnd::Value startDataParameters() { return fnd::Dictionary{{"platform", 2}, {"versionNo", 28}, {"channelNo", "1"}}; }

}  // namespace

void QXAdvertisementProxy::requestSystemStartDataInfoWithCallback(StartDataCallback callback, bool flag) {
    std::weak_ptr<QXAdvertisementProxy> weak = weakSelf<QXAdvertisementProxy>();
    JWHTTPSessionManager::sharedManager()->POST(
        kStartDataPath, startDataParameters(),
        [weak, callback](const net::DataTaskPtr&, const fnd::Value& reply) {
            if (auto self = weak.lock()) self->handleStartData(reply, callback);
        },
        [weak, callback, flag](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            if (weak.expired() || !callback || !flag) return;
            callback(QXHttpObject::initWihNSError(error), false);
        });
}

void QXAdvertisementProxy::handleStartData(const fnd::Value& reply, const StartDataCallback& callback) const {
    auto envelope = QXHttpObject::initWihResponseJson(reply);
    if (!envelope->isValid()) {
        NavigationAccess::toastInTheMiddle("请求广告数据无效");
        return;
    }
    auto startData = QXStartDataModel::modelWithDictionary(envelope->originalData);
    bool needDisplay = false;
    if (startData && startData->ad) needDisplay = checkNeedDispaly(startData->ad->startTime, startData->ad->endTime);
    envelope->setData(fnd::Value(startData));
    if (callback) callback(envelope, needDisplay);
}

void QXAdvertisementProxy::requsetAdInfoWithAdvertiseId(long long advertiseId, Callback callback) {
    JWHTTPSessionManager::sharedManager()->POST(
        kAdInfoPath, fnd::Dictionary{{"id", advertiseId}},
        [callback](const net::DataTaskPtr&, const fnd::Value& reply) {
            if (callback) callback(QXHttpObject::initWihResponseJson(reply));
        },
        [callback](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            if (callback) callback(QXHttpObject::initWihNSError(error));
        });
}

bool QXAdvertisementProxy::checkNeedDispaly(std::string_view start, std::string_view end) const {
    const auto now = static_cast<std::uint64_t>(std::floor(fnd::Date::now().since1970));
    const std::uint64_t from = QXSimpleAPI::dateTimeWithFormat(kWindowFormat, start);
    const std::uint64_t until = QXSimpleAPI::dateTimeWithFormat(kWindowFormat, end);
    return now >= from && until >= now;
}
