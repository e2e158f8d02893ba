#include "live/chat/QXLiveChatMessageComesModel.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapping.h"

QD_REGISTER_CLASS(QXLiveChatMessageComesModel);

std::shared_ptr<QXLiveChatMessageComesModel> QXLiveChatMessageComesModel::objectWithKeyValues(
    const fnd::Value& dictionary) {
    auto message = fnd::mapping::objectWithKeyValues<QXLiveChatMessageComesModel>(dictionary);
    if (!message) return nullptr;
    const fnd::Value& sender = dictionary["fromUserId"];
    message->hasFromUserId_ = !sender.isNil() && !sender.isNull();
    return message;
}

std::shared_ptr<QXLiveChatMessageComesModel> QXLiveChatMessageComesModel::objectWithJSONText(std::string_view text) {
    return objectWithKeyValues(fnd::json::parse(text));
}
