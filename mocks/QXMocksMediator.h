// The first stop of a tap in the mock lists.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXMocksMediator : public mvc::Mediator {};
