// Leads the phone binding of the mock sign-up.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXUserAccountSecurityMediator : public mvc::Mediator {};
