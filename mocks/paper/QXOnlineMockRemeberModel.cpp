/*
 * Derives whether a favourite record counts and applies the server's answer to a favourite request
 * onto the caller's record pointer. Depending on the answer, the record is replaced, cleared or
 * flagged, and note changes leave it as it was.
 */
#include "mocks/paper/QXOnlineMockRemeberModel.h"

#include "platform/foundation/Value.h"

QD_REGISTER_CLASS(QXOnlineMockRemeberModel);

// A record filed with an empty id still counts; otherwise the id must read as a nonzero integer,
// so "0" does not count.
bool QXOnlineMockRemeberModel::isFavourite() const { return filedWithoutId || fnd::Value(id).integerValue() != 0; }

void QXOnlineMockRemeberModel::takeChange(QXOnlineMockRemeberModelPtr& record, const YVStudyRecordChange& change) {
    using Kind = YVStudyRecordChange::Kind;
    switch (change.kind) {
    case Kind::Filed: {
        auto filed = std::make_shared<QXOnlineMockRemeberModel>();
        filed->id = change.id;
        // Remembered so that isFavourite holds even though the id is empty.
        filed->filedWithoutId = change.id.empty();
        record = std::move(filed);
        return;
    }
    case Kind::Cancelled: record = nullptr; return;
    case Kind::FavouriteMayBeStale:
        // Kept as it was, only marked: without a record, one that is no favourite.
        if (!record) record = std::make_shared<QXOnlineMockRemeberModel>();
        record->stale = true;
        return;
    case Kind::NoteSaved:
    case Kind::NoteMayBeStale: return;
    }
}
