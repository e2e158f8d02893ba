/*
 * Keeps one record per question, each stamped with a rising serial, and drops only records whose
 * serial appears in a sent snapshot, so answers given during a post survive its acceptance.
 */
#include "practice/drill/YVPracticePendingAnswers.h"

#include <algorithm>

namespace {

long long questionOf(const fnd::Value& record) { return record["questionId"].integerValue(); }

}  // namespace

void YVPracticePendingAnswers::record(const fnd::Value& record) {
    // The new record takes a fresh serial, so a snapshot holding the older record of this question
    // no longer matches it.
    std::erase_if(entries_, [&](const Entry& entry) { return questionOf(entry.record) == questionOf(record); });
    entries_.push_back({record, nextSerial_++});
}

// Serials, not question ids, decide: if question 5 was sent with serial 3 and answered again as
// serial 7, only serial 3 matches, so nothing is removed.
void YVPracticePendingAnswers::removeSent(const Snapshot& sent) {
    std::erase_if(entries_, [&](const Entry& entry) {
        return std::any_of(sent.begin(), sent.end(), [&](const Entry& gone) { return gone.serial == entry.serial; });
    });
}

fnd::Value YVPracticePendingAnswers::records() const {
    fnd::Array list;
    for (const auto& entry : entries_) list.push_back(entry.record);
    return fnd::Value(std::move(list));
}
