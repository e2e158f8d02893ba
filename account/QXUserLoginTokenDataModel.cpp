/*
 * Accepts a token only when time, token, uid, sign and rm are all present, and checks this before
 * the base parse.
 */
#include "account/QXUserLoginTokenDataModel.h"

QD_REGISTER_CLASS(QXUserLoginTokenDataModel);

bool QXUserLoginTokenDataModel::initWithDictionary(const fnd::Value& dictionary) {
    for (const char* key : {"time", "token", "uid", "sign", "rm"}) {
        if (dictionary.safeObjectForKey(key).isNil()) return false;
    }
    return QXJsonModel::initWithDictionary(dictionary);
}
