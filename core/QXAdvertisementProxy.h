// The start data and the launch advertisement.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Proxy.h"

class QXAdvertisementProxy : public mvc::Proxy {};
