// Which screen opened the note editor or the folder chooser, read from their
// back-pointer slots (`YVStudyRecordOpeners`): the first slot set in a
// given order is refreshed once the server accepted, and names the
// analytics page. The editor and the chooser walk the slots in slightly
// different orders, so each passes its own.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "questions/toolbar/YVStudyRecordOpeners.h"

class YVStudyRecordOpener {
public:
    enum class Kind { Lianxi, Kaoshi, Jiexi, Ceshi, Chengji, FuxiJiangjie, FuxiNote };
    using Order = std::array<Kind, 7>;

    // The editor refreshes after a note in this order.
    static constexpr Order kNoteOrder{Kind::Lianxi,       Kind::Kaoshi,   Kind::Jiexi,  Kind::Ceshi,
                                      Kind::FuxiJiangjie, Kind::FuxiNote, Kind::Chengji};
    // The chooser refreshes after filing in this order.
    static constexpr Order kFilingOrder{Kind::Lianxi,  Kind::Kaoshi,       Kind::Jiexi,   Kind::Ceshi,
                                        Kind::Chengji, Kind::FuxiJiangjie, Kind::FuxiNote};
    // The lesson pager reads its lesson again with this request type.
    static constexpr const char* kLessonReqType = "3";

    static bool isSet(const YVStudyRecordOpeners& openers, Kind kind);
    static std::optional<Kind> firstSet(const YVStudyRecordOpeners& openers, const Order& order);
    // Tells the first slot set in `order` what the answer left of the item
    // (and the openers' `changed`), then, when the change asks for it,
    // refreshes that slot with the item's id: reads the question or lesson
    // again, or the whole page.
    static void refreshFirst(const YVStudyRecordOpeners& openers, const Order& order, const std::string& itemId,
                             const YVStudyRecordChange& change);
    // The slot that names the analytics page: the first set of practice,
    // report analysis, lesson pager, test and paper; nothing for the others.
    static std::optional<Kind> analyticsOpener(const YVStudyRecordOpeners& openers);
};
