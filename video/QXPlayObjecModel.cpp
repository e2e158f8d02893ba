/*
 * Fills a play source's vtype and vurl as text from a server dictionary; a non-dictionary fails.
 */
#include "video/QXPlayObjecModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXPlayObjecModel);

bool QXPlayObjecModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    textfields::fillDescribedFields(*this, dictionary, textfields::onlyText);
    return true;
}
