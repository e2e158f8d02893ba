// The public record of a user as the server sends it inside other replies:
// the author of a comment, the teacher of a live course or lesson, a user of
// a video channel. Every field is optional text under the key of its own name
// (nil when absent); numbers the server sends are read as their text.
#pragma once

#include "core/QXJsonModel.h"

class QXUserModel : public QXJsonModel {
public:
    fnd::Value userName;
    fnd::Value password;  // not used by the client
    fnd::Value userId;
    fnd::Value nickName;  // the display name the rows and views show
    fnd::Value headUrl;   // avatar picture address
    fnd::Value background;
    fnd::Value sex;  // "1" male, "2" female
    fnd::Value intro;
    fnd::Value type;  // "1" ordinary user, "2" teacher
    fnd::Value thirdPartyId;
    fnd::Value thirdPartyType;
    fnd::Value iconName;
    fnd::Value telphone;
    fnd::Value email;
    fnd::Value education;
    fnd::Value purpose;
    fnd::Value integration;
    fnd::Value createDateTime;
    fnd::Value isUpdate;
    fnd::Value status;
    fnd::Value remark;
    fnd::Value nickname;  // a display name under the lower-case key
    fnd::Value versionNo;
    fnd::Value trade;
    fnd::Value deviceId;
    fnd::Value telphoneStatus;
    fnd::Value emailStatus;
    fnd::Value birthday;
    fnd::Value basicWorkExp;
    fnd::Value basicWorkYear;

    // Reads the entries as text: a number becomes its decimal text, anything
    // that is neither text nor number (null, objects, lists) is left out.
    bool initWithDictionary(const fnd::Value& dictionary) override;

    // "男" for sex "1", "女" for "2", else nil.
    fnd::Value sexName() const;
    // "普通用户" for type "1", "老师" for "2", else nil.
    fnd::Value typeName() const;

    QD_DESCRIBED_CODING(QXUserModel)
    BOOST_DESCRIBE_CLASS(QXUserModel, (QXJsonModel),
                         (userName, password, userId, nickName, headUrl, background, sex, intro, type, thirdPartyId,
                          thirdPartyType, iconName, telphone, email, education, purpose, integration, createDateTime,
                          isUpdate, status, remark, nickname, versionNo, trade, deviceId, telphoneStatus, emailStatus,
                          birthday, basicWorkExp, basicWorkYear),
                         (), ())
};
