// A screen that shows an item's favourite and note (a question or an
// exam-point lesson) and takes what became of them as soon as the server
// answered a change (`YVStudyRecordChange`), before it reads the item again.
// The question actions, the note editor and the favourite-folder chooser
// tell it through its back-pointer slot.
#pragma once

#include <string>

#include "core/YVStudyRecordChange.h"

class YVStudyRecordHolder {
public:
    virtual ~YVStudyRecordHolder() = default;
    // `itemId`: the question's or lesson's id the change was sent for; a
    // screen that holds no item of that id changes nothing.
    virtual void studyRecordChanged(const std::string& itemId, const YVStudyRecordChange& change) = 0;
};
