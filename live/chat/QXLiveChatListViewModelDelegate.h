// What the chat session reports to its room, on the UI thread. The required
// reports are pure; the optional ones do nothing unless overridden.
#pragma once

#include "live/chat/QXLiveChatMessageComesModel.h"
#include "platform/foundation/Value.h"

class QXLiveChatListViewModelDelegate {
public:
    virtual ~QXLiveChatListViewModelDelegate() = default;

    // A "room:message" arrived.
    virtual void didNewMessageComes(const QXLiveChatMessageComesModelPtr& message) = 0;
    // A "room:size" arrived.
    virtual void didRoomSizeChanged(long long size) = 0;
    // The current client lost its connection; the session is already
    // reconnecting (after its back-off) and keeps this delegate.
    virtual void didDisConnect() = 0;
    // The newest messages at the first entry (plain dictionaries, newest
    // first) and how many older ones there are.
    virtual void didRoomLastMessageComes_leftMsgCount(const fnd::Array& messages, long long leftMsgCount) = 0;

    // A "fail" arrived with its object.
    virtual void didFailedOccured(const fnd::Dictionary& /*info*/) {}
    // The server confirmed the entry of the current client.
    virtual void didEnterRoomSuccess() {}
    // "room:lesson:end" on the first client.
    virtual void didFinishedClass() {}
    // The chat is out of reach: an attempt failed or the connection was
    // lost, and the session is trying again; an entry (didEnterRoomSuccess)
    // ends it.
    virtual void didChatInterrupted() {}
    // Messages that came faster than a room shows them (a flood): the
    // oldest of them were passed over, only counted; they are older
    // messages now, for the history.
    virtual void didPassOverMessages(long long /*count*/) {}
};
