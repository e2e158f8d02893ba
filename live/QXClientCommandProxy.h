// Requests made on behalf of in-app commands (a live course's details).
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXClientCommandProxy : public mvc::Proxy {};
