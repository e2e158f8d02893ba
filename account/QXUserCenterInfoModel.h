// The user-centre record of one user ("userInfo/info" → "data"). Every field
// is optional text under the key of its own name: a missing entry leaves it
// nil, a number arrives as its decimal text. Counts are shown as sent.
// Never archived.
#pragma once

#include <boost/describe.hpp>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXUserCenterInfoModel : public fnd::Object {
public:
    fnd::Value userId;
    fnd::Value nickName;
    fnd::Value headUrl;             // avatar picture address
    fnd::Value type;                // user type
    fnd::Value sex;                 // gender code
    fnd::Value background;          // header background picture address
    fnd::Value intro;               // signature line
    fnd::Value agreeCount;          // likes received
    fnd::Value fansCount;           // followers
    fnd::Value attentionUserCount;  // users followed
    fnd::Value messageCount;
    fnd::Value commentCount;
    fnd::Value favoriteCount;
    fnd::Value attentionCount;

    // A record filled from the dictionary; nothing when the value is no dictionary.
    static std::shared_ptr<QXUserCenterInfoModel> modelWithDictionary(const fnd::Value& dictionary);

    BOOST_DESCRIBE_CLASS(QXUserCenterInfoModel, (),
                         (userId, nickName, headUrl, type, sex, background, intro, agreeCount, fansCount,
                          attentionUserCount, messageCount, commentCount, favoriteCount, attentionCount),
                         (), ())
};
