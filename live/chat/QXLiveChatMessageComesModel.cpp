/*
 * Builds a chat message from a parsed object, or from its JSON text, through fnd::mapping. It then
 * records whether a sender id was present and cuts the shown texts to kMostShownUnits.
 */
#include "live/chat/QXLiveChatMessageComesModel.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/ObjectMapping.h"
#include "platform/foundation/Text.h"

QD_REGISTER_CLASS(QXLiveChatMessageComesModel);

std::shared_ptr<QXLiveChatMessageComesModel> QXLiveChatMessageComesModel::objectWithKeyValues(
    const fnd::Value& dictionary) {
    auto message = fnd::mapping::objectWithKeyValues<QXLiveChatMessageComesModel>(dictionary);
    if (!message) return nullptr;
    const fnd::Value& sender = dictionary["fromUserId"];
    // A sender counts when the key is present and not null, even when it holds an empty text or a
    // number.
    message->hasFromUserId_ = !sender.isNil() && !sender.isNull();
    // Only the content and the two names are cut; the icon and type texts stay whole.
    for (std::string* shown : {&message->content, &message->fromNickName, &message->nickname})
        *shown = fnd::text::truncatedWithEllipsis(*shown, kMostShownUnits);
    return message;
}

std::shared_ptr<QXLiveChatMessageComesModel> QXLiveChatMessageComesModel::objectWithJSONText(std::string_view text) {
    return objectWithKeyValues(fnd::json::parse(text));
}
