// The system messages of the signed-in user.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXSystemMessageProxy : public mvc::Proxy {};
