// The start data and the launch advertisement of the newer home screen.
// Registered on the facade as "QXAdvertisementProxy".
//
// `requestSystemStartDataInfoWithCallback` posts "system/startData"
// ({"platform": 2, "versionNo": 28, "channelNo": "1"}). A valid reply reaches
// the callback: the envelope's `originalData` is the reply's "data", its
// `data` the QXStartDataModel mapped from it, and `needDisplayAd` says
// whether the advertisement's display window holds the present second. An
// invalid reply shows the toast "请求广告数据无效" and calls nothing; a
// transport failure calls back (with the error's envelope) only when `flag`
// asks for it. Replies that arrive after the proxy is gone do nothing.
//
// `requsetAdInfoWithAdvertiseId` posts "system/startData" with {"id": n}
// for one advertisement and always hands the outcome on as an envelope.
//
// `checkNeedDispaly`: both ends of the window are included; each end is read
// as a local "yyyy-MM-dd HH:mm:ss" text (an unreadable one counts as 0).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/QXHttpObject.h"
#include "platform/mvc/Proxy.h"

class QXAdvertisementProxy : public mvc::Proxy {
public:
    using StartDataCallback = std::function<void(const std::shared_ptr<QXHttpObject>& envelope, bool needDisplayAd)>;
    using Callback = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    void requestSystemStartDataInfoWithCallback(StartDataCallback callback, bool flag);
    void requsetAdInfoWithAdvertiseId(long long advertiseId, Callback callback);
    [[nodiscard]] bool checkNeedDispaly(std::string_view start, std::string_view end) const;

private:
    void handleStartData(const ServerAnswer& answer, const StartDataCallback& callback) const;
};
