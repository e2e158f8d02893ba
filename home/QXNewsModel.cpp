/*
 * Fills a news row through QXJsonModel, then converts its described fields with
 * textfields::onlyText.
 */
#include "home/QXNewsModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXNewsModel);

bool QXNewsModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!QXJsonModel::initWithDictionary(dictionary)) return false;
    textfields::convertDescribedFields(*this, textfields::onlyText);
    return true;
}
