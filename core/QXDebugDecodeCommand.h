// A developer command that no module registers under a notification name, so
// nothing in the running application sends it: it encrypts the JSON text of
// the bundled "json.txt" for the server and posts it as the form field "data"
// to the absolute "api/appInfo/decode" address through a plain session
// manager (none of the client's headers, the reply left unparsed), then logs
// the object the server sends back percent-encoded in the reply's "data".
// A failure at any step does nothing.
#pragma once

#include "platform/mvc/Command.h"

class QXDebugDecodeCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};
