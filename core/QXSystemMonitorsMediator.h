// Adds a device and network snapshot to a lesson complaint and posts it.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXSystemMonitorsMediator : public mvc::Mediator {};
