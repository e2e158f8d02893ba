// The signed-in user's record from a login reply ("userInfo"). Every entry
// is optional (nil when the reply had none); texts as the server sent them,
// numbers as their decimal text, lists ("provinces") as they came.
#pragma once

#include "core/QXJsonModel.h"

class QXUserLoginUserInfoModel : public QXJsonModel {
public:
    fnd::Value userId;
    fnd::Value userName;
    fnd::Value password;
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
    fnd::Value nickName;
    fnd::Value versionNo;
    fnd::Value trade;
    fnd::Value deviceId;
    fnd::Value telphoneStatus;
    fnd::Value emailStatus;
    fnd::Value birthday;  // "yyyy-MM-dd"
    fnd::Value basicWorkExp;
    fnd::Value basicWorkYear;
    fnd::Value account;
    fnd::Value type;  // "1" ordinary user, "2" teacher
    fnd::Value age;
    fnd::Value provinces;  // texts: the user's exam regions

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXUserLoginUserInfoModel)
    BOOST_DESCRIBE_CLASS(QXUserLoginUserInfoModel, (QXJsonModel),
                         (userId, userName, password, thirdPartyId, thirdPartyType, iconName, sex, telphone, email,
                          education, purpose, integration, createDateTime, isUpdate, status, background, remark,
                          nickName, versionNo, trade, deviceId, telphoneStatus, emailStatus, birthday, basicWorkExp,
                          basicWorkYear, account, type, age, provinces),
                         (), ())
};
