/*
 * Fills the described fields from a dictionary through a coder built on it, and encodes them back
 * into a dictionary.
 */
#include "core/QXJsonModel.h"

QD_REGISTER_CLASS(QXJsonModel);

bool QXJsonModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    initWithCoder(fnd::Coder(dictionary.dictionary()));
    return true;
}

fnd::Dictionary QXJsonModel::toDictionary() const {
    fnd::Coder coder;
    encodeWithCoder(coder);
    return coder.entries();
}
