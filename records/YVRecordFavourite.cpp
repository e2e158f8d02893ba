/*
 * Sends the favourite add-or-cancel request, one at a time, and judges the reply. `send` raises
 * the in-flight flag before the request goes, and `answered` lowers it before the caller's
 * callback runs. `parametersFor` picks the cancel form when a favourite record id is present and
 * the add form otherwise.
 */
#include "records/YVRecordFavourite.h"

#include <utility>

#include "core/ServerRequest.h"
#include "platform/ui/StatusHUD.h"

fnd::Value YVRecordFavourite::parametersFor(const Item& item) {
    // The cancel form names the item as "questionId" even for a lesson.
    if (!item.rememberId.empty()) {
        return fnd::Dictionary{
            {"typ", item.typ}, {"questionId", item.itemId}, {"moduleId", item.moduleId}, {"id", item.rememberId}};
    }
    // For typ "1" the add sends "resolveId"; any other typ sends "questionId".
    const char* idKey = item.typ == kLessonTyp ? "resolveId" : "questionId";
    return fnd::Dictionary{{"typ", item.typ}, {idKey, item.itemId}, {"moduleId", item.moduleId}, {"favoriteId", ""}};
}

bool YVRecordFavourite::send(const Item& item, std::function<void(const ServerAnswer&)> done) {
    // A refused send makes no request, and its callback never runs.
    if (inFlight_) return false;
    inFlight_ = true;
    ServerRequest{"remember/addOrCancelReme", parametersFor(item), ServerRequest::Road::OldStyle}.send(
        this, [this, done = std::move(done)](const ServerAnswer& answer) { answered(done, answer); });
    return true;
}

void YVRecordFavourite::answered(const std::function<void(const ServerAnswer&)>& done, const ServerAnswer& answer) {
    // Cleared before the callback, so the callback itself may send again.
    inFlight_ = false;
    if (done) done(answer);
}

bool YVRecordFavourite::accepted(const ServerAnswer& answer) {
    if (answer) return true;
    // Only a reply from the server shows its description.
    if (hasReply(answer)) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    return false;
}
