// The candidate's note on a question or an analysis; a non-empty `note` means there is one.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "core/YVStudyRecordChange.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockNoteModel;
using QXOnlineMockNoteModelPtr = std::shared_ptr<QXOnlineMockNoteModel>;

class QXOnlineMockNoteModel : public QXJsonModel {
public:
    long long id = 0;
    long long moduleId = 0;
    long long typ = 0;
    long long questionId = 0;
    long long resolveId = 0;
    std::string note;
    std::string createTime;

    // The server may hold otherwise than the record says: a save refused
    // or unanswered, or a new note whose answer named no id (saved without
    // it, the next note would be a second one). The next 笔记 reads the item
    // first. A record read from a reply is sure.
    bool mayBeStale() const { return stale; }

    // What the server's answer to a note's save left, taken into the item's
    // record: the text sent, with its id when known, or perhaps stale (a
    // record that says so, kept as it was otherwise). Changes of the
    // favourite leave it as it is.
    static void takeChange(QXOnlineMockNoteModelPtr& record, const YVStudyRecordChange& change);
    static bool hasNote(const QXOnlineMockNoteModelPtr& record) { return record && !record->note.empty(); }
    static bool mayBeStale(const QXOnlineMockNoteModelPtr& record) { return record && record->mayBeStale(); }

    QD_MOCK_RECORD(QXOnlineMockNoteModel)
    // The flag is protected: archived with the hall's paper, never read from a reply.
    BOOST_DESCRIBE_CLASS(QXOnlineMockNoteModel, (QXJsonModel),
                         (id, moduleId, typ, questionId, resolveId, note, createTime), (stale), ())

protected:
    bool stale = false;
};
