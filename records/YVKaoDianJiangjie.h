// One exam-point lesson as the lesson screens and the favourites read it from
// their replies. Every field keeps the reply's value (text or number); the
// reply key "id" lands in `id1`. The note and favourite records are always
// made, with every field nil when the reply has none.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "questions/records/YVNote.h"
#include "questions/records/YVRemember.h"

class YVKaoDianJiangjie : public fnd::Object {
public:
    static std::shared_ptr<YVKaoDianJiangjie> withDict(const fnd::Value& dictionary);
    // Reads "title", "content", "categoryId", "name", "createTime", "note",
    // "id", "categoryQuestionCount", "remember", in that order.
    void initWithDict(const fnd::Value& dictionary);

    // The candidate has written a note on the lesson (a non-empty text).
    bool hasNote() const { return note && note->hasNote(); }
    // The lesson is one of the candidate's favourites.
    bool isFavourite() const { return remember && remember->isFavourite(); }

    // What the server's answer to a change of the lesson's favourite or note
    // left, taken into `remember` and `note`.
    void takeChange(const YVStudyRecordChange& change);

    // The fields as the lesson screens show and send them: a text as it is,
    // a number as its decimal text, anything else (nil, null) the empty text.
    std::string idText() const;
    std::string nameText() const;
    std::string contentText() const;
    std::string categoryIdText() const;
    std::string noteText() const;
    std::string noteIdText() const;
    std::string rememberIdText() const;

    fnd::Value title;
    fnd::Value content;
    fnd::Value categoryId;
    fnd::Value name;
    fnd::Value createTime;
    std::shared_ptr<YVNote> note = std::make_shared<YVNote>();
    fnd::Value id1;
    fnd::Value categoryQuestionCount;
    std::shared_ptr<YVRemember> remember = std::make_shared<YVRemember>();
};
