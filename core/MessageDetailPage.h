// The system-message detail screen (scene "YVMessageDetailViewController" of
// "Main") as push messages open it: the message dictionary, and whether it
// came with a push (every message type but the feedback answer, type 4).
#pragma once

#include "platform/foundation/Value.h"

class MessageDetailPage {
public:
    virtual ~MessageDetailPage() = default;
    virtual void setDic(const fnd::Value& message) = 0;
    virtual void setIspush(bool ispush) = 0;
};
