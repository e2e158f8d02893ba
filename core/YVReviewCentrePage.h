// The review centre (scene "YVFuXiViewController" of "Main", in records/) as
// the user centre opens it, by identifier, without linking the study
// records: the tab to open is set before it is pushed.
#pragma once

#include "platform/foundation/Value.h"

class YVReviewCentrePage {
public:
    virtual ~YVReviewCentrePage() = default;
    // 1 notes, 2 favourites, 3 wrong-question book, 4 answer history; nil opens the notes.
    virtual void setTypeId(const fnd::Value& typeId) = 0;
};
