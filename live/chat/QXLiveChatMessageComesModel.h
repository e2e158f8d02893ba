// One chat message: pushed with "room:message", an entry of a history page
// ("chatLogDatas") or of a recording's stored chat ("chatLogs"). Filled by
// fnd::mapping from the entries of the fields' own names; every field is
// optional, a text field also takes a number. The texts a row shows (the
// content and the names) are kept to kMostShownUnits UTF-16 units, cut with
// "…": the chat takes whatever a peer says, and a message of a megabyte
// would hold the screen while its row is laid out and stay with the row.
#pragma once

#include <boost/describe.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXLiveChatMessageComesModel : public fnd::Object {
public:
    // As long as the longest text the application's own text forms take.
    static constexpr std::size_t kMostShownUnits = 1000;

    std::string fromUserId;  // sender of a pushed message; empty in a stored entry
    std::string fromNickName;
    std::string fromType;  // "1" participant, "2" teacher, "3" assistant, "0" shown as the user's own
    std::string content;
    long long contentType = 0;  // 1 text; every message is shown as text
    std::string fromIconName;
    long long createTime = 0;  // milliseconds; the history paging sends the first shown one's
    std::string nickname;      // sender of a stored entry (no fromUserId)
    long long seconds = 0;     // offset of a stored entry from the recording's start
    std::string type;          // sender type of a stored entry, the values of fromType

    // From one message object; nothing when it is no dictionary.
    static std::shared_ptr<QXLiveChatMessageComesModel> objectWithKeyValues(const fnd::Value& dictionary);
    // From the JSON text of one message object; nothing when it reads as no object.
    static std::shared_ptr<QXLiveChatMessageComesModel> objectWithJSONText(std::string_view text);

    // Whether the record holds a pushed message's sender (fromUserId present),
    // which decides the name and type a row shows.
    bool hasFromUserId() const { return hasFromUserId_; }

    BOOST_DESCRIBE_CLASS(QXLiveChatMessageComesModel, (fnd::Object),
                         (fromUserId, fromNickName, fromType, content, contentType, fromIconName, createTime, nickname,
                          seconds, type),
                         (), ())

private:
    bool hasFromUserId_ = false;
};

using QXLiveChatMessageComesModelPtr = std::shared_ptr<QXLiveChatMessageComesModel>;
