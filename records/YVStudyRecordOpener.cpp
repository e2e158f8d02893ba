/*
 * Picks, from the back-pointer slots of a note editor or folder chooser, the screen to update once
 * the server has accepted a change. isSet and firstSet walk the caller's order of kinds and stop
 * at the first slot that holds a screen. refreshFirst hands that screen the change and, when
 * asked, reloads it. analyticsOpener runs the same walk over its own fixed order of five kinds.
 * The slots are only read here, never changed.
 */
#include "records/YVStudyRecordOpener.h"

// One case per kind; a kind with no case here falls to the final false.
bool YVStudyRecordOpener::isSet(const YVStudyRecordOpeners& openers, Kind kind) {
    switch (kind) {
    case Kind::Lianxi: return openers.lianxiDetailVC != nullptr;
    case Kind::Kaoshi: return openers.kaoshiDetailVC != nullptr;
    case Kind::Jiexi: return openers.jiexiDetailVC != nullptr;
    case Kind::Ceshi: return openers.ceshiDetailVC != nullptr;
    case Kind::Chengji: return openers.chengjiVC != nullptr;
    case Kind::FuxiJiangjie: return openers.fuxiJiangjieVC != nullptr;
    case Kind::FuxiNote: return openers.fuxiNoteVC != nullptr;
    }
    return false;
}

// With Chengji and FuxiJiangjie both set, kNoteOrder gives FuxiJiangjie and kFilingOrder gives
// Chengji; with no slot set the result is nullopt.
std::optional<YVStudyRecordOpener::Kind> YVStudyRecordOpener::firstSet(const YVStudyRecordOpeners& openers,
                                                                       const Order& order) {
    for (Kind kind : order) {
        if (isSet(openers, kind)) return kind;
    }
    return std::nullopt;
}

namespace {

// Each slot's screen is seen through its common holder part, so refreshFirst can tell it the
// change without a case per kind.
YVStudyRecordHolder* holderOf(const YVStudyRecordOpeners& openers, YVStudyRecordOpener::Kind kind) {
    using Kind = YVStudyRecordOpener::Kind;
    switch (kind) {
    case Kind::Lianxi: return openers.lianxiDetailVC.get();
    case Kind::Kaoshi: return openers.kaoshiDetailVC.get();
    case Kind::Ceshi: return openers.ceshiDetailVC.get();
    case Kind::Chengji: return openers.chengjiVC.get();
    case Kind::Jiexi: return openers.jiexiDetailVC.get();
    case Kind::FuxiJiangjie: return openers.fuxiJiangjieVC.get();
    case Kind::FuxiNote: return openers.fuxiNoteVC.get();
    }
    return nullptr;
}

}  // namespace

void YVStudyRecordOpener::refreshFirst(const YVStudyRecordOpeners& openers, const Order& order,
                                       const std::string& itemId, const YVStudyRecordChange& change) {
    // The openers' own callback hears the change even when no slot is set.
    if (openers.changed) openers.changed(change);
    auto kind = firstSet(openers, order);
    if (!kind) return;
    // The answer first: the reading again may fail, and the screen must not
    // go on showing what the item was before the change.
    if (auto* holder = holderOf(openers, *kind)) holder->studyRecordChanged(itemId, change);
    // Without readAgain, the chosen screen keeps only what studyRecordChanged told it.
    if (!change.readAgain) return;
    // kind came from firstSet, so the slot dereferenced in each case is known to be set.
    switch (*kind) {
    case Kind::Lianxi: openers.lianxiDetailVC->loadOneQuestion(itemId); break;
    case Kind::Kaoshi: openers.kaoshiDetailVC->loadOneQuestion(itemId); break;
    case Kind::Ceshi: openers.ceshiDetailVC->loadOneQuestion(itemId); break;
    case Kind::Chengji: openers.chengjiVC->loadOneQuestion(itemId); break;
    // The lesson pager takes the lesson request type along with the id.
    case Kind::Jiexi: openers.jiexiDetailVC->loadOneQuestion(itemId, kLessonReqType); break;
    // The review-centre pages have no single-item reading, so they reload all their data and
    // itemId is not used.
    case Kind::FuxiJiangjie: openers.fuxiJiangjieVC->loadData(); break;
    case Kind::FuxiNote: openers.fuxiNoteVC->loadData(); break;
    }
}

// FuxiJiangjie and FuxiNote are not in this order, so when only they are set the result is
// nullopt. Practice wins over report analysis, which wins over the lesson pager.
std::optional<YVStudyRecordOpener::Kind> YVStudyRecordOpener::analyticsOpener(const YVStudyRecordOpeners& openers) {
    static constexpr std::array<Kind, 5> kOrder{Kind::Lianxi, Kind::Chengji, Kind::Jiexi, Kind::Ceshi, Kind::Kaoshi};
    for (Kind kind : kOrder) {
        if (isSet(openers, kind)) return kind;
    }
    return std::nullopt;
}
