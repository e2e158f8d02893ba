/*
 * Builds a user-centre record from a reply dictionary, filling each described field as text only.
 * A value that is not a dictionary yields null.
 */
#include "account/QXUserCenterInfoModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXUserCenterInfoModel);

std::shared_ptr<QXUserCenterInfoModel> QXUserCenterInfoModel::modelWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto model = std::make_shared<QXUserCenterInfoModel>();
    textfields::fillDescribedFields(*model, dictionary, textfields::onlyText);
    return model;
}
