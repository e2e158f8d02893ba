/*
 * Parses the user record, then turns numbers into decimal text in its own described fields and,
 * through the cast, in the shared QXUserFields.
 */
#include "account/QXUserLoginUserInfoModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXUserLoginUserInfoModel);

bool QXUserLoginUserInfoModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    textfields::convertDescribedFields(*this, textfields::numberAsText);
    textfields::convertDescribedFields(static_cast<QXUserFields&>(*this), textfields::numberAsText);
    return true;
}
