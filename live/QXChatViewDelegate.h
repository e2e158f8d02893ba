// Who takes the texts typed in the chat panel: the lesson's chat session,
// which sends them.
#pragma once

#include <string>

class QXChatViewDelegate {
public:
    virtual ~QXChatViewDelegate() = default;
    virtual void didWillSendOneTextMessage(const std::string& text) { (void)text; }
};
