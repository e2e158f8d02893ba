/*
 * Folds what a note's save left into a question's note record, and makes the record when there is
 * none.
 */
#include "mocks/paper/QXOnlineMockNoteModel.h"

#include "platform/foundation/Value.h"

QD_REGISTER_CLASS(QXOnlineMockNoteModel);

void QXOnlineMockNoteModel::takeChange(QXOnlineMockNoteModelPtr& record, const YVStudyRecordChange& change) {
    using Kind = YVStudyRecordChange::Kind;
    switch (change.kind) {
    case Kind::NoteSaved:
        if (!record) record = std::make_shared<QXOnlineMockNoteModel>();
        record->note = change.note;
        record->id = fnd::Value(change.id).integerValue();
        // A save whose answer named no id leaves the record stale, so the next note reads the item
        // first.
        record->stale = change.id.empty();
        return;
    case Kind::NoteMayBeStale:
        // Kept as it was, only marked: without a record, one that holds no note.
        if (!record) record = std::make_shared<QXOnlineMockNoteModel>();
        record->stale = true;
        return;
    case Kind::Filed:
    case Kind::Cancelled:
    // Changes of the favourite leave the note record untouched.
    case Kind::FavouriteMayBeStale: return;
    }
}
