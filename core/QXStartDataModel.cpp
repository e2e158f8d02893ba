/*
 * Registers the start-data model class and maps a reply's dictionary onto a new instance.
 */
#include "core/QXStartDataModel.h"

#include "platform/foundation/ObjectMapping.h"

QD_REGISTER_CLASS(QXStartDataModel);

std::shared_ptr<QXStartDataModel> QXStartDataModel::modelWithDictionary(const fnd::Value& dictionary) {
    return fnd::mapping::objectWithKeyValues<QXStartDataModel>(dictionary);
}
