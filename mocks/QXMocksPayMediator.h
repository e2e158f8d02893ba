// Places the order of a mock sign-up.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXMocksPayMediator : public mvc::Mediator {};
