// The news screen with its columns (scene "YVZiXunViewController" of "Main")
// as the home feed's column buttons open it: the column to show first, set
// before it is pushed.
#pragma once

#include "platform/foundation/Value.h"

class NewsColumnsPage {
public:
    virtual ~NewsColumnsPage() = default;
    // The column's id; nothing shows the first column.
    virtual void setPageSelectedId(const fnd::Value& columnId) = 0;
};
