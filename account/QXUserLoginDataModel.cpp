/*
 * Parses the session record, turns the flat numeric entries such as the counts into decimal text,
 * then builds userInfo and userToken from their own dictionaries.
 */
#include "account/QXUserLoginDataModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXUserLoginDataModel);

bool QXUserLoginDataModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    textfields::convertDescribedFields(*this, textfields::numberAsText);
    userInfo = modelWithDictionary<QXUserLoginUserInfoModel>(dictionary["userInfo"]);
    userToken = modelWithDictionary<QXUserLoginTokenDataModel>(dictionary["userToken"]);
    return true;
}
