/*
 * Fills the banner's fields from a dictionary, keeping each entry only as text.
 */
#include "core/QXKvAdModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXKvAdModel);

bool QXKvAdModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    textfields::fillDescribedFields(*this, dictionary, textfields::onlyText);
    return true;
}
