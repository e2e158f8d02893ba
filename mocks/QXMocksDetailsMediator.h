// The mock detail screen and its sign-up.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXMocksDetailsMediator : public mvc::Mediator {};
