// Runs the password and social logins the login screen asks for.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXUserLoginMediator : public mvc::Mediator {};
