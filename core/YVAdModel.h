// The advertisement record of the older launch screens (the welcome
// advertisement and its detail screen). Every field holds its entry as the
// dictionary holds it, read with `safeObjectForKey` (a JSON null reads as
// nil): a number under "id" or "type" stays a number.
#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class YVAdModel : public fnd::Object {
public:
    // A record filled from the dictionary's eleven entries (all nil when the value is no dictionary).
    static std::shared_ptr<YVAdModel> initWithDict(const fnd::Value& dict);

    fnd::Value title;  // also the detail screen's navigation title
    fnd::Value adid;   // "id", sent back by the detail screen
    fnd::Value platform;
    fnd::Value content;  // HTML text when `type` is "1", else a web address
    fnd::Value startTime;
    fnd::Value endTime;
    fnd::Value status;
    fnd::Value adImage;  // picture address of the welcome advertisement
    fnd::Value type;
    fnd::Value createTime;
    fnd::Value ad;
};
