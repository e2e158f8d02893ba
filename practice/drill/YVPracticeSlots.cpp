/*
 * Keeps the slot vector and moves data into it: reset fills it with empty records, fillPage
 * replaces records page by page, and the answer, note/favourite and change helpers update every
 * slot whose question id matches, since one question can sit in more than one slot. reset and
 * assign put a record in every slot, which the loops rely on when they dereference each slot
 * without a check.
 */
#include "practice/drill/YVPracticeSlots.h"

#include "core/TextFields.h"
#include "questions/records/YVXingCeDetail.h"

void YVPracticeSlots::reset(long count) {
    slots_.clear();
    for (long i = 0; i < count; ++i) slots_.push_back(std::make_shared<YVXingCeDetail>());
}

std::shared_ptr<YVXingCeDetail> YVPracticeSlots::recordAt(long index) const {
    return isSlot(index) ? slots_[static_cast<std::size_t>(index)] : nullptr;
}

bool YVPracticeSlots::isLoaded(long index) const {
    auto record = recordAt(index);
    // A record whose questionId reads as 0 counts as not loaded.
    return record && record->questionId.integerValue() != 0;
}

bool YVPracticeSlots::isAnswered(long index) const {
    auto record = recordAt(index);
    // A nil choice or an empty text both count as unanswered.
    return record && !record->userChoice.isNil() && !record->userChoice.stringValue().empty();
}

void YVPracticeSlots::fillPage(long page, const fnd::Value& list,
                               const std::function<bool(const std::string& questionId)>& takesNoteAndFavourite) {
    // Pages count from 1, so page 0 or less would start before the first slot.
    if (!list.isArray() || page < 1) return;
    // Page 2 starts at slot 10; element j of its list goes to slot 10 + j.
    long slot = (page - 1) * kPageSize;
    for (const auto& element : list.array()) {
        if (!isSlot(slot)) break;
        auto fresh = YVXingCeDetail::withDict(element);
        auto& held = slots_[static_cast<std::size_t>(slot++)];
        const std::string questionId = textfields::textOrEmpty(fresh->questionId);
        // The held note and favourite survive only when a predicate is given, it refuses this
        // question id, and the slot already holds that same question; otherwise the fresh record's
        // own values stand.
        if (takesNoteAndFavourite && !takesNoteAndFavourite(questionId) && held->isQuestion(questionId)) {
            fresh->remember = held->remember;
            fresh->note1 = held->note1;
        }
        held = std::move(fresh);
    }
}

void YVPracticeSlots::recordAnswer(const fnd::Value& answer) {
    long long questionId = answer["questionId"].integerValue();
    for (const auto& record : slots_) {
        // Every matching slot is updated, not just the first.
        if (record->questionId.integerValue() != questionId) continue;
        record->userChoice = answer["userChoice"];
        record->isRight = answer["isRight"];
        record->doTime = answer["doTime"];
    }
}

std::optional<long> YVPracticeSlots::refreshNoteAndFavourite(const YVXingCeDetail& fresh) {
    std::optional<long> first;
    for (long i = 0; i < count(); ++i) {
        auto& record = *slots_[static_cast<std::size_t>(i)];
        if (record.questionId.integerValue() != fresh.questionId.integerValue()) continue;
        record.remember = fresh.remember;
        record.note1 = fresh.note1;
        // Every matching slot takes the note and favourite; only the first index is reported back.
        if (!first) first = i;
    }
    return first;
}

bool YVPracticeSlots::takeChange(const std::string& questionId, const YVStudyRecordChange& change) {
    bool taken = false;
    for (const auto& slot : slots_) {
        if (!slot->isQuestion(questionId)) continue;
        slot->takeChange(change);
        taken = true;
    }
    return taken;
}

void YVPracticeSlots::assign(std::vector<std::shared_ptr<YVXingCeDetail>> records) {
    for (auto& record : records)
        if (!record) record = std::make_shared<YVXingCeDetail>();
    slots_ = std::move(records);
}

std::vector<std::shared_ptr<YVXingCeDetail>> YVPracticeSlots::loadedRecords() const {
    std::vector<std::shared_ptr<YVXingCeDetail>> loaded;
    for (long i = 0; i < count(); ++i)
        if (isLoaded(i)) loaded.push_back(slots_[static_cast<std::size_t>(i)]);
    return loaded;
}
