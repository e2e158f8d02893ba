// The social-share service adapter: sets the share and analytics services up
// at launch and shares a link to one platform chosen by share type.
// Registered on the facade under its class name.
//
// Share types (what the share picker reports):
//   1 QQ friends "qq", 2 WeChat friends "wxsession", 3 Sina Weibo "sina"
//   (its text is the link), 4 Qzone "qzone", 5 WeChat Moments "wxtimeline";
//   any other type shares nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/mvc/Proxy.h"
#include "platform/services/ServiceResponse.h"

namespace ui {
class Image;
class ViewController;
}  // namespace ui

class QXUMSocialProxy : public mvc::Proxy {
public:
    using Callback = std::function<void(const services::ServiceResponse&)>;
    using Screen = std::shared_ptr<ui::ViewController>;
    using Picture = std::shared_ptr<ui::Image>;

    // Gives the share service its key and platform registrations (ids, keys
    // and URLs from the "share" settings) and starts the analytics service.
    virtual void UMSocialSetUpAppKey(const std::string& appKey);
    // Hands a returning URL to the share service; its answer.
    virtual bool handleOpenURL(const std::string& url);

    virtual void UMShareWithType(long type, const Screen& presentedVc, const std::string& url, const std::string& title,
                                 const Picture& image, const std::string& content);
    // Shows "分享成功！" or "分享失败！" when the service answers, then calls
    // the callback with the service's response.
    virtual void UMShareWithTypeWithCallback(long type, const Screen& presentedVc, const std::string& url,
                                             const std::string& title, const Picture& image, std::string content,
                                             Callback callback);

    // The share service's platform name for a share type; empty for none.
    static std::string platformNameForShareType(long type);
};
