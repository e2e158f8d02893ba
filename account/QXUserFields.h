// The fields every record of a user carries, described once for the three
// records made from them: the signed-in user's record from a login reply
// (QXUserLoginUserInfoModel), another user's public record inside replies
// (QXUserModel) and the older screens' view of the stored record
// (YVUserInfo). Each record adds what is its own (the display name under
// its key, the avatar, the regions) and reads the entries by its own rule;
// a field added here reaches all three, archives and mapping included.
#pragma once

#include <boost/describe.hpp>

#include "platform/foundation/Value.h"

struct QXUserFields {
    fnd::Value userId;
    fnd::Value userName;
    fnd::Value password;  // not used by the client
    fnd::Value thirdPartyId;
    fnd::Value thirdPartyType;
    fnd::Value iconName;
    fnd::Value sex;  // "1" male, "2" female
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
    fnd::Value versionNo;
    fnd::Value trade;
    fnd::Value deviceId;
    fnd::Value telphoneStatus;
    fnd::Value emailStatus;
    fnd::Value birthday;  // "yyyy-MM-dd"
    fnd::Value basicWorkExp;
    fnd::Value basicWorkYear;

    BOOST_DESCRIBE_CLASS(QXUserFields, (),
                         (userId, userName, password, thirdPartyId, thirdPartyType, iconName, sex, telphone, email,
                          education, purpose, integration, createDateTime, isUpdate, status, background, remark,
                          versionNo, trade, deviceId, telphoneStatus, emailStatus, birthday, basicWorkExp,
                          basicWorkYear),
                         (), ())
};
