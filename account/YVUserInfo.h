// The older screens' view of the logged-in user's own record, read from the
// user-defaults dictionary "UserInfo" (the app info record's userInfo). Each
// field is the entry under its own name, nil when missing or null. There is
// no way back to a dictionary.
#pragma once

#include <boost/describe.hpp>
#include <memory>

#include "account/QXUserFields.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVUserInfo : public fnd::Object, public QXUserFields {
public:
    static std::shared_ptr<YVUserInfo> withDict(const fnd::Value& dictionary);
    // Every field from the entry of its name, through safeObjectForKey (nil when missing or null).
    void initWithDict(const fnd::Value& dictionary);

    fnd::Value nickname;  // the display name

    // Only the described fields are listed as a base: fnd::Object has no fields.
    BOOST_DESCRIBE_CLASS(YVUserInfo, (QXUserFields), (nickname), (), ())
};
