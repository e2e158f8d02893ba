// A developer command that no module registers under a notification name, so
// nothing in the running application sends it: it posts the object of the
// bundled "json.txt" to "api/appInfo/encode" through the shared client and
// undoes the reply's encryption ("data": RSA blocks, for the client's key, of
// the percent-encoded JSON text). A failure at any step does nothing.
#pragma once

#include "platform/foundation/Value.h"
#include "platform/mvc/Command.h"

class QXDebugEncodeCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;

    // The object of the bundled "json.txt"; nil when it is missing or no JSON.
    static fnd::Value sampleObject();

    // What the reply's "data" decoded to; nil until a reply decoded.
    fnd::Value decoded;
};
