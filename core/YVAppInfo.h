// The older screens' view of who is logged in and of a few application
// switches. It holds nothing itself: every getter reads the user defaults
// when it is called, so it always shows what login, logout and the settings
// last stored under the flat keys. An empty `userId` means nobody is logged in.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

class YVAppInfo : public fnd::Object {
public:
    // The shared instance, made on first use (UI thread only).
    static std::shared_ptr<YVAppInfo> appInfo();

    // The stored value as it was stored (text or number), "" when absent.
    fnd::Value userId() const;                      // "UserID"
    fnd::Value username() const;                    // "UserName"
    fnd::Value provinceCount() const;               // "ProvinceCount"
    fnd::Value sysMsgCount() const;                 // "SysMsgCount"
    fnd::Value status() const;                      // "ISEnableQQWX": whether social logins are offered
    fnd::Value isEnableChooseCollectField() const;  // "ISEnableChooseCollectField"
    fnd::Value userPassword() const;                // "UserPassWorld": nothing writes it
    // The stored value, nothing when absent.
    fnd::Value userInfo() const;   // "UserInfo"
    fnd::Value provinces() const;  // "Provinces"

    // Store and synchronise.
    void setProvinces(const fnd::Value& provinces);
    void setStatus(const fnd::Value& status);

    // Milliseconds since 1970 (anything with a number value) as local "yyyy-MM-dd".
    std::string date(const fnd::Value& milliseconds) const;

    // The display size of a picture inside a question, within the 300 × 120
    // box the pages keep for it: pictures more than 2.5 times as wide as high
    // take the width 300, others the height 120, the other side keeping the
    // proportions, rounded to single precision. No picture, or one without
    // area, gets the box itself.
    ui::Size sizeWithImage(const ui::ImagePtr& image) const;
    static ui::Size sizeForImageSize(ui::Size imageSize);
};
