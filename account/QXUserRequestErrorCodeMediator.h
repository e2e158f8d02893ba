// Turns reply error codes into a forced login or an alert.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXUserRequestErrorCodeMediator : public mvc::Mediator {};
