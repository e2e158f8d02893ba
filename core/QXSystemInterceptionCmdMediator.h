// Turns banner commands (in-app links) into screens.
// Registered on the facade under its class name; its work comes with its own feature.
#pragma once

#include "platform/mvc/Mediator.h"

class QXSystemInterceptionCmdMediator : public mvc::Mediator {};
