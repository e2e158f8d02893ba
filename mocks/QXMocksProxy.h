// The mock exam lists and details.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXMocksProxy : public mvc::Proxy {};
