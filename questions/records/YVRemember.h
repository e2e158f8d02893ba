// The user's favourite entry for a question or lesson, as the question
// records embed it. Every field keeps the reply's value (text or number); the
// reply key "id" lands in `id1`. A record built from nothing has every field
// nil and reads as "not a favourite".
#pragma once

#include <memory>

#include "core/YVStudyRecordChange.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVRemember : public fnd::Object {
public:
    static std::shared_ptr<YVRemember> withDict(const fnd::Value& dictionary);
    // Reads "id", "createTime", "favorite", "userId", "questionId",
    // "favoriteId", "moduleId", "typ", "resolveId".
    void initWithDict(const fnd::Value& dictionary);
    // Those 9 keys ("id" from `id1`); nil fields are left out.
    fnd::Value dicFromYVRemember() const;

    // The item is a favourite when the entry's id has an integer value other than 0.
    bool isFavourite() const { return id1.integerValue() != 0; }

    // What the server's answer to a favourite left: filed under the answer's
    // id, cancelled, or perhaps stale (changes of the note leave it as it is).
    void takeChange(const YVStudyRecordChange& change);

    // The server may hold otherwise than this record says: a change was
    // refused or got no answer, or an add's answer named no id. The next
    // favourite tap reads the item first. A record read from a reply is sure.
    bool mayBeStale = false;

    fnd::Value id1;
    fnd::Value createTime;
    fnd::Value favorite;
    fnd::Value userId;
    fnd::Value questionId;
    fnd::Value favoriteId;
    fnd::Value moduleId;
    fnd::Value typ;
    fnd::Value resolveId;
};
