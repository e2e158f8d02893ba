// The question slots of a practice run: one per question of the chosen
// categories, in question order, each holding its question record. A slot
// whose record has no question id (reads as 0) is not loaded yet; pages of
// ten fill them as the server returns them.
//
// Paging: slot i belongs to page i / 10 + 1 (pages count from 1); record j
// of page p belongs to slot (p − 1) × 10 + j.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class YVXingCeDetail;

class YVPracticeSlots {
public:
    static constexpr long kPageSize = 10;

    static long pageOfSlot(long slot) { return slot / kPageSize + 1; }

    // `count` empty slots (none when count is 0 or less).
    void reset(long count);
    long count() const { return static_cast<long>(slots_.size()); }
    bool isSlot(long index) const { return index >= 0 && index < count(); }
    // The record of the slot, or nothing outside the slots.
    std::shared_ptr<YVXingCeDetail> recordAt(long index) const;
    bool isLoaded(long index) const;
    // Whether the question of the slot has an answer (its record a choice).
    bool isAnswered(long index) const;

    // Puts the records of a page's reply list into their slots; records past
    // the last slot are dropped. A list that is no list places nothing. A slot
    // that holds the same question already keeps its note and favourite when
    // `takesNoteAndFavourite` says no (the page was asked for before a newer
    // change of them was answered, or before a newer reading was taken).
    void fillPage(long page, const fnd::Value& list,
                  const std::function<bool(const std::string& questionId)>& takesNoteAndFavourite = nullptr);
    // An answer record {"questionId", "userChoice", "isRight", "doTime"}: the
    // slots of that question take its choice, marking and time.
    void recordAnswer(const fnd::Value& answer);
    // A fresh copy of one question: the slots of that question take its note
    // and favourite. Gives the first such slot, or nothing.
    std::optional<long> refreshNoteAndFavourite(const YVXingCeDetail& fresh);
    // What the server's answer to a favourite or note left: the slots of the
    // question take it. False when no slot holds it.
    bool takeChange(const std::string& questionId, const YVStudyRecordChange& change);
    // The slots anew (the wrong-question book after a delete); a missing record is an empty slot.
    void assign(std::vector<std::shared_ptr<YVXingCeDetail>> records);
    // The records of the loaded slots, in slot order.
    std::vector<std::shared_ptr<YVXingCeDetail>> loadedRecords() const;

private:
    std::vector<std::shared_ptr<YVXingCeDetail>> slots_;
};
