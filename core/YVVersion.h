// A version record as the start data's "version" entry carries it: what the
// older home screen offers as an update. Each field is the reply's value
// under the key of the same name, nothing for a missing or null one.
#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVVersion : public fnd::Object {
public:
    YVVersion() = default;
    // `initWithDict:`
    explicit YVVersion(const fnd::Value& dict);

    fnd::Value versionNo;
    fnd::Value versionName;
    fnd::Value appName;
    fnd::Value appSize;
    fnd::Value appIcon;
    fnd::Value platform;
    fnd::Value lowestPlatformVersion;
    fnd::Value versionDesc;
    fnd::Value createDate;
    // 2 (number or text) marks an update the user cannot decline.
    fnd::Value isImportant;
    fnd::Value downloadPath;
    fnd::Value channelNo;
};
