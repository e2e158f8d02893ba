#include "account/QXUserLoginDataModel.h"

QD_REGISTER_CLASS(QXUserLoginDataModel);

bool QXUserLoginDataModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    userInfo = modelWithDictionary<QXUserLoginUserInfoModel>(dictionary["userInfo"]);
    userToken = modelWithDictionary<QXUserLoginTokenDataModel>(dictionary["userToken"]);
    return true;
}
