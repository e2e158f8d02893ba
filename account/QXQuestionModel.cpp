#include "account/QXQuestionModel.h"

#include "core/TextFields.h"

QD_REGISTER_CLASS(QXQuestionModel);

std::shared_ptr<QXQuestionModel> QXQuestionModel::modelWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    auto model = std::make_shared<QXQuestionModel>();
    textfields::fillDescribedFields(*model, dictionary, textfields::onlyText);
    return model;
}
