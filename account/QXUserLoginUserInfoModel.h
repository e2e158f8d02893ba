// The signed-in user's record from a login reply ("userInfo"). Every entry
// is optional (nil when the reply had none); texts as the server sent them,
// numbers as their decimal text, lists ("provinces") as they came.
#pragma once

#include "account/QXUserFields.h"
#include "core/QXJsonModel.h"

class QXUserLoginUserInfoModel : public QXJsonModel, public QXUserFields {
public:
    fnd::Value nickName;  // the display name
    fnd::Value account;
    fnd::Value type;  // "1" ordinary user, "2" teacher
    fnd::Value age;
    fnd::Value provinces;  // texts: the user's exam regions

    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXUserLoginUserInfoModel)
    BOOST_DESCRIBE_CLASS(QXUserLoginUserInfoModel, (QXJsonModel, QXUserFields),
                         (nickName, account, type, age, provinces), (), ())
};
