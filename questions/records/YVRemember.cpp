/*
 * Reads and writes the favourite record through one nine-key table and applies the server's answer
 * to a favourite change. A filing stores the new id, a cancel empties every field, and an unclear
 * outcome sets mayBeStale so that the next tap reads the item first.
 */
#include "questions/records/YVRemember.h"

#include "questions/records/PlainRecordFields.h"

QD_REGISTER_CLASS(YVRemember);

namespace {

const plainrecord::Field<YVRemember> kFields[] = {
    {"id", &YVRemember::id1},
    {"createTime", &YVRemember::createTime},
    {"favorite", &YVRemember::favorite},
    {"userId", &YVRemember::userId},
    {"questionId", &YVRemember::questionId},
    {"favoriteId", &YVRemember::favoriteId},
    {"moduleId", &YVRemember::moduleId},
    {"typ", &YVRemember::typ},
    {"resolveId", &YVRemember::resolveId},
};

}  // namespace

std::shared_ptr<YVRemember> YVRemember::withDict(const fnd::Value& dictionary) {
    auto remember = std::make_shared<YVRemember>();
    remember->initWithDict(dictionary);
    return remember;
}

void YVRemember::initWithDict(const fnd::Value& dictionary) {
    plainrecord::readFields<YVRemember>(*this, dictionary, kFields);
}

fnd::Value YVRemember::dicFromYVRemember() const {
    fnd::Dictionary out;
    plainrecord::writeFields<YVRemember>(*this, out, kFields);
    return out;
}

void YVRemember::takeChange(const YVStudyRecordChange& change) {
    using Kind = YVStudyRecordChange::Kind;
    switch (change.kind) {
    case Kind::Filed:
        // Without the new id the cancel could not name it: read it first.
        if (change.id.empty()) {
            mayBeStale = true;
            return;
        }
        // The new id makes isFavourite true and lets a later cancel name the entry.
        id1 = fnd::Value(change.id);
        mayBeStale = false;
        return;
    case Kind::Cancelled:
        // Re-reading all nine fields from an empty value leaves none of them holding the cancelled
        // entry's data, so id1 no longer gives a non-zero integer and isFavourite turns false.
        initWithDict(fnd::Value());
        mayBeStale = false;
        return;
    // Marks only the flag; the fields keep their last known values until the item is read again.
    case Kind::FavouriteMayBeStale: mayBeStale = true; return;
    case Kind::NoteSaved:
    // Note outcomes leave the favourite as it is.
    case Kind::NoteMayBeStale: return;
    }
}
