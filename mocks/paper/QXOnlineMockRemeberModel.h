// A favourite of a question or an analysis; the cancel request needs its
// `id`, except on the mock bars, which cancel by the item.
#pragma once

#include <memory>
#include <string>

#include "core/QXJsonModel.h"
#include "core/YVStudyRecordChange.h"
#include "mocks/paper/QXOnlineMockMapping.h"

class QXOnlineMockRemeberModel;
using QXOnlineMockRemeberModelPtr = std::shared_ptr<QXOnlineMockRemeberModel>;

class QXOnlineMockRemeberModel : public QXJsonModel {
public:
    std::string id;
    std::string favoriteId;  // the folder
    std::string resolveId;
    std::string moduleId;
    std::string favorite;

    // A favourite: an id that reads as a number other than 0, or an add
    // the server accepted without naming the new record ("remember/add"
    // answers no id; the mock bars cancel by the item, so none is needed).
    bool isFavourite() const;
    // The server may hold otherwise than the record says (a favourite
    // refused or unanswered, and the item not read since): the next 收藏
    // reads the item first. A record read from a reply is sure.
    bool mayBeStale() const { return stale; }

    // What the server's answer to a favourite of the item left, taken into
    // the item's record: filed (under the answer's id when it gave one),
    // gone (no record), or perhaps stale (a record that says so, kept as it
    // was otherwise). Changes of the note leave it as it is.
    static void takeChange(QXOnlineMockRemeberModelPtr& record, const YVStudyRecordChange& change);
    static bool isFavourite(const QXOnlineMockRemeberModelPtr& record) { return record && record->isFavourite(); }
    static bool mayBeStale(const QXOnlineMockRemeberModelPtr& record) { return record && record->mayBeStale(); }

    QD_MOCK_RECORD(QXOnlineMockRemeberModel)
    // The flags are protected: archived with the hall's paper, never read from a reply.
    BOOST_DESCRIBE_CLASS(QXOnlineMockRemeberModel, (QXJsonModel), (id, favoriteId, resolveId, moduleId, favorite),
                         (filedWithoutId, stale), ())

protected:
    bool filedWithoutId = false;
    bool stale = false;
};
