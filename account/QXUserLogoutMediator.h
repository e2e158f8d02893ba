// Runs the logout the user centre asks for.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXUserLogoutMediator : public mvc::Mediator {};
