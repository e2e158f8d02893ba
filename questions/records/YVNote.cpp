/*
 * Reads and writes the note record through one key table, so the keys read and the keys written
 * are the same eleven. takeChange applies the server's answer to a note save and keeps mayBeStale
 * in step with it.
 */
#include "questions/records/YVNote.h"

#include "questions/records/PlainRecordFields.h"

QD_REGISTER_CLASS(YVNote);

namespace {

// One table for both directions is what makes dicFromYVNote read back as the same record.
const plainrecord::Field<YVNote> kFields[] = {
    {"id", &YVNote::id1},
    {"doTime", &YVNote::doTime},
    {"note", &YVNote::note},
    {"userId", &YVNote::userId},
    {"questionId", &YVNote::questionId},
    {"createTime", &YVNote::createTime},
    {"isRight", &YVNote::isRight},
    {"typ", &YVNote::typ},
    {"userChoice", &YVNote::userChoice},
    {"resolveId", &YVNote::resolveId},
    {"moduleId", &YVNote::moduleId},
};

}  // namespace

std::shared_ptr<YVNote> YVNote::withDict(const fnd::Value& dictionary) {
    auto note = std::make_shared<YVNote>();
    note->initWithDict(dictionary);
    return note;
}

void YVNote::initWithDict(const fnd::Value& dictionary) { plainrecord::readFields<YVNote>(*this, dictionary, kFields); }

fnd::Value YVNote::dicFromYVNote() const {
    fnd::Dictionary out;
    plainrecord::writeFields<YVNote>(*this, out, kFields);
    return out;
}

// A number counts as a note; nil or an empty text does not.
bool YVNote::hasNote() const { return note.isText() ? !note.text().empty() : note.isNumber(); }

void YVNote::takeChange(const YVStudyRecordChange& change) {
    using Kind = YVStudyRecordChange::Kind;
    switch (change.kind) {
    case Kind::NoteSaved:
        note = fnd::Value(change.note);
        // A save whose answer has no id keeps the old id1 and marks the record stale, because a
        // further save without an id would write a second note; an answer with an id clears the
        // mark.
        if (!change.id.empty()) id1 = fnd::Value(change.id);
        mayBeStale = change.id.empty();
        return;
    case Kind::NoteMayBeStale: mayBeStale = true; return;
    // Favourite outcomes leave the note as it is.
    case Kind::Filed:
    case Kind::Cancelled:
    case Kind::FavouriteMayBeStale: return;
    }
}
