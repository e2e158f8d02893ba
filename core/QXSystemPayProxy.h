// Places orders (WeChat, Alipay, free) and asks for their state.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXSystemPayProxy : public mvc::Proxy {};
