// The answers of a practice run not yet accepted by the server: at most one
// record per question (the latest; compared by the integer value of
// "questionId"), in the order of their last answering.
//
// A post takes a snapshot of the list; when the server accepts it, only the
// records of that snapshot leave the list, so an answer recorded while the
// post was on its way stays, and so does a question answered again since
// (its newer record was not sent).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/foundation/Value.h"

class YVPracticePendingAnswers {
public:
    // One record as it was when a snapshot was taken.
    struct Entry {
        fnd::Value record;
        std::uint64_t serial = 0;  // which answering of the question this is
    };
    using Snapshot = std::vector<Entry>;

    // Adds the record, replacing (and moving to the end) an earlier one of the same question.
    void record(const fnd::Value& record);
    // Everything pending now, in order; the snapshot does not change with the list.
    Snapshot snapshot() const { return entries_; }
    // Removes the records of the snapshot that have not been answered again since.
    void removeSent(const Snapshot& sent);
    // Gives everything up.
    void clear() { entries_.clear(); }

    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The pending records, in order.
    fnd::Value records() const;

private:
    Snapshot entries_;
    std::uint64_t nextSerial_ = 1;
};
