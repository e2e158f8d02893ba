// The session record: the "data" object of a login reply.
#pragma once

#include <memory>

#include "account/QXUserLoginTokenDataModel.h"
#include "account/QXUserLoginUserInfoModel.h"
#include "core/QXJsonModel.h"

class QXUserLoginDataModel : public QXJsonModel {
public:
    // Number of exam regions chosen, as decimal text; "0" sends a new user to the region choice.
    fnd::Value provinceCount;
    // Number of unread system messages, as decimal text.
    fnd::Value sysMsgCount;
    std::shared_ptr<QXUserLoginUserInfoModel> userInfo;
    std::shared_ptr<QXUserLoginTokenDataModel> userToken;

    // Also fills the two nested records from their dictionaries; numbers of
    // the flat entries become their decimal text.
    bool initWithDictionary(const fnd::Value& dictionary) override;

    QD_DESCRIBED_CODING(QXUserLoginDataModel)
    BOOST_DESCRIBE_CLASS(QXUserLoginDataModel, (QXJsonModel), (provinceCount, sysMsgCount, userInfo, userToken), (), ())
};
