// The favourite button's request ("remember/addOrCancelReme") of the screens
// that show one question or one exam-point lesson, with the one rule they
// share: while a request is out, another tap sends nothing (a second add
// was refused by the server or filed the item twice).
//
// An add names the item by its kind ("typ" "0" a question, "1" a lesson,
// the id as "questionId" or "resolveId") with an empty "favoriteId" (the
// default folder); a cancel always names the item as "questionId" and the
// favourite record as "id". What the reply does is the screen's.
#pragma once

#include <functional>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Value.h"

class YVRecordFavourite : public fnd::Object {
public:
    static constexpr const char* kQuestionTyp = "0";
    static constexpr const char* kLessonTyp = "1";

    struct Item {
        // "0" a question, "1" an exam-point lesson.
        std::string typ;
        std::string itemId;
        std::string moduleId;
        // The favourite record's id: "" adds, anything else cancels.
        std::string rememberId;
    };

    // The request's "data" object, keys in a fixed order.
    static fnd::Value parametersFor(const Item& item);

    // Sends the add or cancel unless one is out; the callback gets the
    // answer (a refusal and a transport failure included) once the request
    // is no longer out. False when nothing was sent.
    bool send(const Item& item, std::function<void(const ServerAnswer&)> done);
    // The same with a callback that runs only while its owner lives.
    template <fnd::OwnerPointer P, class F>
    bool send(const Item& item, const P& owner, F callback) {
        return send(item, fnd::bindToOwner<const ServerAnswer&>(owner, std::move(callback)));
    }

    bool isInFlight() const { return inFlight_; }

    // Whether the server accepted; a refusal shows the server's "respDesc"
    // as an error, a transport failure (logged already) shows nothing.
    static bool accepted(const ServerAnswer& answer);

private:
    void answered(const std::function<void(const ServerAnswer&)>& done, const ServerAnswer& answer);

    bool inFlight_ = false;
};
