// The user's note on a question or lesson, as the question records embed it.
// Every field keeps the reply's value (text or number); the reply key "id"
// lands in `id1`. A record built from nothing has every field nil.
//
// The note and favourite records live beside the question record that embeds
// them: the practice screens below the study records need them.
#pragma once

#include <memory>

#include "core/YVStudyRecordChange.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVNote : public fnd::Object {
public:
    static std::shared_ptr<YVNote> withDict(const fnd::Value& dictionary);
    // Reads "id", "doTime", "note", "userId", "questionId", "createTime",
    // "isRight", "typ", "userChoice", "resolveId", "moduleId".
    void initWithDict(const fnd::Value& dictionary);
    // Those 11 keys ("id" from `id1`); nil fields are left out.
    fnd::Value dicFromYVNote() const;

    // Whether the candidate has written a note (a non-empty text).
    bool hasNote() const;

    // What the server's answer to a note's save left: the text sent, with
    // its id when known, or perhaps stale (favourite changes leave it as it is).
    void takeChange(const YVStudyRecordChange& change);

    // The server may hold otherwise than this record says: a save was
    // refused or got no answer, or a new note's answer named no id (a save
    // without it would write a second note). The next note tap reads the
    // item first. A record read from a reply is sure.
    bool mayBeStale = false;

    fnd::Value id1;
    fnd::Value doTime;
    fnd::Value note;
    fnd::Value userId;
    fnd::Value questionId;
    fnd::Value createTime;
    fnd::Value isRight;
    fnd::Value typ;
    fnd::Value userChoice;
    fnd::Value resolveId;
    fnd::Value moduleId;
};
