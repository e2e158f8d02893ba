// The older screens' view of the logged-in user's own record, read from the
// user-defaults dictionary "UserInfo" (the app info record's userInfo). Each
// field is the entry under its own name, nil when missing or null. There is
// no way back to a dictionary.
#pragma once

#include <boost/describe.hpp>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVUserInfo : public fnd::Object {
public:
    static std::shared_ptr<YVUserInfo> withDict(const fnd::Value& dictionary);
    // Every field from the entry of its name, through safeObjectForKey (nil when missing or null).
    void initWithDict(const fnd::Value& dictionary);

    fnd::Value userId;
    fnd::Value userName;
    fnd::Value password;
    fnd::Value thirdPartyId;
    fnd::Value thirdPartyType;
    fnd::Value iconName;
    fnd::Value sex;
    fnd::Value telphone;
    fnd::Value email;
    fnd::Value education;
    fnd::Value purpose;
    fnd::Value integration;
    fnd::Value createDateTime;
    fnd::Value isUpdate;
    fnd::Value status;
    fnd::Value background;
    fnd::Value remark;
    fnd::Value nickname;  // the display name
    fnd::Value versionNo;
    fnd::Value trade;
    fnd::Value deviceId;
    fnd::Value telphoneStatus;
    fnd::Value emailStatus;
    fnd::Value birthday;
    fnd::Value basicWorkExp;
    fnd::Value basicWorkYear;

    BOOST_DESCRIBE_CLASS(YVUserInfo, (fnd::Object),
                         (userId, userName, password, thirdPartyId, thirdPartyType, iconName, sex, telphone, email,
                          education, purpose, integration, createDateTime, isUpdate, status, background, remark,
                          nickname, versionNo, trade, deviceId, telphoneStatus, emailStatus, birthday, basicWorkExp,
                          basicWorkYear),
                         (), ())
};
