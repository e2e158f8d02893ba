// Shows push messages and routes them to their screens, and reports them read.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXUMMessagePushProxy : public mvc::Proxy {};
