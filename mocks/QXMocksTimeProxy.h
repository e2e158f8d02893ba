// The exam countdown and the per-question answer timers.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXMocksTimeProxy : public mvc::Proxy {};
