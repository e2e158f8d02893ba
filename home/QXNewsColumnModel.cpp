/*
 * Fills a news column through QXJsonModel, then converts its described fields with
 * textfields::onlyText.
 */
#include "home/QXNewsColumnModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXNewsColumnModel);

bool QXNewsColumnModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    textfields::convertDescribedFields(*this, textfields::onlyText);
    return true;
}
