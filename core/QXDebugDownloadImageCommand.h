// A developer command that no module registers under a notification name, so
// nothing in the running application sends it: it loads the picture of the
// URL text in the notification's body four times, three times into a new
// image view through the view helper and once through the shared loader
// asking to retry an address that failed before. Each arrival logs
// "width = %f height = %f" with the picture's size, then the URL; the last
// also puts the picture into the image view, which is never shown. A load
// that fails logs nothing.
#pragma once

#include "platform/mvc/Command.h"

class QXDebugDownloadImageCommand : public mvc::Command {
public:
    void execute(const mvc::Notification& notification) override;
};
